#pragma once
#include <functional>

// Ends the process at once, without the orderly clean-up (the game has none:
// every change is already stored), after saving the playing time of a game
// that still runs; a failure to save it is told to the pupil when
// `tellPupil`. Tests install a handler that throws ProgramEnded instead.
[[noreturn]] void EndProgramNow(bool tellPupil = true);
void SetEndProgramHandler(std::function<void()> handler);
