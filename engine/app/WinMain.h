#pragma once
// Start-up, game start and game end.

// The process entry: settings, resource directory check, then the title screen.
void Main();
// Reads the settings and works out the two folders; returns once the resource
// directory holds graphics.
void LoadSettings();
// True when "Graphics" under the resource directory holds at least one file.
bool ResourcesFound();
// The title screen (a later step of the road fills it in).
void ShowTitleScreen();
