#include "engine/media/FluidMusicDevice.h"

#include "engine/media/MidiFile.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QMediaDevices>
#include <cstring>
#include <fluidsynth.h>

namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kBytesPerFrame = kChannels * 2;
// What the output holds ahead of the listener. The silence between tunes
// queues up there too, so it is also how late a new tune can be heard.
constexpr qint64 kOutputBufferUs = 100000;
// Reverberation rings on after the last voice has ended; the synthesizer
// renders on that long before it is left alone and silence is sent instead.
constexpr qint64 kTailFrames = 2 * kSampleRate;
// A closed device lets the output go this long after its close unless a tune
// is opened in the meantime, as between two tunes.
constexpr int kReleaseMilliseconds = 1000;

QAudioFormat musicFormat()
{
    QAudioFormat format;
    format.setSampleRate(kSampleRate);
    format.setChannelCount(kChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

qint64 usForFrames(qint64 frames) { return frames * 1000000 / kSampleRate; }

bool broken(const QAudioSink& sink)
{
    const QAudio::Error error = sink.error();
    return error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError;
}

} // namespace

// The stream the sink pulls: each read renders the next stretch of the tune,
// or silence. It never runs dry, so the sink never waits for news of more.
class SynthSource : public QIODevice {
public:
    explicit SynthSource(std::function<qint64(char*, qint64)> render) : m_render(std::move(render))
    {
        // Unbuffered: a buffer of its own would read a stretch of silence ahead
        // and hold back the next tune by that much.
        QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return kBytesPerFrame * 4096 + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override { return m_render(data, maxSize); }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::function<qint64(char*, qint64)> m_render;
};

FluidMusicDevice::FluidMusicDevice(QString soundFont, QObject* parent) : QObject(parent), m_soundFont(std::move(soundFont))
{
    m_release.setSingleShot(true);
    m_release.setInterval(kReleaseMilliseconds);
    connect(&m_release, &QTimer::timeout, this, &FluidMusicDevice::releaseOutput);
}

FluidMusicDevice::~FluidMusicDevice() { shutdown(); }

void FluidMusicDevice::shutdown()
{
    m_release.stop();
    if (m_sink)
        m_sink->stop();
    m_sink.reset();
    m_source.reset();
    std::lock_guard guard(m_lock);
    releaseSynth();
    m_tune = false;
    m_shutDown = true;
}

void FluidMusicDevice::releaseSynth()
{
    if (m_player)
        delete_fluid_player(m_player);
    if (m_synth)
        delete_fluid_synth(m_synth);
    if (m_settings)
        delete_fluid_settings(m_settings);
    m_player = nullptr;
    m_synth = nullptr;
    m_settings = nullptr;
}

bool FluidMusicDevice::ensureSynth()
{
    if (m_synth)
        return true;
    if (m_synthFailed || !QFileInfo(m_soundFont).isFile())
        return false;
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    m_settings = new_fluid_settings();
    if (m_settings) {
        fluid_settings_setnum(m_settings, "synth.sample-rate", kSampleRate);
        // Tempo follows the rendered samples: no timer thread of FluidSynth's own.
        fluid_settings_setstr(m_settings, "player.timing-source", "sample");
        m_synth = new_fluid_synth(m_settings);
    }
    if (m_synth && fluid_synth_sfload(m_synth, m_soundFont.toLocal8Bit().constData(), 1) != FLUID_FAILED)
        return true;
    releaseSynth();
    m_synthFailed = true;
    return false;
}

bool FluidMusicDevice::available()
{
    if (m_shutDown || !QCoreApplication::instance() || QMediaDevices::audioOutputs().isEmpty())
        return false;
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull() || !output.isFormatSupported(musicFormat()))
        return false;
    return ensureSynth();
}

bool FluidMusicDevice::open(const QString& path)
{
    if (!available())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray tune = file.readAll();
    if (!IsMidiFile(tune))
        return false;
    std::lock_guard guard(m_lock);
    if (m_player)
        delete_fluid_player(m_player);
    m_player = new_fluid_player(m_synth);
    if (m_player && fluid_player_add_mem(m_player, tune.constData(), static_cast<size_t>(tune.size())) == FLUID_OK) {
        // A tune is coming: the output stays.
        m_release.stop();
        return true;
    }
    if (m_player)
        delete_fluid_player(m_player);
    m_player = nullptr;
    return false;
}

qint64 FluidMusicDevice::render(char* data, qint64 maxSize)
{
    std::lock_guard guard(m_lock);
    const qint64 frames = std::min<qint64>(maxSize / kBytesPerFrame, 1 << 16);
    if (frames <= 0)
        return 0;
    if (m_tune && m_tuneFirst < 0)
        m_tuneFirst = m_framesOut;
    const bool tunePlays = m_tune && m_player && fluid_player_get_status(m_player) == FLUID_PLAYER_PLAYING;
    if (m_synth && (tunePlays || m_quietFrames < kTailFrames))
        fluid_synth_write_s16(m_synth, static_cast<int>(frames), data, 0, 2, data, 1, 2);
    else
        std::memset(data, 0, static_cast<size_t>(frames * kBytesPerFrame));
    m_framesOut += frames;

    const bool sounding = m_synth && fluid_synth_get_active_voice_count(m_synth) > 0;
    m_quietFrames = sounding ? 0 : m_quietFrames + frames;
    // The tune has ended once the player is through it and its last note has
    // died away.
    if (m_tune && m_tuneEnd < 0 && !sounding && playerThroughLocked())
        m_tuneEnd = m_framesOut;
    return frames * kBytesPerFrame;
}

bool FluidMusicDevice::playerThroughLocked() const
{
    if (!m_player || fluid_player_get_status(m_player) != FLUID_PLAYER_PLAYING)
        return true;
    // The player itself reports the end only a good while after the last
    // event, to let the notes ring out; the tune is over when it has passed
    // its last tick and nothing sounds any more.
    const int total = fluid_player_get_total_ticks(m_player);
    return total > 0 && fluid_player_get_current_tick(m_player) >= total;
}

bool FluidMusicDevice::ensureOutput()
{
    m_release.stop();
    if (m_sink && m_sink->state() != QAudio::StoppedState && !broken(*m_sink))
        return true;
    if (!m_sink) {
        m_source = std::make_unique<SynthSource>([this](char* data, qint64 maxSize) { return render(data, maxSize); });
        m_sink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), musicFormat());
        m_sink->setBufferSize(musicFormat().bytesForDuration(kOutputBufferUs));
    } else {
        // Released, or broken down: a new start.
        m_sink->stop();
    }
    {
        std::lock_guard guard(m_lock);
        m_framesOut = 0;
        m_tuneFirst = -1;
        m_tuneEnd = -1;
    }
    m_sink->start(m_source.get());
    return !broken(*m_sink);
}

void FluidMusicDevice::releaseOutput()
{
    {
        std::lock_guard guard(m_lock);
        if (m_player)
            return;
    }
    if (m_sink)
        m_sink->stop();
}

bool FluidMusicDevice::play()
{
    {
        std::lock_guard guard(m_lock);
        if (!m_player)
            return false;
        if (m_tune && fluid_player_get_status(m_player) == FLUID_PLAYER_PLAYING)
            return true;
        if (fluid_player_play(m_player) != FLUID_OK)
            return false;
        m_tune = true;
        m_tuneFirst = -1;
        m_tuneEnd = -1;
    }
    if (ensureOutput())
        return true;
    std::lock_guard guard(m_lock);
    endTuneLocked();
    return false;
}

void FluidMusicDevice::endTuneLocked()
{
    if (m_player)
        fluid_player_stop(m_player);
    if (m_synth)
        fluid_synth_all_sounds_off(m_synth, -1);
    m_tune = false;
    m_tuneFirst = -1;
    m_tuneEnd = -1;
}

void FluidMusicDevice::stop()
{
    // The output runs on with silence, ready for the next tune.
    std::lock_guard guard(m_lock);
    endTuneLocked();
}

void FluidMusicDevice::close()
{
    {
        std::lock_guard guard(m_lock);
        endTuneLocked();
        if (m_player)
            delete_fluid_player(m_player);
        m_player = nullptr;
        if (m_synth)
            fluid_synth_system_reset(m_synth);
    }
    if (m_sink && m_sink->state() != QAudio::StoppedState)
        m_release.start();
}

qint64 FluidMusicDevice::heardUsLocked(qint64 processedUs) const
{
    if (!m_tune || m_tuneFirst < 0)
        return 0;
    qint64 heard = processedUs - usForFrames(m_tuneFirst);
    if (m_tuneEnd >= 0)
        heard = std::min(heard, usForFrames(m_tuneEnd - m_tuneFirst));
    return std::max<qint64>(heard, 0);
}

qint64 FluidMusicDevice::heardUs()
{
    // Asked outside the lock: the sink may hold its own while it reads from us.
    const qint64 processed = m_sink ? m_sink->processedUSecs() : 0;
    std::lock_guard guard(m_lock);
    return heardUsLocked(processed);
}

bool FluidMusicDevice::playing()
{
    const qint64 processed = m_sink ? m_sink->processedUSecs() : 0;
    std::lock_guard guard(m_lock);
    if (!m_tune)
        return false;
    return m_tuneEnd < 0 || heardUsLocked(processed) < usForFrames(m_tuneEnd - m_tuneFirst);
}
