#pragma once
// Start-up, game start and game end.
#include <QString>

// The process entry: settings, resource directory check, then the title screen.
void Main();
// Reads the settings and works out the two folders; returns once the resource
// directory holds graphics.
void LoadSettings();
// True when "Graphics" under the resource directory holds at least one file.
bool ResourcesFound();
// The title screen (a later step of the road fills it in).
void ShowTitleScreen();

// The database directory for a program folder: "Database/" inside it, with
// exactly one separator in between.
QString DatabaseDirectoryFor(const QString& programFolder);
// The second resource check of the start-up: asks OK/Cancel until the
// resource directory is back; Cancel ends the program.
void ConfirmResourceDirectory();
