#pragma once
// The sound manager: up to 20 named digital sounds and one MIDI tune.
// (Placeholder interface: the sound work fills in the bodies and the pool.)
#include <QString>
#include <cstdint>

class cSoundMgr {
public:
    int16_t PanBase = 1;
    bool m_bEnabled = false;
    bool m_DirectControl = false;

    bool IsLooped(int16_t handle) const;
    void Init();
    void PlayMidi(const QString& sFilename);
    void StopLocal(const QString& sName);
    bool PlayLocal(const QString& sName, int16_t nAzimuth, bool bLooped);
    int16_t LoadSound(const QString& sFilename, const QString& sName);
    void DisableDigital();
    void UnloadSounds();
    void Disable();
    void Enable();
};
