#pragma once
// The ends of the program that do not pass through the game's own buttons:
// SIGTERM and SIGINT (a shutdown, Ctrl+C in a terminal) and the desktop
// session ending. Each saves a running game's playing time first.
#include <functional>

// From now on SIGTERM and SIGINT end the program through `endProgram` (by
// default EndProgramNow without a message), run on the UI thread; the
// session's end and the application quitting save the playing time. Call
// once a QApplication exists; calling again replaces `endProgram`.
void WatchForEndOfSession(std::function<void()> endProgram = {});

// The signals take their default action again (tests).
void StopWatchingForEndOfSession();
