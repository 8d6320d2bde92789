#include "engine/model/SceneHost.h"

#include "engine/base/Seam.h"

namespace {
// Without a screen (the content tools) nothing is shown and no line runs.
class NoScene : public SceneHost {
public:
    void setPointer(int16_t) override {}
    int16_t addSprite() override { return 0; }
    void clearSprites() override {}
    void stopVideo() override {}
    void refreshShot(cShot&, bool) override {}
    void runScriptLine(const QString&) override {}
    void runScript(const QString&) override {}
    void showDialogString(const QString&) override {}
};
} // namespace

SceneHost& TheSceneHost() { return Seam<SceneHost, NoScene>::get(); }

void SetSceneHost(SceneHost* host) { Seam<SceneHost, NoScene>::set(host); }
