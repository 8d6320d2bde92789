#include "engine/media/QtWavePool.h"

#include "engine/media/PcmSource.h"
#include "engine/media/WavFile.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>

namespace {

constexpr int kTailMilliseconds = 100;

qint64 bytesFor(const QAudioFormat& format, int milliseconds)
{
    return static_cast<qint64>(format.sampleRate()) * format.bytesPerFrame() * milliseconds / 1000;
}

} // namespace

QtWavePool::QtWavePool(QObject* parent) : QObject(parent) {}

QtWavePool::~QtWavePool() { shutdown(); }

void QtWavePool::shutdown()
{
    for (Device& d : m_devices)
        release(d);
    m_shutDown = true;
}

void QtWavePool::release(Device& d)
{
    if (d.sink) {
        d.sink->disconnect(this);
        d.sink->stop();
    }
    d.sink.reset();
    d.source.reset();
    d.mode = WaveMode::Closed;
    d.failed = false;
    d.serial = 0;
}

QtWavePool::Device* QtWavePool::openDevice(int device)
{
    if (device < 0 || device >= kDevices || m_devices[device].mode == WaveMode::Closed)
        return nullptr;
    return &m_devices[device];
}

bool QtWavePool::open(int device, const QString& path)
{
    if (m_shutDown || device < 0 || device >= kDevices || !QCoreApplication::instance())
        return false;
    if (QMediaDevices::audioOutputs().isEmpty())
        return false;
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    auto wav = ReadWavFile(path);
    if (output.isNull() || !wav)
        return false;
    QAudioFormat format;
    format.setSampleRate(wav->sampleRate);
    format.setChannelCount(wav->channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!output.isFormatSupported(format))
        return false;

    Device& d = m_devices[device];
    release(d);
    d.source = std::make_unique<PcmSource>(std::move(wav->pcm));
    d.sink = std::make_unique<QAudioSink>(output, format);
    d.sink->setBufferSize(bytesFor(format, kTailMilliseconds));
    const unsigned serial = ++m_nextSerial;
    d.serial = serial;
    // Queued: the sink may report from its own thread, and a report must
    // never arrive in the middle of one of our own commands.
    connect(
        d.sink.get(), &QAudioSink::stateChanged, this,
        [this, device, serial](QAudio::State state) { onSinkState(device, serial, state); }, Qt::QueuedConnection);
    d.mode = WaveMode::Stopped;
    return true;
}

bool QtWavePool::play(int device)
{
    Device* d = openDevice(device);
    if (!d)
        return false;
    if (d->mode == WaveMode::Playing)
        return true;
    if (d->failed)
        return false;
    d->mode = WaveMode::Playing;
    d->sink->start(d->source.get());
    if (d->sink->error() == QAudio::OpenError || d->sink->error() == QAudio::FatalError) {
        d->sink->stop();
        d->mode = WaveMode::Stopped;
        return false;
    }
    d->source->setSilentTail(std::max<qint64>(d->sink->bufferSize(), bytesFor(d->sink->format(), kTailMilliseconds)));
    return true;
}

bool QtWavePool::stop(int device)
{
    Device* d = openDevice(device);
    if (!d)
        return false;
    if (d->mode == WaveMode::Playing) {
        d->mode = WaveMode::Stopped;
        d->sink->stop();
        reportDoneLater(device);
    }
    return true;
}

bool QtWavePool::prev(int device)
{
    Device* d = openDevice(device);
    if (!d)
        return false;
    d->source->rewind();
    return true;
}

bool QtWavePool::close(int device)
{
    if (device < 0 || device >= kDevices)
        return false;
    release(m_devices[device]);
    return true;
}

WaveMode QtWavePool::mode(int device) const
{
    if (device < 0 || device >= kDevices)
        return WaveMode::Closed;
    return m_devices[device].mode;
}

void QtWavePool::setDoneHandler(std::function<void(int)> handler) { m_done = std::move(handler); }

void QtWavePool::onSinkState(int device, unsigned serial, QAudio::State state)
{
    Device& d = m_devices[device];
    if (d.serial != serial || d.mode != WaveMode::Playing)
        return; // an old report, or one caused by our own stop
    if (state != QAudio::IdleState && state != QAudio::StoppedState)
        return;
    // Ran dry (the sound and its silent tail are heard) or the output failed.
    const QAudio::Error error = d.sink->error();
    d.failed = error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError;
    d.mode = WaveMode::Stopped;
    d.sink->stop();
    if (m_done)
        m_done(device);
}

void QtWavePool::reportDoneLater(int device)
{
    QMetaObject::invokeMethod(
        this,
        [this, device] {
            if (m_done)
                m_done(device);
        },
        Qt::QueuedConnection);
}
