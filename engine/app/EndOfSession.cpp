#include "engine/app/EndOfSession.h"

#include "engine/app/GameFlow.h"
#include "engine/base/Process.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// A signal handler may do next to nothing; it writes the signal's number to
// this pipe, and the UI thread's event loop picks it up from the other end.
int g_pipe[2] = {-1, -1};

struct Watcher {
    std::unique_ptr<QSocketNotifier> notifier;
    std::function<void()> endProgram;
    QMetaObject::Connection commitData;
    QMetaObject::Connection aboutToQuit;
};

Watcher& watcher()
{
    static Watcher w;
    return w;
}

extern "C" void onEndSignal(int signal)
{
    const int saved = errno;
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

void signalArrived()
{
    char bytes[16];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    if (watcher().endProgram)
        watcher().endProgram();
    else
        EndProgramNow(false);
}

void setHandler(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT})
        sigaction(signal, &action, nullptr);
}

} // namespace

void WatchForEndOfSession(std::function<void()> endProgram)
{
    Watcher& w = watcher();
    w.endProgram = std::move(endProgram);
    if (w.notifier)
        return;
    if (g_pipe[0] == -1) {
        if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return; // no pipe, no watch: the signals keep their default action
    }
    w.notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(w.notifier.get(), &QSocketNotifier::activated, w.notifier.get(), [] { signalArrived(); });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The session may still be cancelled after this: the game goes on,
        // with its time saved so far.
        w.commitData = QObject::connect(app, &QGuiApplication::commitDataRequest, app,
                                        [](QSessionManager&) { SavePlayingTimeOnExit(false); });
    }
    w.aboutToQuit = QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                                     QCoreApplication::instance(), [] { SavePlayingTimeOnExit(false); });
    setHandler(onEndSignal);
}

void StopWatchingForEndOfSession()
{
    Watcher& w = watcher();
    setHandler(SIG_DFL);
    QObject::disconnect(w.commitData);
    QObject::disconnect(w.aboutToQuit);
    w.notifier.reset();
    w.endProgram = {};
}
