#pragma once
// Whether the game can have a screen for its windows. Without one the
// toolkit's start-up aborts the process (a core dump where they are kept);
// the game finds out first, says so in its own words and ends plainly.
#include <QApplication>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// What the game says when it starts with no display: the environment names
// none (DISPLAY, WAYLAND_DISPLAY, WAYLAND_SOCKET) and neither the environment
// (QT_QPA_PLATFORM) nor the command line (-platform, -display) tells the
// toolkit where to show. Nothing when one of them does.
std::optional<QString> NoDisplayMessage(const QStringList& arguments, const QProcessEnvironment& environment);

// For main, before the application object exists: true when there is no
// display, after writing the message to the standard error.
bool StopForNoDisplay(int argc, char** argv);

// For main: the application object. Where the toolkit cannot reach the
// display it was given (a DISPLAY left over from a session that has ended),
// the process ends with the toolkit's message, the game's own and exit
// status 1 instead of the toolkit's abort.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv);
