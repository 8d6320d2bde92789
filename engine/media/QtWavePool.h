#pragma once
// The real sound pool: one Qt audio sink per open device, fed from the wave
// file decoded into memory when the device is opened.
//
// The pool watches each play itself instead of trusting the sink's state
// reports: those arrive late and out of step (the "stopped" of our own stop
// would land after the next start). A play ends when the output has played
// all of it, measured on the output's clock, or, should the output stall, a
// short while after it ought to have ended by the wall clock. Neither clock
// alone will do: the output's may run ahead of what is heard, the wall clock
// does not know when the output stalls.
#include "engine/base/SoundDevices.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <array>
#include <memory>

class QAudioSink;
class PcmSource;

class QtWavePool : public QObject, public IWavePool {
    Q_OBJECT
public:
    explicit QtWavePool(QObject* parent = nullptr);
    ~QtWavePool() override;

    WaveOpen open(int device, const QString& path) override;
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
        quint64 play = 0;        // the identity of the current or last play
        qint64 startPlace = 0;   // bytes into the sound where this play began
        qint64 lengthUs = 0;     // how long this play lasts to the sound's end
        QElapsedTimer started;   // wall clock since this play began
        bool failed = false;     // the output broke down while playing
    };

    Device* openDevice(int device);
    void release(Device& d);
    qint64 heardUs(const Device& d) const;
    qint64 heardPlace(const Device& d) const;
    void watch();
    void deliver(int device, quint64 play);

    std::array<Device, kDevices> m_devices;
    std::function<void(int)> m_done;
    QTimer m_watch;
    bool m_shutDown = false;
    quint64 m_nextPlay = 0;
};
