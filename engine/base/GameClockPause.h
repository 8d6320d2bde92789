#pragma once
// Keeps the hover timer (GameClock) off while the scene is being rebuilt, and
// switches it on again however the work ends, so that a failed query cannot
// leave the hot spots dead for the rest of the game.
#include <functional>

// How the hover timer is switched: the program installs the scene view's own
// at start-up (an empty function leaves the timer alone).
void SetGameClockSwitch(std::function<void(bool on)> clockSwitch);

class GameClockPause {
public:
    GameClockPause();
    ~GameClockPause();
    GameClockPause(const GameClockPause&) = delete;
    GameClockPause& operator=(const GameClockPause&) = delete;
};
