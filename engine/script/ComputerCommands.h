#pragma once
// The in-game computer's script command and the procedures behind its items:
// open one of the three activities over the scene view (1 the progress
// summary, 3 the clean air calculator, 4 the home checkup; never 2), print
// or close the open one, or show a fixed information box. At most one
// activity is open; gComputerActivity holds its number, 0 for none.
#include <QString>

// The `computer` command; `item` is the line's second word, already lower-cased
// (empty when there is none). An unknown item does nothing.
void ComputerCommand(const QString& item);
// Closes the open activity and sets gComputerActivity to 0 (also the computer
// button and every other way of leaving the computer's shot).
void ComputerShutdown();
// The shot of the in-game computer: the one named "Computer", with regard to case.
bool IsComputerShot(const QString& shotName);
void CloseComputerActivity();
// Place the activity's window over the scene, show it modeless and run its Init.
void OpenHowAmIDoing();
void OpenCleanAir();
void OpenHomeCheckup();
// The information box "DemoVersion".
void ShowExplorerDemo();
// Does nothing: the item only closes the open activity.
void ShowCommunityChalkboard();
