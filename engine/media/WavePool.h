#pragma once
// The real sound pool: each device is a channel of the game's mixer, loaded
// with its wave file decoded into memory, and all of them play through the
// one audio output. A play ends when the mixer has handed its last sample to
// the output; that end, or a stop, is reported once, on the main thread.
#include "engine/base/SoundDevices.h"
#include "engine/media/AudioMixer.h"

#include <QObject>
#include <array>

class MixerOutput;

class WavePool : public QObject, public IWavePool {
    Q_OBJECT
public:
    explicit WavePool(MixerOutput& output, QObject* parent = nullptr);
    ~WavePool() override;

    WaveOpen open(int device, const QString& path) override;
    bool play(int device) override;
    bool stop(int device) override;
    bool prev(int device) override;
    bool close(int device) override;
    WaveMode mode(int device) const override;
    bool setLooping(int device, bool looping) override;
    void setDoneHandler(std::function<void(int device)> handler) override;
    void setFailureHandler(std::function<void()> handler) override;
    bool reconnect() override;

    // Releases every device for good; the pool refuses all commands after it.
    void shutdown();

private:
    struct Device {
        WaveMode mode = WaveMode::Closed;
        quint64 play = 0; // the identity of the current or last play
    };

    Device* openDevice(int device);
    void release(int device);
    void ended(const AudioMixer::End& end);
    void deliver(int device, quint64 play);

    MixerOutput& m_output;
    std::array<Device, kDevices> m_devices;
    std::function<void(int)> m_done;
    std::function<void()> m_failed;
    bool m_shutDown = false;
    quint64 m_nextPlay = 0;
};
