#pragma once
// The sound pool of the sound manager: device i plays loaded sound i. It keeps
// the "one digital sound at a time" rule and replays the current looped sound
// each time it ends. That replay happens in the pool itself, without a gap:
// the device of the current looped sound is told to loop, and told to stop
// looping the moment the rules would no longer replay it.
#include "engine/base/Errors.h"

#include <QString>
#include <cstdint>

class cSoundMgr;
class IWavePool;

class SoundControls {
public:
    explicit SoundControls(cSoundMgr& owner);
    ~SoundControls();
    SoundControls(const SoundControls&) = delete;
    SoundControls& operator=(const SoundControls&) = delete;

    // The handle of the current digital sound, -1 when there is none.
    int16_t nCurrent = -1;

    // Each throws SoundDeviceError when a device command fails.
    void PlaySound(int16_t handle);
    void StopSound(int16_t handle);
    // False when the file cannot be decoded: the device stays closed.
    bool OpenDevice(int16_t handle, const QString& path);
    void CloseDevice(int16_t handle);

    // A device reports that its sound has ended, or that a looping device
    // has passed its end and plays on.
    void MMControl1_Done(int16_t index);

private:
    IWavePool& MMControl1();
    void send(bool succeeded, int16_t device, const char* command);
    // The device that should loop: the current sound's, while it is looped
    // and playing.
    int16_t DeviceToLoop();
    void LoopOnlyTheCurrentLoopedSound();
    void PassEnded(int16_t index);

    cSoundMgr& m_owner;
    bool m_bBusy = false;
    int16_t m_nLooping = -1; // the device told to loop
    unsigned m_wiredGeneration = 0;
    bool m_wired = false;
};
