#include "engine/view/ShotView.h"

#include "engine/app/Globals.h"
#include "engine/media/cSoundMgr.h"

#include <memory>

namespace {
std::unique_ptr<ShotView>& instance()
{
    static std::unique_ptr<ShotView> view;
    return view;
}
} // namespace

ShotView& TheShotView()
{
    if (!instance()) {
        instance() = std::make_unique<ShotView>();
        gPlayMode = 1;
    }
    return *instance();
}

bool ShotViewLoaded() { return instance() != nullptr; }

void ShotView::PlayVideo(int16_t, int16_t, const QString&) {}
void ShotView::StopVideo() { SoundMgr().Enable(); }
void ShotView::SetScore(int16_t nScore) { gScore = nScore; }
void ShotView::SetCursor(int16_t) {}
int16_t ShotView::AddSprite() { return nNumSprites++; }
void ShotView::ClearSprites() { nNumSprites = 0; }
void ShotView::SetBackdrop(const QString&, bool) {}
void ShotView::ElapsedTime_Timer() {}
void ShotView::modeDebug() { gPlayMode = 0; }
void ShotView::EditOff() { gPlayMode = 1; }
void ShotView::SetText(const QString& text) { m_text = text; }
QString ShotView::Text() const { return m_text; }
void ShotView::SetGameClockEnabled(bool) {}
