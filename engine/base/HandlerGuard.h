#pragma once
// The one boundary of the game's event handlers: a toolkit slot, a timer's
// tick, a hot spot's click or hover. An error that reaches it (from the
// database, a file, the sound device, the printer or a script line) is shown
// to the pupil in one message box and goes no further: an exception must
// never unwind through the toolkit's event loop, and nothing a pupil does may
// fail unanswered. The end of the program is no error and passes through.
//
// The boundary only reports. Screen, memory and database agree because each
// change is written to the database before memory and screen take it (see
// StoreProgress), so an error leaves all three as they were.
#include <QString>
#include <functional>
#include <optional>

// Runs `work`; returns false when an error ended it, once its message has
// been shown.
bool ShowErrorsOf(const std::function<void()>& work);

// The boundary of a handler that runs again by itself (a timer's tick): an
// error that comes back on every run is shown once, and again only after a
// run that went through or with a different message. An error met while a
// boundary's message is open (its event loop keeps the timers running) waits
// for a later run, so that failing timers cannot stack messages.
class RepeatingHandlerGuard {
public:
    bool run(const std::function<void()>& work);

private:
    std::optional<QString> m_shown; // the message of the failing runs, once shown
};
