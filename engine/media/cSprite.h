#pragma once
// An animated sprite of a shot, drawn from a cel strip with a frame delay.
#include "engine/model/Flag.h"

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

    virtual void SetCels(const QString& sTargetCelSource, const QString& sSound);
    virtual void Go();
    virtual void Hide();
    virtual void Refresh();

private:
    QString m_sCelSource;
    QString m_sSound;
    [[maybe_unused]] int16_t m_nFrame = 0;
};
