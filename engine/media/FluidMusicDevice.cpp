#include "engine/media/FluidMusicDevice.h"

#include "engine/media/AudioOutput.h"
#include "engine/media/MixerOutput.h"
#include "engine/media/MidiFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <fluidsynth.h>

namespace {

constexpr int kSampleRate = AudioOutput::kSampleRate;
constexpr int kChannels = AudioMixer::kOutputChannels;
// Reverberation rings on after the last voice has ended; the synthesizer
// renders on that long before it is left alone.
constexpr qint64 kTailFrames = 2 * kSampleRate;
// The most rendered at once; the output asks for far less.
constexpr qint64 kMaxRenderFrames = 1 << 16;
// The synthesizer's own default (0.2) leaves the tunes 15-20 dB below the
// rooms' looped sounds. Two and a half times that brings them within about
// 8-9 dB of them (each tune's own volumes are set to match the others), and
// the loudest tune over the loudest loop still peaks 1.5 dB below full scale
// (MusicHeadroomTest): at four times, the peaks of "Classical 1" over the
// water loop were clipped.
constexpr double kMusicGain = 0.5;

} // namespace

FluidMusicDevice::FluidMusicDevice(MixerOutput& output, QString soundFont, QObject* parent)
    : QObject(parent), m_output(output), m_soundFont(std::move(soundFont))
{
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    if (QFileInfo(m_soundFont).isFile())
        m_loading = std::async(std::launch::async, &FluidMusicDevice::LoadSynth, m_soundFont);
    else
        m_synthFailed = true;
    m_output.mixer().setMusic([this](float* out, qint64 frames) { render(out, frames); });
}

FluidMusicDevice::~FluidMusicDevice() { shutdown(); }

void FluidMusicDevice::shutdown()
{
    if (m_shutDown)
        return;
    m_output.mixer().setMusic({});
    letGoOfOutput();
    if (m_loading.valid()) {
        Synth unused = m_loading.get();
        DeleteSynth(unused);
    }
    std::lock_guard guard(m_lock);
    releaseSynth();
    m_tune = false;
    m_shutDown = true;
}

void FluidMusicDevice::DeleteSynth(Synth& synth)
{
    if (synth.synth)
        delete_fluid_synth(synth.synth);
    if (synth.settings)
        delete_fluid_settings(synth.settings);
    synth = {};
}

void FluidMusicDevice::releaseSynth()
{
    if (m_player)
        delete_fluid_player(m_player);
    m_player = nullptr;
    Synth synth{m_settings, m_synth};
    DeleteSynth(synth);
    m_synth = nullptr;
    m_settings = nullptr;
}

FluidMusicDevice::Synth FluidMusicDevice::LoadSynth(const QString& soundFont)
{
    Synth made;
    made.settings = new_fluid_settings();
    if (!made.settings)
        return made;
    fluid_settings_setnum(made.settings, "synth.sample-rate", kSampleRate);
    fluid_settings_setnum(made.settings, "synth.gain", kMusicGain);
    // Tempo follows the rendered samples: no timer thread of FluidSynth's own.
    fluid_settings_setstr(made.settings, "player.timing-source", "sample");
    made.synth = new_fluid_synth(made.settings);
    if (made.synth && fluid_synth_sfload(made.synth, soundFont.toLocal8Bit().constData(), 1) != FLUID_FAILED)
        return made;
    DeleteSynth(made);
    return made;
}

bool FluidMusicDevice::ensureSynth()
{
    if (m_synth)
        return true;
    if (m_synthFailed || !m_loading.valid())
        return false;
    // Only the first tune asked for within a moment of the game's start waits
    // here, for the rest of the loading.
    Synth made = m_loading.get();
    if (!made.synth) {
        m_synthFailed = true;
        return false;
    }
    std::lock_guard guard(m_lock);
    m_settings = made.settings;
    m_synth = made.synth;
    return true;
}

bool FluidMusicDevice::available()
{
    if (m_shutDown || !m_output.usable())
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

void FluidMusicDevice::render(float* out, qint64 frames)
{
    std::lock_guard guard(m_lock);
    const bool tunePlays = m_tune && m_player && fluid_player_get_status(m_player) == FLUID_PLAYER_PLAYING;
    if (!m_synth || (!tunePlays && m_quietFrames >= kTailFrames)) {
        m_quietFrames += frames;
        return;
    }
    m_rendered.resize(static_cast<size_t>(std::min(frames, kMaxRenderFrames) * kChannels));
    for (qint64 done = 0; done < frames;) {
        const qint64 count = std::min(frames - done, kMaxRenderFrames);
        fluid_synth_write_float(m_synth, static_cast<int>(count), m_rendered.data(), 0, 2, m_rendered.data(), 1, 2);
        float* to = out + done * kChannels;
        for (qint64 i = 0; i < count * kChannels; ++i)
            to[i] += m_rendered[static_cast<size_t>(i)];
        done += count;
    }
    const bool sounding = fluid_synth_get_active_voice_count(m_synth) > 0;
    m_quietFrames = sounding ? 0 : m_quietFrames + frames;
}

bool FluidMusicDevice::holdOutput()
{
    if (m_holdsOutput)
        return m_output.ensureOpen();
    m_holdsOutput = m_output.acquire();
    return m_holdsOutput;
}

void FluidMusicDevice::letGoOfOutput()
{
    if (m_holdsOutput)
        m_output.release();
    m_holdsOutput = false;
}

IMusicDevice::Start FluidMusicDevice::play()
{
    {
        std::lock_guard guard(m_lock);
        if (!m_player)
            return Start::NothingOpen;
        if (m_tune && fluid_player_get_status(m_player) == FLUID_PLAYER_PLAYING)
            return Start::Playing;
        if (fluid_player_play(m_player) != FLUID_OK)
            return Start::NothingOpen;
        m_tune = true;
        m_quietFrames = 0;
    }
    if (holdOutput())
        return Start::Playing;
    std::lock_guard guard(m_lock);
    endTuneLocked();
    return Start::OutputFailed;
}

void FluidMusicDevice::endTuneLocked()
{
    if (m_player)
        fluid_player_stop(m_player);
    if (m_synth)
        fluid_synth_all_sounds_off(m_synth, -1);
    m_tune = false;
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
    letGoOfOutput();
}
