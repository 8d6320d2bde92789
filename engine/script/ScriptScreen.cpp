/*
 * Gives the script commands a screen: both functions go through Seam, parameterised with the
 * screen interface and NoScreen, whose every method does nothing.
 */
#include "engine/script/ScriptScreen.h"

#include "engine/base/Seam.h"

namespace {
// Without screens (the content tools) the commands show nothing.
class NoScreen : public ScriptScreen {
public:
    void setText(const QString&) override {}
    void showInfoBox(const QString&) override {}
    void showObjectChooser(const QString&) override {}
    void playVideo(int16_t, int16_t, const QString&) override {}
    void stopVideo() override {}
    void editOff() override {}
    void modeDebug() override {}
    void forgetHotSpot() override {}
    void setBackdrop(const QString&, bool) override {}
    // With this screen gScore is left untouched, so RefreshScore's win check sees whatever gScore
    // held before.
    void setScore(int16_t) override {}
};
} // namespace

ScriptScreen& TheScriptScreen() { return Seam<ScriptScreen, NoScreen>::get(); }

void SetScriptScreen(ScriptScreen* screen) { Seam<ScriptScreen, NoScreen>::set(screen); }
