/*
 * Hands out the installed sprite stage or, while none is installed, a stage that ignores every
 * call and reports a scene width of zero.
 */
#include "engine/media/SpriteStage.h"

#include "engine/base/Seam.h"

namespace {
// Without a screen (the content tools) a sprite draws nowhere.
class NoStage : public SpriteStage {
public:
    void loadCels(int16_t, const QString&) override {}
    void cutCels(int16_t, int16_t) override {}
    void drawCel(int16_t, int16_t, QPoint) override {}
    void startTimer(int16_t, int) override {}
    void stopTimer(int16_t) override {}
    int sceneWidth() override { return 0; }
};
} // namespace

SpriteStage& TheSpriteStage() { return Seam<SpriteStage, NoStage>::get(); }

void SetSpriteStage(SpriteStage* stage) { Seam<SpriteStage, NoStage>::set(stage); }
