#pragma once
// What a sprite needs of the screen it plays on: the cel strip of its holder,
// a place to draw a cel and the frame timer of its holder. The scene view
// provides it; the program installs it at start-up, tests install what they need.
#include <QPoint>
#include <QString>
#include <cstdint>

class SpriteStage {
public:
    virtual ~SpriteStage() = default;
    // Loads the picture `file` (a resource path) as holder `number`'s strip.
    virtual void loadCels(int16_t number, const QString& file) = 0;
    // Cuts holder `number`'s strip into `frames` cels side by side.
    virtual void cutCels(int16_t number, int16_t frames) = 0;
    // Paints cel `frame` of holder `number` at `at` of the scene.
    virtual void drawCel(int16_t number, int16_t frame, QPoint at) = 0;
    // Runs holder `number`'s frame timer every `interval` milliseconds, or
    // stops it; a holder without a timer is left alone.
    virtual void startTimer(int16_t number, int interval) = 0;
    virtual void stopTimer(int16_t number) = 0;
    // The width of the scene in pixels, for placing a sprite's sound.
    virtual int sceneWidth() = 0;
};

// The stage installed; before one is installed a sprite draws nowhere.
SpriteStage& TheSpriteStage();
// Installs a stage (nullptr takes it away again).
void SetSpriteStage(SpriteStage* stage);
