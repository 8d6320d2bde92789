#include "engine/media/SoundControls.h"

#include "engine/base/SoundDevices.h"
#include "engine/media/cSoundMgr.h"

SoundControls::SoundControls(cSoundMgr& owner) : m_owner(owner) {}

SoundControls::~SoundControls()
{
    // The devices outlive this pool's owner: stop them calling back into it.
    if (m_wired && m_wiredGeneration == SoundBackendGeneration()) {
        SoundBackend().wavePool().setDoneHandler({});
        SoundBackend().wavePool().setFailureHandler({});
    }
}

IWavePool& SoundControls::MMControl1()
{
    IWavePool& pool = SoundBackend().wavePool();
    if (!m_wired || m_wiredGeneration != SoundBackendGeneration()) {
        pool.setDoneHandler([this](int device) { MMControl1_Done(static_cast<int16_t>(device)); });
        pool.setFailureHandler([this] { m_owner.DisableDigital(); });
        m_wired = true;
        m_wiredGeneration = SoundBackendGeneration();
    }
    return pool;
}

void SoundControls::send(bool succeeded, int16_t device, const char* command)
{
    if (!succeeded)
        throw SoundDeviceError(QStringLiteral("wave device %1 refused \"%2\"").arg(device).arg(QLatin1String(command)));
}

int16_t SoundControls::DeviceToLoop()
{
    if (nCurrent == -1 || !m_owner.IsLooped(nCurrent) || MMControl1().mode(nCurrent) != WaveMode::Playing)
        return -1;
    return nCurrent;
}

void SoundControls::LoopOnlyTheCurrentLoopedSound()
{
    const int16_t device = DeviceToLoop();
    if (device == m_nLooping)
        return;
    // A device that refuses has failed already or is closed; its own command
    // tells of that, and nothing may keep another device looping.
    if (m_nLooping != -1)
        MMControl1().setLooping(m_nLooping, false);
    if (device != -1)
        MMControl1().setLooping(device, true);
    m_nLooping = device;
}

void SoundControls::PlaySound(int16_t handle)
{
    if (nCurrent != -1 && m_owner.IsLooped(nCurrent)) {
        // A looped sound holds the pool until it is stopped.
        LoopOnlyTheCurrentLoopedSound();
        return;
    }
    if (nCurrent != -1)
        send(MMControl1().stop(nCurrent), nCurrent, "stop");
    const bool played = MMControl1().play(handle);
    if (played)
        nCurrent = handle;
    LoopOnlyTheCurrentLoopedSound();
    send(played, handle, "play");
}

void SoundControls::StopSound(int16_t handle)
{
    IWavePool& pool = MMControl1();
    // Whatever the device says, no sound may stay current: a stuck current
    // looped sound would block every other sound for the rest of the game.
    nCurrent = -1;
    LoopOnlyTheCurrentLoopedSound();
    const bool stopped = pool.stop(handle);
    const bool rewound = pool.prev(handle);
    send(stopped, handle, "stop");
    send(rewound, handle, "prev");
}

bool SoundControls::OpenDevice(int16_t handle, const QString& path)
{
    const WaveOpen result = MMControl1().open(handle, path);
    send(result != WaveOpen::DeviceFailed, handle, "open");
    return result == WaveOpen::Opened;
}

void SoundControls::CloseDevice(int16_t handle)
{
    send(MMControl1().close(handle), handle, "close");
}

void SoundControls::PassEnded(int16_t index)
{
    // The pool went on with a pass that the rules would not have replayed:
    // the loop was taken back a moment too late. It stops here.
    if (nCurrent == index && m_owner.IsLooped(index))
        return;
    IWavePool& pool = MMControl1();
    pool.setLooping(index, false);
    if (m_nLooping == index)
        m_nLooping = -1;
    if (!pool.stop(index))
        m_owner.DisableDigital();
}

void SoundControls::MMControl1_Done(int16_t index)
{
    IWavePool& pool = MMControl1();
    if (m_bBusy)
        return;
    if (pool.mode(index) == WaveMode::Playing) {
        PassEnded(index);
        return;
    }
    if (pool.mode(index) != WaveMode::Stopped)
        return;
    m_bBusy = true;
    bool ok = pool.prev(index);
    if (ok && nCurrent == index && m_owner.IsLooped(index))
        ok = pool.play(index);
    LoopOnlyTheCurrentLoopedSound();
    m_bBusy = false;
    if (!ok)
        m_owner.DisableDigital();
}
