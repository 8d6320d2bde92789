#pragma once
// Whether the game can have a screen for its windows. Without one the
// toolkit's start-up aborts the process (a core dump where they are kept);
// the game finds out first, says so in its own words and ends plainly.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

// What the game says when it starts with no display: the environment names
// none (DISPLAY, WAYLAND_DISPLAY, WAYLAND_SOCKET) and neither the environment
// (QT_QPA_PLATFORM) nor the command line (-platform, -display) tells the
// toolkit where to show. Nothing when one of them does.
std::optional<QString> NoDisplayMessage(const QStringList& arguments, const QProcessEnvironment& environment);

// For main, before the application object exists: true when there is no
// display, after writing the message to the standard error.
bool StopForNoDisplay(int argc, char** argv);
