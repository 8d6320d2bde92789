#include "engine/base/HandlerGuard.h"

#include "engine/base/Errors.h"
#include "engine/base/Prompts.h"

namespace {

// A message shown from a handler runs its own event loop, in which timers
// keep firing; one that fails again meanwhile is not shown a second time.
bool g_showing = false;

void show(const QString& text)
{
    if (g_showing)
        return;
    g_showing = true;
    try {
        MsgBox(text);
    } catch (...) {
        g_showing = false;
        throw;
    }
    g_showing = false;
}

} // namespace

void ShowGameError(const GameError& error) { show(error.message()); }

void ShowErrorsOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const ProgramEnded&) {
        throw;
    } catch (const GameError& error) {
        show(error.message());
    } catch (const std::exception& error) {
        show(QStringLiteral("Something went wrong: %1").arg(QString::fromLocal8Bit(error.what())));
    }
}
