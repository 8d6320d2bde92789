#pragma once
// An animated sprite of a shot: a cel strip (equal frames side by side) played
// frame by frame on the scene view's frame timer of its element, forwards or
// backwards, once or in a loop, with an optional looped sound while it runs.
#include "engine/base/Flag.h"

#include <QString>
#include <cstdint>

class cSprite {
public:
    virtual ~cSprite() = default;

    QString sName;
    QString sShot;
    int16_t nNumFrames = 0;
    int16_t nX = 0;
    int16_t nY = 0;
    int16_t nFrameDelay = 0;
    int16_t bLoop = kFlagFalse;
    int16_t bBackwards = kFlagFalse;
    int16_t nNumber = 0;
    int16_t nAnimationDelta = 0;

    // Loads another strip and sound unless the strip is the one loaded; a
    // strip that cannot be read brings up the CD prompt.
    virtual void SetCels(const QString& sTargetCelSource, const QString& sSound);
    virtual void Go();
    virtual void Halt();
    virtual void Hide();
    virtual void Refresh();
    virtual void Render();
    virtual void SetFrame(int16_t nFrame);
    virtual int16_t NextFrame();
    virtual void Rewind();

    // The frame painted next.
    int16_t Frame() const { return m_nFrame; }
    // The strip loaded now; empty before the first SetCels.
    const QString& CelSource() const { return m_sCelSource; }

private:
    // A strip cannot be cut into fewer than one frame: below 1 counts as 1.
    int16_t FrameCount() const;
    int16_t StartFrame() const;
    int16_t EndFrame() const;
    bool IsRunning() const { return nAnimationDelta != 0; }

    QString m_sCelSource;
    QString m_sSound;
    int16_t m_nFrame = 0;
};

// Where a sound at scene column nX is placed: +5000 at the left edge, 0 in
// the middle, -5000 at the right edge of a view `viewWidth` pixels wide.
int16_t SpriteAzimuth(int16_t nX, int viewWidth);
