#include "engine/media/QtWavePool.h"

#include "engine/media/PcmSource.h"
#include "engine/media/WavFile.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>
#include <vector>

namespace {

constexpr int kWatchMilliseconds = 10;
// The output's clock may read a little short of the last sample.
constexpr qint64 kEndToleranceUs = 5000;
// An output that stalls (a starved sound server) must not hold a sound, and a
// looped one with it, for ever.
constexpr qint64 kStallAllowanceUs = 250000;

bool broken(const QAudioSink& sink)
{
    const QAudio::Error error = sink.error();
    return error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError;
}

// The file's own rate and channels where the output takes them (it resamples
// itself), else what the output prefers.
QAudioFormat outputFormat(const QAudioDevice& output, const WavSound& wav)
{
    QAudioFormat format;
    format.setSampleRate(wav.sampleRate);
    format.setChannelCount(wav.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (output.isFormatSupported(format))
        return format;
    format = output.preferredFormat();
    if (format.sampleFormat() == QAudioFormat::Unknown)
        format.setSampleFormat(QAudioFormat::Int16);
    return output.isFormatSupported(format) ? format : QAudioFormat();
}

} // namespace

QtWavePool::QtWavePool(QObject* parent) : QObject(parent)
{
    m_watch.setInterval(kWatchMilliseconds);
    m_watch.setTimerType(Qt::PreciseTimer);
    connect(&m_watch, &QTimer::timeout, this, &QtWavePool::watch);
}

QtWavePool::~QtWavePool() { shutdown(); }

void QtWavePool::shutdown()
{
    for (Device& d : m_devices)
        release(d);
    m_watch.stop();
    m_shutDown = true;
}

void QtWavePool::release(Device& d)
{
    if (d.sink)
        d.sink->stop();
    d.sink.reset();
    d.source.reset();
    d.mode = WaveMode::Closed;
    d.failed = false;
    d.play = 0;
}

QtWavePool::Device* QtWavePool::openDevice(int device)
{
    if (device < 0 || device >= kDevices || m_devices[device].mode == WaveMode::Closed)
        return nullptr;
    return &m_devices[device];
}

WaveOpen QtWavePool::open(int device, const QString& path)
{
    if (m_shutDown || device < 0 || device >= kDevices || !QCoreApplication::instance())
        return WaveOpen::DeviceFailed;
    if (QMediaDevices::audioOutputs().isEmpty())
        return WaveOpen::DeviceFailed;
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull())
        return WaveOpen::DeviceFailed;
    const auto wav = ReadWavFile(path);
    if (!wav)
        return WaveOpen::UnreadableFile;
    const QAudioFormat format = outputFormat(output, *wav);
    if (!format.isValid())
        return WaveOpen::DeviceFailed;

    Device& d = m_devices[device];
    release(d);
    d.source = std::make_unique<PcmSource>(ConvertForOutput(*wav, format));
    d.sink = std::make_unique<QAudioSink>(output, format);
    d.mode = WaveMode::Stopped;
    return WaveOpen::Opened;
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
    d->play = ++m_nextPlay;
    d->startPlace = d->source->place();
    d->lengthUs = d->sink->format().durationForBytes(d->source->length() - d->startPlace);
    if (d->lengthUs > 0) {
        d->sink->start(d->source.get());
        if (broken(*d->sink)) {
            d->sink->stop();
            return false;
        }
    }
    d->started.start();
    d->mode = WaveMode::Playing;
    if (!m_watch.isActive())
        m_watch.start();
    return true;
}

qint64 QtWavePool::heardUs(const Device& d) const
{
    // The output's clock runs ahead of the listener on some servers (a null
    // sink takes whole blocks at once); the wall clock never does.
    return std::min({d.sink->processedUSecs(), d.started.nsecsElapsed() / 1000, d.lengthUs});
}

qint64 QtWavePool::heardPlace(const Device& d) const
{
    const QAudioFormat format = d.sink->format();
    const qint64 heard = format.bytesForDuration(heardUs(d));
    return d.startPlace + heard - heard % format.bytesPerFrame();
}

bool QtWavePool::stop(int device)
{
    Device* d = openDevice(device);
    if (!d)
        return false;
    if (d->mode == WaveMode::Playing) {
        // Played on later from where the listener heard it stop, not from
        // where the sink had read ahead to.
        const qint64 place = heardPlace(*d);
        d->sink->stop();
        d->source->setPlace(place);
        d->mode = WaveMode::Stopped;
        const quint64 play = d->play;
        QMetaObject::invokeMethod(this, [this, device, play] { deliver(device, play); }, Qt::QueuedConnection);
    }
    return true;
}

bool QtWavePool::prev(int device)
{
    Device* d = openDevice(device);
    if (!d)
        return false;
    if (d->mode == WaveMode::Playing) {
        // Back to the start while playing: a new play from there.
        d->sink->stop();
        d->mode = WaveMode::Stopped;
        d->source->setPlace(0);
        return play(device);
    }
    d->source->setPlace(0);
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

void QtWavePool::watch()
{
    std::vector<std::pair<int, quint64>> ended;
    bool playing = false;
    for (int device = 0; device < kDevices; ++device) {
        Device& d = m_devices[device];
        if (d.mode != WaveMode::Playing)
            continue;
        const bool failed = d.lengthUs > 0 && broken(*d.sink);
        const bool heardAll = d.lengthUs == 0 || heardUs(d) >= d.lengthUs - kEndToleranceUs;
        const bool overdue = d.started.nsecsElapsed() / 1000 >= d.lengthUs + kStallAllowanceUs;
        if (!failed && !heardAll && !overdue) {
            playing = true;
            continue;
        }
        const qint64 place = failed ? heardPlace(d) : d.source->length();
        if (d.lengthUs > 0)
            d.sink->stop();
        d.source->setPlace(place);
        d.failed = failed;
        d.mode = WaveMode::Stopped;
        ended.emplace_back(device, d.play);
    }
    if (!playing)
        m_watch.stop();
    // A report may start other sounds, this one again included: each is
    // checked to still belong to the play that ended.
    for (const auto& [device, play] : ended)
        deliver(device, play);
}

void QtWavePool::deliver(int device, quint64 play)
{
    const Device& d = m_devices[device];
    if (d.play != play || d.mode != WaveMode::Stopped)
        return;
    if (m_done)
        m_done(device);
}
