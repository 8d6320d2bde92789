// The scene view's side of the sprites: one cel-strip holder and one frame
// timer per sprite, element 0 existing from the window's creation.
#include "engine/view/ShotView.h"

#include "engine/base/Globals.h"
#include "engine/media/cSprite.h"
#include "engine/model/cSet.h"

void ShotView::createSpriteElement()
{
    const auto index = int16_t(m_spriteTimer.size());
    auto* timer = new FormTimer(this);
    connect(timer, &FormTimer::timeout, this, [this, index] { SpriteTimer_Timer(index); });
    m_spriteTimer.push_back(timer);
    m_spriteCels.push_back(std::make_unique<PictureClip>());
}

int16_t ShotView::AddSprite()
{
    const int16_t n = nNumSprites;
    if (n > 0)
        createSpriteElement(); // switched off as created
    nNumSprites = int16_t(n + 1);
    return n;
}

void ShotView::ClearSprites()
{
    m_spriteTimer.front()->setEnabled(false);
    for (size_t k = 1; k < m_spriteTimer.size(); ++k)
        delete m_spriteTimer[k];
    m_spriteTimer.resize(1);
    m_spriteCels.resize(1); // element 0 keeps the last picture it held
    nNumSprites = 0;
}

FormTimer* ShotView::SpriteTimer(int16_t k) const
{
    return k >= 0 && size_t(k) < m_spriteTimer.size() ? m_spriteTimer[size_t(k)] : nullptr;
}

PictureClip& ShotView::SpriteCels(int16_t k) const
{
    return *m_spriteCels.at(size_t(k));
}

void ShotView::SpriteTimer_Timer(int16_t Index)
{
    // A tick still queued when its set went away finds no sprite.
    if (!gCurrSet)
        return;
    if (const auto sprite = gCurrSet->GetSprite(Index))
        sprite->NextFrame();
}
