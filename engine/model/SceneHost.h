#pragma once
// What the scene model needs of the screen and of the script runner: the
// scene view's pointer, its sprite holders and its video, and the running of
// a hot spot's lines. The program installs the game's own at start-up; tests
// install what they need.
#include <QString>
#include <cstdint>

class cShot;

class SceneHost {
public:
    virtual ~SceneHost() = default;
    virtual void setPointer(int16_t icon) = 0;
    // A new sprite holder of the scene view; returns its number.
    virtual int16_t addSprite() = 0;
    // Empties the scene view's sprite holders; nothing when no view was made.
    virtual void clearSprites() = 0;
    virtual void stopVideo() = 0;
    // A shot has come on screen: brings its score, backdrop (only with
    // repaintBackdrop) and sprites in line with the pupil's house, and the
    // screen's marks of its hot spots with the shot.
    virtual void refreshShot(cShot& shot, bool repaintBackdrop) = 0;
    virtual void runScriptLine(const QString& line) = 0;
    virtual void runScript(const QString& text) = 0;
    virtual void showDialogString(const QString& text) = 0;
};

// The host installed; before one is installed nothing is shown and no line runs.
SceneHost& TheSceneHost();
// Installs a host (nullptr takes it away again).
void SetSceneHost(SceneHost* host);
