#pragma once
// The real sound pool: one Qt audio sink per open device, fed from the wave
// file decoded into memory when the device is opened.
#include "engine/media/SoundDevices.h"

#include <QAudio>
#include <QObject>
#include <array>
#include <memory>

class QAudioSink;
class PcmSource;

class QtWavePool : public QObject, public IWavePool {
    Q_OBJECT
public:
    explicit QtWavePool(QObject* parent = nullptr);
    ~QtWavePool() override;

    bool open(int device, const QString& path) override;
    bool play(int device) override;
    bool stop(int device) override;
    bool prev(int device) override;
    bool close(int device) override;
    WaveMode mode(int device) const override;
    void setDoneHandler(std::function<void(int device)> handler) override;

    // Releases every device for good; the pool refuses all commands after it.
    void shutdown();

private:
    struct Device {
        WaveMode mode = WaveMode::Closed;
        std::unique_ptr<PcmSource> source;
        std::unique_ptr<QAudioSink> sink;
        unsigned serial = 0; // tells reports of an earlier opening apart
        bool failed = false; // the output broke down while playing
    };

    Device* openDevice(int device);
    void release(Device& d);
    void onSinkState(int device, unsigned serial, QAudio::State state);
    void reportDoneLater(int device);

    std::array<Device, kDevices> m_devices;
    std::function<void(int)> m_done;
    bool m_shutDown = false;
    unsigned m_nextSerial = 0;
};
