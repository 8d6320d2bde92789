/*
 * Each GameClockPause calls the installed switch with false when built and true when destroyed;
 * with no switch installed both do nothing.
 */
#include "engine/base/GameClockPause.h"

namespace {
std::function<void(bool)>& clockSwitch()
{
    static std::function<void(bool)> s;
    return s;
}

void switchClock(bool on)
{
    if (clockSwitch())
        clockSwitch()(on);
}
} // namespace

void SetGameClockSwitch(std::function<void(bool on)> s) { clockSwitch() = std::move(s); }

GameClockPause::GameClockPause() { switchClock(false); }
GameClockPause::~GameClockPause() { switchClock(true); }
