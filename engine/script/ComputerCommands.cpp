#include "engine/script/ComputerCommands.h"

void ComputerCommand(const QString&) {}

void ComputerShutdown() {}
