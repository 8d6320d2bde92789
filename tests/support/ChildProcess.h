#pragma once

// The programs the real-output tests start (the sound server, its recorder,
// pactl), started through posix_spawn rather than QProcess. Qt starts a child
// with a clone that shares the test's memory until the child runs the
// program, and the child meanwhile runs code that ThreadSanitizer watches as
// if it were the test's own main thread: the sanitizer then loses the test's
// locks and reports races that are not there. posix_spawn it follows.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QThread>
#include <fcntl.h>
#include <map>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

class ChildProcess {
public:
    struct Options {
        QString standardOutputFile;             // the terminal's where empty
        std::map<std::string, std::string> env; // added to this process's own
    };

    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { kill(); }

    bool start(const QStringList& command, const Options& options = {})
    {
        if (command.isEmpty() || running())
            return false;
        std::vector<std::string> args;
        for (const QString& arg : command)
            args.push_back(arg.toStdString());
        std::vector<std::string> env = environmentWith(options.env);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string output = options.standardOutputFile.toStdString();
        if (!output.empty())
            posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> argv = pointersTo(args);
        std::vector<char*> envp = pointersTo(env);
        pid_t pid = 0;
        const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        m_pid = error == 0 ? pid : 0;
        m_exitCode = -1;
        return m_pid > 0;
    }

    qint64 processId() const { return m_pid; }

    // Reaps the child once it has ended, so that its number is never
    // signalled after the system gave it to another process.
    bool running()
    {
        if (m_pid <= 0)
            return false;
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == 0)
            return true;
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        m_pid = 0;
        return false;
    }

    void signal(int number)
    {
        if (running())
            ::kill(m_pid, number);
    }

    bool waitForFinished(int milliseconds)
    {
        const QDeadlineTimer deadline(milliseconds);
        while (running()) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(2);
        }
        return true;
    }

    // A stopped child is woken so that it can die.
    void kill()
    {
        signal(SIGKILL);
        signal(SIGCONT);
        waitForFinished(3000);
    }

    int exitCode() const { return m_exitCode; }

private:
    static std::vector<std::string> environmentWith(const std::map<std::string, std::string>& added)
    {
        std::vector<std::string> env;
        for (char** entry = environ; *entry; ++entry) {
            const std::string variable(*entry);
            if (!added.contains(variable.substr(0, variable.find('='))))
                env.push_back(variable);
        }
        for (const auto& [name, value] : added)
            env.push_back(name + '=' + value);
        return env;
    }

    static std::vector<char*> pointersTo(std::vector<std::string>& strings)
    {
        std::vector<char*> pointers;
        for (std::string& s : strings)
            pointers.push_back(s.data());
        pointers.push_back(nullptr);
        return pointers;
    }

    pid_t m_pid = 0;
    int m_exitCode = -1;
};

// Runs a short command to its end: its exit code, -1 where it did not run or
// end within the time.
inline int ExitCodeOf(const QStringList& command, int milliseconds = 3000)
{
    ChildProcess child;
    if (!child.start(command) || !child.waitForFinished(milliseconds))
        return -1;
    return child.exitCode();
}

// What a short command writes to its standard output; empty where it did not
// run.
inline QByteArray OutputOf(const QStringList& command, int milliseconds = 3000)
{
    QTemporaryFile file;
    if (!file.open())
        return {};
    ChildProcess child;
    if (!child.start(command, {file.fileName(), {}}) || !child.waitForFinished(milliseconds))
        return {};
    return file.readAll();
}
