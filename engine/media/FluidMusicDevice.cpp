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
#include <fluidsynth.h>

namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kBytesPerFrame = kChannels * 2;

QAudioFormat musicFormat()
{
    QAudioFormat format;
    format.setSampleRate(kSampleRate);
    format.setChannelCount(kChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

} // namespace

// The stream the sink pulls: each read renders the next stretch of the tune.
// It runs dry when the tune has ended or was stopped.
class SynthSource : public QIODevice {
public:
    explicit SynthSource(std::function<qint64(char*, qint64)> render) : m_render(std::move(render))
    {
        QIODevice::open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return kBytesPerFrame * 4096 + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override { return m_render(data, maxSize); }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::function<qint64(char*, qint64)> m_render;
};

FluidMusicDevice::FluidMusicDevice(QString soundFont, QObject* parent) : QObject(parent), m_soundFont(std::move(soundFont)) {}

FluidMusicDevice::~FluidMusicDevice() { shutdown(); }

void FluidMusicDevice::shutdown()
{
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
    }
    m_sink.reset();
    m_source.reset();
    std::lock_guard guard(m_lock);
    releaseSynth();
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
    if (m_player && fluid_player_add_mem(m_player, tune.constData(), static_cast<size_t>(tune.size())) == FLUID_OK)
        return true;
    if (m_player)
        delete_fluid_player(m_player);
    m_player = nullptr;
    return false;
}

bool FluidMusicDevice::ensureSink()
{
    if (m_sink)
        return true;
    m_source = std::make_unique<SynthSource>([this](char* data, qint64 maxSize) -> qint64 {
        std::lock_guard guard(m_lock);
        const int frames = static_cast<int>(std::min<qint64>(maxSize / kBytesPerFrame, 1 << 16));
        if (!m_player || frames == 0 || fluid_player_get_status(m_player) != FLUID_PLAYER_PLAYING)
            return 0;
        fluid_synth_write_s16(m_synth, frames, data, 0, 2, data, 1, 2);
        return static_cast<qint64>(frames) * kBytesPerFrame;
    });
    m_sink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), musicFormat());
    connect(
        m_sink.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) { onSinkState(state); },
        Qt::QueuedConnection);
    return true;
}

bool FluidMusicDevice::play()
{
    {
        std::lock_guard guard(m_lock);
        if (!m_player || fluid_player_play(m_player) != FLUID_OK)
            return false;
    }
    if (!ensureSink())
        return false;
    if (m_sink->state() != QAudio::ActiveState) {
        m_sink->stop();
        m_sink->start(m_source.get());
    }
    return m_sink->error() != QAudio::OpenError && m_sink->error() != QAudio::FatalError;
}

void FluidMusicDevice::stopLocked()
{
    if (m_player)
        fluid_player_stop(m_player);
    if (m_synth)
        fluid_synth_all_sounds_off(m_synth, -1);
}

void FluidMusicDevice::stop()
{
    {
        std::lock_guard guard(m_lock);
        stopLocked();
    }
    if (m_sink)
        m_sink->stop();
}

void FluidMusicDevice::close()
{
    stop();
    std::lock_guard guard(m_lock);
    if (m_player)
        delete_fluid_player(m_player);
    m_player = nullptr;
    if (m_synth)
        fluid_synth_system_reset(m_synth);
}

void FluidMusicDevice::onSinkState(int state)
{
    if (state != QAudio::IdleState || !m_sink)
        return;
    // The output also runs dry for a moment when the program is too busy to
    // feed it (an underrun); only a tune that has ended lets it go quiet.
    bool ended = false;
    {
        std::lock_guard guard(m_lock);
        ended = !m_player || fluid_player_get_status(m_player) != FLUID_PLAYER_PLAYING;
    }
    if (ended)
        m_sink->stop();
}
