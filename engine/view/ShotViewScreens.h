#pragma once
// The scene view as the lower layers see it: the sprites' stage, the scene
// model's host and the script commands' screen. Each forwards to TheShotView()
// (made on first use) and the dialogs over it.
#include "engine/media/SpriteStage.h"
#include "engine/model/SceneHost.h"
#include "engine/script/ScriptScreen.h"

class ShotViewSpriteStage : public SpriteStage {
public:
    void loadCels(int16_t number, const QString& file) override;
    void cutCels(int16_t number, int16_t frames) override;
    void drawCel(int16_t number, int16_t frame, QPoint at) override;
    void startTimer(int16_t number, int interval) override;
    void stopTimer(int16_t number) override;
    int sceneWidth() override;
};

class ShotViewSceneHost : public SceneHost {
public:
    void setPointer(int16_t icon) override;
    int16_t addSprite() override;
    void clearSprites() override;
    void stopVideo() override;
    void refreshShot(cShot& shot, bool repaintBackdrop) override;
    void runScriptLine(const QString& line) override;
    void runScript(const QString& text) override;
    void showDialogString(const QString& text) override;
};

class ShotViewScriptScreen : public ScriptScreen {
public:
    void setText(const QString& text) override;
    void showInfoBox(const QString& name) override;
    void showObjectChooser(const QString& container) override;
    void playVideo(int16_t x, int16_t y, const QString& file) override;
    void stopVideo() override;
    void editOff() override;
    void modeDebug() override;
    void forgetHotSpot() override;
    void setBackdrop(const QString& file, bool repaint) override;
    void setScore(int16_t score) override;
};

// Switches the scene view's hover timer (GameClock).
void SwitchShotViewGameClock(bool on);
