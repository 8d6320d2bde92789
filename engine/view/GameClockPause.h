#pragma once
// Keeps the hover timer (GameClock) off while the scene is being rebuilt, and
// switches it on again however the work ends, so that a failed query cannot
// leave the hot spots dead for the rest of the game.
#include "engine/view/ShotView.h"

class GameClockPause {
public:
    GameClockPause() : m_view(TheShotView()) { m_view.SetGameClockEnabled(false); }
    ~GameClockPause() { m_view.SetGameClockEnabled(true); }
    GameClockPause(const GameClockPause&) = delete;
    GameClockPause& operator=(const GameClockPause&) = delete;

private:
    ShotView& m_view;
};
