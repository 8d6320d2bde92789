#pragma once
// The in-game computer's script command.
#include <QString>

void ComputerCommand(const QString& item);
