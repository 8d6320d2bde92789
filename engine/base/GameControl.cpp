/*
 * Returns the game flow installed with SetGameControl or, before any, a NoGame whose calls do
 * nothing and which never reports a running game.
 */
#include "engine/base/GameControl.h"

#include "engine/base/Seam.h"

namespace {
class NoGame : public GameControl {
public:
    void startGame() override {}
    void endGame() override {}
    bool gameIsRunning() const override { return false; }
    void savePlayingTimeOnExit(bool) override {}
};
} // namespace

GameControl& TheGameControl() { return Seam<GameControl, NoGame>::get(); }

void SetGameControl(GameControl* control) { Seam<GameControl, NoGame>::set(control); }
