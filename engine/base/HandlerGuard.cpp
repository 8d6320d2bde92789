#include "engine/base/HandlerGuard.h"

#include "engine/base/Errors.h"
#include "engine/base/Prompts.h"

#include <utility>

namespace {

// Whether a boundary's message box is open now.
bool g_showing = false;

void show(const QString& text)
{
    const bool wasShowing = std::exchange(g_showing, true);
    try {
        MsgBox(text);
    } catch (...) {
        g_showing = wasShowing;
        throw;
    }
    g_showing = wasShowing;
}

// Runs `work`; the message for the error that ended it, if one did.
std::optional<QString> failureOf(const std::function<void()>& work)
{
    try {
        work();
        return std::nullopt;
    } catch (const ProgramEnded&) {
        throw;
    } catch (const GameError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QStringLiteral("Something went wrong: %1").arg(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace

bool ShowErrorsOf(const std::function<void()>& work)
{
    const std::optional<QString> failure = failureOf(work);
    if (!failure)
        return true;
    show(*failure);
    return false;
}

bool RepeatingHandlerGuard::run(const std::function<void()>& work)
{
    const std::optional<QString> failure = failureOf(work);
    if (!failure) {
        m_shown.reset();
        return true;
    }
    if (failure != m_shown && !g_showing) {
        m_shown = failure; // before the message: this handler runs again while it is open
        show(*failure);
    }
    return false;
}
