/*
 * Runs each sound device as one channel of a shared mixer output: open decodes a wave file into
 * the channel, play, stop and prev drive it, and close or shutdown unload it. A device keeps only
 * its mode and the identity of its latest play, taken from a counter that only grows. Mixer end
 * reports and the queued reports of stops carry that identity, and the done handler hears of a
 * play only while it still matches.
 */
#include "engine/media/QtWavePool.h"

#include "engine/media/AudioOutput.h"
#include "engine/media/MixerOutput.h"
#include "engine/media/WavFile.h"

#include <cstring>

namespace {

// The sound as the mixer plays it: float stereo at the output's rate.
AudioMixer::Samples MixerSamples(const WavSound& wav)
{
    const QByteArray converted = ConvertForOutput(wav, AudioOutput::mixFormat());
    // Whole floats only: a converted buffer of 10 bytes gives 2 floats and copies 8 bytes, leaving
    // out the trailing 2.
    auto samples = std::make_shared<std::vector<float>>(static_cast<size_t>(converted.size()) / sizeof(float));
    std::memcpy(samples->data(), converted.constData(), samples->size() * sizeof(float));
    return samples;
}

} // namespace

QtWavePool::QtWavePool(MixerOutput& output, QObject* parent) : QObject(parent), m_output(output)
{
    // The end report's second argument is ignored; shutdown clears this handler so the output no
    // longer calls into the pool.
    m_output.setEndHandler([this](const AudioMixer::End& end, bool) { ended(end); });
}

QtWavePool::~QtWavePool() { shutdown(); }

void QtWavePool::shutdown()
{
    if (m_shutDown)
        return;
    for (int device = 0; device < kDevices; ++device)
        release(device);
    m_output.setEndHandler({});
    m_shutDown = true;
}

void QtWavePool::release(int device)
{
    Device& d = m_devices[device];
    if (d.mode == WaveMode::Closed)
        return;
    m_output.mixer().unload(device);
    m_output.release();
    // The device returns to its defaults but keeps its last play identity; the unload and release
    // undo the load and acquire done in open.
    d = Device{WaveMode::Closed, d.play};
}

QtWavePool::Device* QtWavePool::openDevice(int device)
{
    if (device < 0 || device >= kDevices || m_devices[device].mode == WaveMode::Closed)
        return nullptr;
    return &m_devices[device];
}

WaveOpen QtWavePool::open(int device, const QString& path)
{
    if (m_shutDown || device < 0 || device >= kDevices || !m_output.usable())
        return WaveOpen::DeviceFailed;
    const auto wav = ReadWavFile(path);
    if (!wav)
        return WaveOpen::UnreadableFile;
    // The file is read before the device is released, so a file that cannot be read leaves the
    // sound already on this device in place; if acquire then fails, the device stays closed.
    release(device);
    if (!m_output.acquire())
        return WaveOpen::DeviceFailed;
    m_output.mixer().load(device, MixerSamples(*wav));
    m_devices[device].mode = WaveMode::Stopped;
    return WaveOpen::Opened;
}

bool QtWavePool::play(int device)
{
    Device* d = openDevice(device);
    if (!d)
        return false;
    if (d->mode == WaveMode::Playing)
        return true;
    // A stream that broke down is opened again; where that fails, the sound
    // system has failed.
    if (!m_output.ensureOpen())
        return false;
    // Each play takes a fresh identity: if the last one handed out was 5, this play is 6, and any
    // report still carrying 5 no longer matches.
    d->play = ++m_nextPlay;
    d->mode = WaveMode::Playing;
    m_output.mixer().start(device, d->play);
    return true;
}

bool QtWavePool::stop(int device)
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
        // Reported later from the event loop, not inside the caller's stop; if the device is
        // played again first, deliver finds a newer identity and drops the report.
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
        m_output.mixer().stop(device);
        m_output.mixer().setPlace(device, 0);
        d->mode = WaveMode::Stopped;
        // No report is queued here: play takes a new identity, so the end report of the play that
        // was cut off is ignored.
        return play(device);
    }
    m_output.mixer().setPlace(device, 0);
    return true;
}

bool QtWavePool::close(int device)
{
    if (device < 0 || device >= kDevices)
        return false;
    release(device);
    return true;
}

WaveMode QtWavePool::mode(int device) const
{
    if (device < 0 || device >= kDevices)
        return WaveMode::Closed;
    return m_devices[device].mode;
}

bool QtWavePool::setLooping(int device, bool looping)
{
    if (!openDevice(device))
        return false;
    m_output.mixer().setLooping(device, looping);
    return true;
}

void QtWavePool::setDoneHandler(std::function<void(int)> handler) { m_done = std::move(handler); }

bool QtWavePool::reconnect()
{
    if (m_shutDown)
        return false;
    return m_output.ensureOpen();
}

void QtWavePool::ended(const AudioMixer::End& end)
{
    // A play that was stopped or started again in the meantime is not this
    // report's: its own report is on the way.
    Device* d = openDevice(end.channel);
    if (!d || d->play != end.play || d->mode != WaveMode::Playing)
        return;
    // A looping channel passed its end and plays on: the handler is told while the mode stays
    // Playing.
    if (end.pass) {
        if (m_done)
            m_done(end.channel);
        return;
    }
    d->mode = WaveMode::Stopped;
    deliver(end.channel, end.play);
}

void QtWavePool::deliver(int device, quint64 play)
{
    const Device& d = m_devices[device];
    if (d.play != play || d.mode != WaveMode::Stopped)
        return;
    if (m_done)
        m_done(device);
}
