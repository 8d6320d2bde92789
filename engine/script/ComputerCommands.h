#pragma once
// The in-game computer's script command.
#include <QString>

void ComputerCommand(const QString& item);
// Closes the open computer activity and sets gComputerActivity to 0.
// (Placeholder: the computer activities are still to be built.)
void ComputerShutdown();
