/*
 * Implements the shared test fakes. FakePrompts records every message box and input prompt, and
 * answers them from queues filled beforehand by answer(), type() and cancelInput().
 * CatchProgramEnd, FullDisk and TemporarySettings each change process-wide state in their
 * constructor and restore it in their destructor, so their effect lasts only while the object
 * lives.
 */
#include "support/TestSupport.h"

#include "engine/app/GameParts.h"
#include "engine/base/Errors.h"
#include "engine/base/Process.h"

#include <QDir>
#include <QSettings>
#include <csignal>

namespace {
// Every test program runs the game's own parts unless a test installs others.
const bool gamePartsInstalled = (InstallGameParts(), true);
} // namespace

Answer FakePrompts::message(const QString& text, Buttons buttons, const QString& title)
{
    // The hook runs before this box is recorded, so `shown` does not yet hold it.
    if (onMessage)
        onMessage();
    shown.push_back({text, title, buttons});
    // With no queued answer, a Yes/No box gets Yes and every other box gets Ok.
    if (answers.empty())
        return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<QString> FakePrompts::input(const QString& prompt, const QString&, bool)
{
    inputPrompts << prompt;
    // The prompt is recorded even when nothing was typed and the input is cancelled.
    if (typed.empty())
        return std::nullopt;
    const Typed t = typed.front();
    typed.pop_front();
    if (t.cancel)
        return std::nullopt;
    return t.text;
}

QStringList FakePrompts::texts() const
{
    QStringList out;
    for (const auto& s : shown)
        out << s.text;
    return out;
}

CatchProgramEnd::CatchProgramEnd()
{
    SetEndProgramHandler([] { throw ProgramEnded(); });
}

CatchProgramEnd::~CatchProgramEnd() { SetEndProgramHandler({}); }

// SIGXFSZ is ignored before the limit is set, so an oversized write fails with an error instead of
// ending the process.
FullDisk::FullDisk() : m_oldHandler(std::signal(SIGXFSZ, SIG_IGN))
{
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit full = m_old;
    // Only the soft limit drops, to one byte; the hard limit stays, so the destructor can raise it
    // back.
    full.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &full);
}

FullDisk::~FullDisk()
{
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
}

TemporarySettings::TemporarySettings()
    : m_old(qgetenv("XDG_CONFIG_HOME")), m_hadOld(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
{
    qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
    // QSettings reads the folder once per process; point it there explicitly.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
}

TemporarySettings::~TemporarySettings()
{
    if (m_hadOld)
        qputenv("XDG_CONFIG_HOME", m_old);
    else
        qunsetenv("XDG_CONFIG_HOME");
    // Without an earlier XDG_CONFIG_HOME, settings go back to ~/.config under the home folder.
    const QString home = m_hadOld ? QString::fromLocal8Bit(m_old) : QDir::homePath() + QStringLiteral("/.config");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home);
}
