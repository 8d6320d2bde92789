/*
 * Gives each sound device a channel of the game's mixer and a record of its mode and latest play
 * identity. Opening loads the decoded file into the channel; play, stop, prev and setLooping steer
 * it, and close or shutdown unload it. End reports from the mixer and queued reports of stops
 * reach the done handler only while their play identity still matches the device's. A loss of the
 * output is passed straight to the failure handler.
 */
#include "engine/media/WavePool.h"

#include "engine/media/AudioOutput.h"
#include "engine/media/MixerOutput.h"
#include "engine/media/WavFile.h"


namespace {

// The sound as the mixer plays it: float stereo at the output's rate.
AudioMixer::Samples MixerSamples(const WavSound& wav)
{
    // Converted once into stereo at the output rate and shared read-only with the mixer.
    return std::make_shared<const std::vector<float>>(
        ConvertForOutput(wav, AudioOutput::kSampleRate, AudioMixer::kOutputChannels));
}

} // namespace

WavePool::WavePool(MixerOutput& output, QObject* parent) : QObject(parent), m_output(output)
{
    m_output.setEndHandler([this](const AudioMixer::End& end, bool) { ended(end); });
    m_output.setLossHandler([this] {
        if (m_failed)
            m_failed();
    });
}

WavePool::~WavePool() { shutdown(); }

void WavePool::shutdown()
{
    if (m_shutDown)
        return;
    for (int device = 0; device < kDevices; ++device)
        release(device);
    m_output.setEndHandler({});
    // Both handlers are cleared so the output cannot call into a pool that has shut down.
    m_output.setLossHandler({});
    m_shutDown = true;
}

void WavePool::release(int device)
{
    Device& d = m_devices[device];
    if (d.mode == WaveMode::Closed)
        return;
    m_output.mixer().unload(device);
    m_output.release();
    // Reset to closed while keeping the last play identity; unload and release undo what open
    // loaded and acquired.
    d = Device{WaveMode::Closed, d.play};
}

WavePool::Device* WavePool::openDevice(int device)
{
    if (device < 0 || device >= kDevices || m_devices[device].mode == WaveMode::Closed)
        return nullptr;
    return &m_devices[device];
}

WaveOpen WavePool::open(int device, const QString& path)
{
    if (m_shutDown || device < 0 || device >= kDevices)
        return WaveOpen::DeviceFailed;
    const auto wav = ReadWavFile(path);
    if (!wav)
        return WaveOpen::UnreadableFile;
    // Decoding comes first: an unreadable file leaves the device's current sound loaded, while a
    // failed acquire after the release leaves the device closed.
    release(device);
    if (!m_output.acquire())
        return WaveOpen::DeviceFailed;
    m_output.mixer().load(device, MixerSamples(*wav));
    m_devices[device].mode = WaveMode::Stopped;
    return WaveOpen::Opened;
}

bool WavePool::play(int device)
{
    Device* d = openDevice(device);
    if (!d)
        return false;
    if (d->mode == WaveMode::Playing)
        return true;
    // Without a sound server the sound system has failed.
    if (!m_output.ensureOpen())
        return false;
    // The counter is shared by all devices, so no two plays carry the same identity.
    d->play = ++m_nextPlay;
    d->mode = WaveMode::Playing;
    m_output.mixer().start(device, d->play);
    return true;
}

bool WavePool::stop(int device)
{
    Device* d = openDevice(device);
    if (!d)
        return false;
    if (d->mode == WaveMode::Playing) {
        // Played on later from where the mixer left it: what it had mixed
        // reaches the listener all the same.
        m_output.mixer().stop(device);
        d->mode = WaveMode::Stopped;
        const quint64 play = d->play;
        // Queued rather than called now, so the done handler never runs inside the caller's stop;
        // a play started before it runs makes it drop the report.
        QMetaObject::invokeMethod(this, [this, device, play] { deliver(device, play); }, Qt::QueuedConnection);
    }
    return true;
}

bool WavePool::prev(int device)
{
    Device* d = openDevice(device);
    if (!d)
        return false;
    if (d->mode == WaveMode::Playing) {
        // Back to the start while playing: a new play from there.
        m_output.mixer().stop(device);
        m_output.mixer().setPlace(device, 0);
        d->mode = WaveMode::Stopped;
        // Playing again gives a new identity, so the mixer's report for the cut-off play is
        // ignored and no done report is sent for it.
        return play(device);
    }
    m_output.mixer().setPlace(device, 0);
    return true;
}

bool WavePool::close(int device)
{
    if (device < 0 || device >= kDevices)
        return false;
    release(device);
    return true;
}

WaveMode WavePool::mode(int device) const
{
    if (device < 0 || device >= kDevices)
        return WaveMode::Closed;
    return m_devices[device].mode;
}

bool WavePool::setLooping(int device, bool looping)
{
    if (!openDevice(device))
        return false;
    m_output.mixer().setLooping(device, looping);
    return true;
}

void WavePool::setDoneHandler(std::function<void(int)> handler) { m_done = std::move(handler); }

void WavePool::setFailureHandler(std::function<void()> handler) { m_failed = std::move(handler); }

bool WavePool::reconnect()
{
    if (m_shutDown)
        return false;
    return m_output.ensureOpen();
}

void WavePool::ended(const AudioMixer::End& end)
{
    // A play that was stopped or started again in the meantime is not this
    // report's: its own report is on the way.
    Device* d = openDevice(end.channel);
    if (!d || d->play != end.play || d->mode != WaveMode::Playing)
        return;
    // A pass of a looping channel: the handler hears of it, but the device keeps playing and stays
    // Playing.
    if (end.pass) {
        if (m_done)
            m_done(end.channel);
        return;
    }
    d->mode = WaveMode::Stopped;
    deliver(end.channel, end.play);
}

void WavePool::deliver(int device, quint64 play)
{
    const Device& d = m_devices[device];
    // Only the play that stopped and is still the device's latest is reported; for example, a stop
    // of play 4 followed by play 5 reports nothing for 4.
    if (d.play != play || d.mode != WaveMode::Stopped)
        return;
    if (m_done)
        m_done(device);
}
