/*
 * Wires the game's concrete parts into the lower layers' seams. Function-local statics give each
 * part one instance that lives until the program ends, and each Set call hands over its address.
 * GameFlowControl only forwards to the free game-flow functions.
 */
#include "engine/app/GameParts.h"

#include "activities/common/GameComputerActivities.h"
#include "engine/app/GameFlow.h"
#include "engine/base/GameClockPause.h"
#include "engine/base/GameControl.h"
#include "engine/view/ShotViewScreens.h"

namespace {

class GameFlowControl : public GameControl {
public:
    void startGame() override { StartGame(); }
    void endGame() override { EndGame(); }
    bool gameIsRunning() const override { return GameIsRunning(); }
    void savePlayingTimeOnExit(bool tellPupil) override { SavePlayingTimeOnExit(tellPupil); }
};

} // namespace

void InstallGameParts()
{
    // Because these are statics, calling again reinstalls the same objects.
    static GameFlowControl gameFlow;
    static ShotViewSpriteStage spriteStage;
    static ShotViewSceneHost sceneHost;
    static ShotViewScriptScreen scriptScreen;
    static GameComputerActivities activities;
    SetGameControl(&gameFlow);
    SetGameClockSwitch(SwitchShotViewGameClock);
    SetSpriteStage(&spriteStage);
    SetSceneHost(&sceneHost);
    SetScriptScreen(&scriptScreen);
    SetComputerActivities(&activities);
}
