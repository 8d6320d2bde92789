/*
 * Drives one sprite on the shared sprite stage, keyed by nNumber. SetCels loads a strip and cuts
 * it into FrameCount frames, Go starts the stage timer and the looped sound, and Halt stops both.
 * NextFrame paints the current frame and then steps by nAnimationDelta, which is 0 while halted
 * and ±1 while running. Rewind uses that delta, so the order of Halt and Go against Rewind decides
 * which end of the strip is shown.
 */
#include "engine/media/cSprite.h"

#include "engine/base/CdPrompt.h"
#include "engine/base/Globals.h"
#include "engine/base/Rounding.h"
#include "engine/media/SpriteStage.h"
#include "engine/media/cSoundMgr.h"

#include <algorithm>

int16_t SpriteAzimuth(int16_t nX, int viewWidth)
{
    // Maps the column linearly onto +5000..-5000, and the max with 1 keeps a zero width from
    // dividing by zero. For a view 640 wide, nX 0 gives 5000, nX 320 gives -5000 + 5000 = 0, and
    // nX 640 gives -5000.
    const double azimuth = RoundHalfEven(double(nX) / double(std::max(viewWidth, 1)) * -10000.0 + 5000.0);
    return int16_t(std::clamp(azimuth, double(INT16_MIN), double(INT16_MAX)));
}

int16_t cSprite::FrameCount() const { return std::max<int16_t>(nNumFrames, 1); }
int16_t cSprite::StartFrame() const { return bBackwards ? int16_t(FrameCount() - 1) : int16_t(0); }
int16_t cSprite::EndFrame() const { return bBackwards ? int16_t(0) : int16_t(FrameCount() - 1); }

void cSprite::SetCels(const QString& sTargetCelSource, const QString& sSound)
{
    // The same strip again leaves the sprite running or standing as it is,
    // with the sound it has.
    if (sTargetCelSource == m_sCelSource)
        return;
    // Halt runs while m_sSound still holds the old name, so the old strip's looped sound is
    // stopped before the name is replaced below.
    Halt();
    SpriteStage& stage = TheSpriteStage();
    RetryWithCdPrompt([&] { stage.loadCels(nNumber, QStringLiteral("Graphics\\") + sTargetCelSource); });
    m_sCelSource = sTargetCelSource;
    stage.cutCels(nNumber, FrameCount());
    m_sSound = sSound;
    // Halt has set the delta to 0, so the sprite stands on EndFrame: the last frame going
    // forwards, or frame 0 going backwards.
    Rewind();
}

void cSprite::Go()
{
    nAnimationDelta = bBackwards ? -1 : 1;
    // The delta is set first so that Rewind sees a running sprite and picks StartFrame.
    Rewind();
    SpriteStage& stage = TheSpriteStage();
    stage.startTimer(nNumber, nFrameDelay);
    if (!m_sSound.isEmpty())
        SoundMgr().PlayLocal(m_sSound, SpriteAzimuth(nX, stage.sceneWidth()), true);
}

void cSprite::Halt()
{
    nAnimationDelta = 0;
    TheSpriteStage().stopTimer(nNumber);
    if (!m_sSound.isEmpty())
        SoundMgr().StopLocal(m_sSound);
}

void cSprite::Hide() { Halt(); }

void cSprite::Refresh()
{
    Render();
    if (bLoop)
        Go();
}

void cSprite::Render()
{
    // Before its first strip the holder may still show another set's sprite.
    if (m_sCelSource.isEmpty())
        return;
    TheSpriteStage().drawCel(nNumber, m_nFrame, QPoint(nX, nY));
}

void cSprite::SetFrame(int16_t nFrame) { m_nFrame = nFrame; }

int16_t cSprite::NextFrame()
{
    Render();
    m_nFrame = int16_t(m_nFrame + nAnimationDelta);
    // With 4 frames going forwards, frame 3 + 1 = 4 leaves the strip. A looped sprite keeps
    // running and Rewind restarts it at 0. Otherwise Halt zeroes the delta first, so Rewind leaves
    // it standing on frame 3.
    if (m_nFrame >= FrameCount() || m_nFrame < 0) {
        if (!bLoop)
            Halt();
        Rewind();
    } else {
        SetFrame(m_nFrame);
    }
    return 0;
}

void cSprite::Rewind() { SetFrame(IsRunning() ? StartFrame() : EndFrame()); }
