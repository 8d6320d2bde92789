#include "engine/media/SoundControls.h"

#include "engine/base/SoundDevices.h"
#include "engine/media/cSoundMgr.h"

SoundControls::SoundControls(cSoundMgr& owner) : m_owner(owner) {}

SoundControls::~SoundControls()
{
    // The devices outlive this pool's owner: stop them calling back into it.
    if (m_wired && m_wiredGeneration == SoundBackendGeneration())
        SoundBackend().wavePool().setDoneHandler({});
}

IWavePool& SoundControls::MMControl1()
{
    IWavePool& pool = SoundBackend().wavePool();
    if (!m_wired || m_wiredGeneration != SoundBackendGeneration()) {
        pool.setDoneHandler([this](int device) { MMControl1_Done(static_cast<int16_t>(device)); });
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

void SoundControls::PlaySound(int16_t handle)
{
    if (nCurrent == -1) {
        send(MMControl1().play(handle), handle, "play");
        nCurrent = handle;
        return;
    }
    if (m_owner.IsLooped(nCurrent))
        return; // a looped sound holds the pool until it is stopped
    send(MMControl1().stop(nCurrent), nCurrent, "stop");
    send(MMControl1().play(handle), handle, "play");
    nCurrent = handle;
}

void SoundControls::StopSound(int16_t handle)
{
    IWavePool& pool = MMControl1();
    const bool stopped = pool.stop(handle);
    const bool rewound = pool.prev(handle);
    // Whatever the device said, no sound may stay current: a stuck current
    // looped sound would block every other sound for the rest of the game.
    nCurrent = -1;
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

void SoundControls::MMControl1_Done(int16_t index)
{
    IWavePool& pool = MMControl1();
    if (m_bBusy || pool.mode(index) != WaveMode::Stopped)
        return;
    m_bBusy = true;
    bool ok = pool.prev(index);
    if (ok && nCurrent == index && m_owner.IsLooped(index))
        ok = pool.play(index);
    m_bBusy = false;
    if (!ok)
        m_owner.DisableDigital();
}
