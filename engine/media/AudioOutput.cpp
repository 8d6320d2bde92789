#include "engine/media/AudioOutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// What the server holds ahead of the listener: how late a new sound is heard,
// and how long the stream's thread may be kept from running before a gap.
constexpr qint64 kBufferUs = 80000;
// A stream let go by its last user stays this long, in case another comes.
constexpr int kReleaseMilliseconds = 1000;
// The most the stream's thread mixes at one read.
constexpr qint64 kMaxFramesPerRead = 8192;

bool broken(const QAudioSink& sink)
{
    const QAudio::Error error = sink.error();
    return error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError;
}

QAudioFormat stereoAt(QAudioFormat::SampleFormat sample)
{
    QAudioFormat format;
    format.setSampleRate(AudioOutput::kSampleRate);
    format.setChannelCount(AudioMixer::kOutputChannels);
    format.setSampleFormat(sample);
    return format;
}

// The stream's format: 16-bit where the output takes it, else float; an
// output that takes neither at this rate cannot be used.
QAudioFormat streamFormat(const QAudioDevice& output)
{
    for (const auto sample : {QAudioFormat::Int16, QAudioFormat::Float}) {
        const QAudioFormat format = stereoAt(sample);
        if (output.isFormatSupported(format))
            return format;
    }
    return {};
}

QAudioDevice defaultOutput()
{
    if (!QCoreApplication::instance() || QMediaDevices::audioOutputs().isEmpty())
        return {};
    return QMediaDevices::defaultAudioOutput();
}

} // namespace

// The stream the sink pulls from, in the output's own thread: each read mixes
// the next stretch. It never runs dry, so the sink never waits for news of more.
class OutputStream : public QIODevice {
public:
    explicit OutputStream(AudioOutput& owner) : m_owner(owner)
    {
        // Unbuffered: a read-ahead of its own would hold back every new sound.
        QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool start(const QAudioDevice& device, const QAudioFormat& format)
    {
        stop();
        m_format = format;
        m_sink = std::make_unique<QAudioSink>(device, format);
        m_sink->setBufferSize(format.bytesForDuration(kBufferUs));
        QObject::connect(m_sink.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::StoppedState && !m_stopping && m_sink && broken(*m_sink))
                m_owner.brokeDown();
        });
        m_startFrame = m_owner.m_framesMixed;
        m_sink->start(this);
        if (broken(*m_sink) || m_sink->state() == QAudio::StoppedState) {
            stop();
            return false;
        }
        return true;
    }

    void stop()
    {
        if (!m_sink)
            return;
        m_stopping = true;
        m_sink->stop();
        m_sink.reset();
        m_stopping = false;
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return (1 << 16) + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const int bytesPerFrame = m_format.bytesPerFrame();
        if (!m_sink || bytesPerFrame <= 0)
            return 0;
        qint64 frames = std::min(maxSize / bytesPerFrame, kMaxFramesPerRead);
        if (frames <= 0)
            return 0;
        m_mix.resize(static_cast<size_t>(frames * AudioMixer::kOutputChannels));
        std::vector<AudioMixer::End> ended;
        frames = m_owner.m_mixer.mix(m_mix.data(), frames, ended);
        writeSamples(data, frames * AudioMixer::kOutputChannels);
        m_owner.m_framesPlayed = m_startFrame + m_sink->processedUSecs() * AudioOutput::kSampleRate / 1000000;
        m_owner.handOver(frames, std::move(ended));
        return frames * bytesPerFrame;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    void writeSamples(char* data, qint64 count) const
    {
        if (m_format.sampleFormat() == QAudioFormat::Float) {
            for (qint64 i = 0; i < count; ++i) {
                const float v = std::clamp(m_mix[static_cast<size_t>(i)], -1.0f, 1.0f);
                std::memcpy(data + i * 4, &v, sizeof v);
            }
            return;
        }
        for (qint64 i = 0; i < count; ++i) {
            const float v = std::clamp(m_mix[static_cast<size_t>(i)], -1.0f, 1.0f);
            const auto sample = static_cast<qint16>(std::lround(v * 32767.0f));
            std::memcpy(data + i * 2, &sample, sizeof sample);
        }
    }

    AudioOutput& m_owner;
    std::unique_ptr<QAudioSink> m_sink;
    QAudioFormat m_format;
    std::vector<float> m_mix;
    qint64 m_startFrame = 0;
    bool m_stopping = false;
};

AudioOutput::AudioOutput(QObject* parent) : QObject(parent)
{
    m_release.setSingleShot(true);
    m_release.setInterval(kReleaseMilliseconds);
    connect(&m_release, &QTimer::timeout, this, &AudioOutput::closeStream);
}

AudioOutput::~AudioOutput() { shutdown(); }

QAudioFormat AudioOutput::mixFormat() { return stereoAt(QAudioFormat::Float); }

bool AudioOutput::usable() const
{
    if (m_shutDown)
        return false;
    const QAudioDevice output = defaultOutput();
    return !output.isNull() && streamFormat(output).isValid();
}

bool AudioOutput::openStream()
{
    const QAudioDevice output = defaultOutput();
    const QAudioFormat format = output.isNull() ? QAudioFormat() : streamFormat(output);
    if (!format.isValid())
        return false;
    if (!m_thread) {
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("Audio output"));
        m_thread->start();
        m_stream = new OutputStream(*this);
        m_stream->moveToThread(m_thread);
    }
    bool started = false;
    QMetaObject::invokeMethod(
        m_stream, [&] { started = m_stream->start(output, format); }, Qt::BlockingQueuedConnection);
    m_running = started;
    return started;
}

void AudioOutput::closeStream()
{
    if (!m_stream)
        return;
    m_running = false;
    QMetaObject::invokeMethod(m_stream, [this] { m_stream->stop(); }, Qt::BlockingQueuedConnection);
}

bool AudioOutput::ensureOpen()
{
    if (m_shutDown)
        return false;
    return m_running || openStream();
}

bool AudioOutput::acquire()
{
    if (!ensureOpen())
        return false;
    m_release.stop();
    ++m_users;
    return true;
}

void AudioOutput::release()
{
    if (m_users > 0 && --m_users == 0 && !m_shutDown)
        m_release.start();
}

void AudioOutput::setEndHandler(EndHandler handler) { m_onEnd = std::move(handler); }

void AudioOutput::handOver(qint64 frames, std::vector<AudioMixer::End> ended)
{
    m_framesMixed += frames;
    if (ended.empty())
        return;
    QMetaObject::invokeMethod(this, [this, ended = std::move(ended)] { tellEnded(ended, false); }, Qt::QueuedConnection);
}

void AudioOutput::brokeDown()
{
    m_running = false;
    QMetaObject::invokeMethod(this, [this] { tellEnded(m_mixer.stopAll(), true); }, Qt::QueuedConnection);
}

void AudioOutput::tellEnded(const std::vector<AudioMixer::End>& ended, bool failed)
{
    for (const AudioMixer::End& end : ended) {
        if (m_onEnd)
            m_onEnd(end, failed);
    }
}

void AudioOutput::shutdown()
{
    m_release.stop();
    m_shutDown = true;
    m_users = 0;
    if (!m_thread)
        return;
    closeStream();
    m_thread->quit();
    m_thread->wait();
    delete m_stream;
    delete m_thread;
    m_stream = nullptr;
    m_thread = nullptr;
}
