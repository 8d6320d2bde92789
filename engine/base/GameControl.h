#pragma once
// The start and the end of a game, as the screens and the ground reach them.
// The program's top installs its game flow here at start-up, so that the
// title screen, the scene view and the end of the process know nothing of it.
class GameControl {
public:
    virtual ~GameControl() = default;
    virtual void startGame() = 0;
    virtual void endGame() = 0;
    virtual bool gameIsRunning() const = 0;
    virtual void savePlayingTimeOnExit(bool tellPupil) = 0;
};

// The game flow installed; before any is installed no game can run, so
// nothing starts and there is no playing time to save.
GameControl& TheGameControl();
// Installs a game flow (nullptr takes it away again).
void SetGameControl(GameControl* control);
