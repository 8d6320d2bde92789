// brimhollow-admin: sets or clears the teachers' master password of the game.
//   brimhollow-admin set-master-password
//   brimhollow-admin clear-master-password
// The password is read twice without echo from the terminal, or as two lines
// from standard input when that is not a terminal.
#include "engine/base/MasterPassword.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// Turns terminal echo off for as long as it lives.
class EchoOff {
public:
    EchoOff() : m_active(tcgetattr(STDIN_FILENO, &m_saved) == 0)
    {
        if (!m_active)
            return;
        termios quiet = m_saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~EchoOff()
    {
        if (m_active)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    termios m_saved {};
    bool m_active;
};

std::optional<QString> ReadLine()
{
    std::string line;
    if (!std::getline(std::cin, line))
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

std::optional<QString> ReadSecretLine(const QString& prompt)
{
    if (!isatty(STDIN_FILENO))
        return ReadLine();
    std::cerr << prompt.toStdString() << std::flush;
    EchoOff quiet;
    std::optional<QString> line = ReadLine();
    std::cerr << '\n';
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brimhollow"));
    QCoreApplication::setApplicationName(QStringLiteral("Brimhollow"));
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    QTextStream messages(stderr);
    return RunAdminCommand(arguments, ReadSecretLine, messages);
}
