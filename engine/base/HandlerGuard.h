#pragma once
// The boundary of a toolkit event handler: a game error that reaches it is
// shown to the pupil as a message and goes no further, since an exception
// must never unwind through the toolkit's event loop.
#include <functional>

// Runs `work`; a GameError it throws is shown in a message box. While such a
// message is open (its own event loop keeps timers running), further errors
// are not shown again, so that a failing timer cannot stack messages. The end
// of the program is no error and passes through.
void ShowErrorsOf(const std::function<void()>& work);

class GameError;
// Shows the error's message as ShowErrorsOf does, for a boundary that
// catches errors itself.
void ShowGameError(const GameError& error);
