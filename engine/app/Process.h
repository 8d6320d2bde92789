#pragma once
#include <functional>

// Ends the process at once, without the orderly clean-up (the game has none:
// every change is already stored). Tests install a handler that throws
// ProgramEnded instead.
[[noreturn]] void EndProgramNow();
void SetEndProgramHandler(std::function<void()> handler);
