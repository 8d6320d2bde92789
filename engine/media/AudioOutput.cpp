#include "engine/media/AudioOutput.h"

#include <QSocketNotifier>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// A stream let go by its last user stays this long, in case another comes.
constexpr int kReleaseMilliseconds = 1000;

} // namespace

AudioOutput::AudioOutput(QObject* parent)
    : QObject(parent)
    , m_client({[this](float* out, qint64 frames) { fill(out, frames); }, [this] { wakeMainThread(); }},
               kBufferMilliseconds)
{
    // Room for the passes of many short loops in one request.
    m_ended.reserve(1024);
    m_wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_wakeNotifier = new QSocketNotifier(m_wake, QSocketNotifier::Read, this);
    connect(m_wakeNotifier, &QSocketNotifier::activated, this, &AudioOutput::takeReports);
    m_release.setSingleShot(true);
    m_release.setInterval(kReleaseMilliseconds);
    connect(&m_release, &QTimer::timeout, this, [this] { m_client.setStreamWanted(false); });
    // The server is looked for at once, so that it has answered by the time
    // the first sound plays.
    m_client.start();
}

AudioOutput::~AudioOutput()
{
    shutdown();
    delete m_wakeNotifier;
    ::close(m_wake);
}

bool AudioOutput::usable() const { return !m_shutDown && state() != PulseClient::State::Gone; }

bool AudioOutput::ensureOpen() { return usable(); }

bool AudioOutput::acquire()
{
    if (m_shutDown)
        return false;
    m_release.stop();
    if (m_users++ == 0) {
        m_client.setStreamWanted(true);
        // A server lost while nobody used the output is told to the first
        // user, after the command that made it one.
        if (state() == PulseClient::State::Gone) {
            QMetaObject::invokeMethod(this, [this] {
                if (m_users > 0 && state() == PulseClient::State::Gone)
                    tellLoss();
            }, Qt::QueuedConnection);
        }
    }
    return true;
}

void AudioOutput::release()
{
    if (m_users > 0 && --m_users == 0 && !m_shutDown)
        m_release.start();
}

void AudioOutput::setEndHandler(EndHandler handler) { m_onEnd = std::move(handler); }

void AudioOutput::setLossHandler(LossHandler handler) { m_onLoss = std::move(handler); }

void AudioOutput::fill(float* out, qint64 frames)
{
    m_ended.clear();
    // The mixer stops each stretch at a channel's end, so that the end is
    // counted exactly; the server's request is filled stretch by stretch.
    for (qint64 done = 0; done < frames;)
        done += m_mixer.mix(out + done * AudioMixer::kOutputChannels, frames - done, m_ended);
    if (m_ends.push(m_ended))
        wakeMainThread();
}

void AudioOutput::wakeMainThread()
{
    const uint64_t one = 1;
    if (::write(m_wake, &one, sizeof one) < 0) {
        // A counter that is full wakes the main thread all the same.
    }
}

void AudioOutput::takeReports()
{
    // Read, or the notifier would call again at once for ever.
    uint64_t count = 0;
    if (::read(m_wake, &count, sizeof count) < 0) {
        // Nothing to read: another wake-up took these reports already.
    }
    const unsigned losses = m_client.losses();
    if (losses != m_lossesSeen) {
        m_lossesSeen = losses;
        if (m_users > 0)
            tellLoss();
    }
    tellEnded(m_ends.drain(), false);
}

void AudioOutput::tellLoss()
{
    if (m_onLoss)
        m_onLoss();
    tellEnded(m_mixer.stopAll(), true);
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
    m_client.stop();
}
