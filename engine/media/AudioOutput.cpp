#include "engine/media/AudioOutput.h"

#include "engine/media/CallWithin.h"
#include "engine/media/SoundServerProbe.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <QSocketNotifier>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr qint64 kBufferUs = AudioOutput::kBufferMilliseconds * 1000;
// How often the stream's thread tops that buffer up.
constexpr int kFeedMilliseconds = 10;
// A stream let go by its last user stays this long, in case another comes.
constexpr int kReleaseMilliseconds = 1000;
// The most the stream's thread mixes at one read.
constexpr qint64 kMaxFramesPerRead = 8192;
constexpr std::chrono::milliseconds kAnswerBound{AudioOutput::kAnswerMilliseconds};
// How often the stream's thread asks whether a lost sound server is back.
constexpr int kServerLookMilliseconds = 250;
// Qt's back end tries to connect again 3 s after it lost the server, on a
// coarse timer that may fire up to 5 % late: by this time that try is due.
constexpr int kQtReconnectDueMilliseconds = 3500;

// Below the sound server's own real-time priority (PulseAudio's is 5): the
// server must be able to take what this thread hands it.
constexpr int kRealtimePriority = 4;
// The share of the processor asked for where real-time is refused.
constexpr int kNiceness = -11;

// The stream's thread must run within a few milliseconds of the sink asking
// for more, however busy the machine is: it asks for a real-time priority, and
// failing that for a larger share of the processor. Where the system's limits
// allow neither (an ordinary user without a real-time or nice allowance), the
// thread runs as any other and only the server's buffer bridges a busy moment.
void RaiseThisThreadForAudio()
{
    sched_param param{};
    param.sched_priority = std::min(kRealtimePriority, sched_get_priority_max(SCHED_FIFO));
    if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0)
        return;
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kNiceness);
}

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

// The stream, in the output's own thread: a short timer tops the sink's
// buffer up with freshly mixed frames whenever there is room. Each top-up
// fills all the room there is, so a moment in which the thread could not run
// is made good at its next turn; a sink that pulled one period per tick of
// its own would never catch up again and run dry on a busy machine.
//
// Qt's PulseAudio back end keeps its one connection to the server on the
// thread of the first sink that started, this one; its sinks and that
// connection must share a thread (a sink lets go of its stream when told of a
// loss, before the connection frees what the stream uses). So its teardown
// and its attempt to connect again, three seconds after a loss, run here.
// Qt makes that attempt once only: made while no server runs, it fails at
// once and sound would never come back in this run. The thread therefore
// holds Qt's attempt back, by not running its events, until a server answers.
// It can do so only when its own stream tells it of the loss: a server lost
// while no stream is open (between games) is tried again by Qt alone, once,
// and Qt offers no way to ask it again, so sound then stays off for the run.
class OutputStream : public QObject {
public:
    explicit OutputStream(AudioOutput& owner) : m_owner(owner)
    {
        m_feed.setTimerType(Qt::PreciseTimer);
        m_feed.setInterval(kFeedMilliseconds);
        QObject::connect(&m_feed, &QTimer::timeout, this, [this] { feed(); });
    }

    bool start(const QAudioDevice& device, const QAudioFormat& format)
    {
        const Command command(*this);
        stop();
        m_format = format;
        m_sink = std::make_unique<QAudioSink>(device, format);
        m_sink->setBufferSize(format.bytesForDuration(kBufferUs));
        QObject::connect(m_sink.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::StoppedState && !m_stopping && m_sink && broken(*m_sink))
                brokeDown();
        });
        m_pending.clear();
        // Room for more than a whole buffer: feeding it, the real-time thread
        // allocates nothing.
        m_pending.reserve(format.bytesForDuration(2 * kBufferUs));
        m_mix.reserve(static_cast<size_t>(kMaxFramesPerRead * AudioMixer::kOutputChannels));
        m_ended.reserve(AudioMixer::kChannels);
        m_into = m_sink->start();
        if (!m_into || broken(*m_sink) || m_sink->state() == QAudio::StoppedState) {
            stop();
            return false;
        }
        feed();
        m_feed.start();
        return true;
    }

    void stop()
    {
        const Command command(*this);
        waitAtTheTestsHangPoint();
        m_feed.stop();
        m_into = nullptr;
        if (!m_sink)
            return;
        m_stopping = true;
        m_sink->stop();
        m_sink.reset();
        m_stopping = false;
    }

    void waitAtTheTestsHangPoint()
    {
        if (AudioOutput::HangPoint* hang = m_owner.m_hang)
            (*hang)();
    }

private:
    void feed()
    {
        const int bytesPerFrame = m_format.bytesPerFrame();
        if (!m_sink || !m_into || bytesPerFrame <= 0)
            return;
        qint64 room = m_sink->bytesFree();
        while (room > 0) {
            if (m_pending.isEmpty() && !mixInto(m_pending, std::min(room / bytesPerFrame, kMaxFramesPerRead)))
                break;
            const qint64 written = m_into->write(m_pending);
            if (written <= 0)
                break;
            m_pending.remove(0, written);
            room -= written;
        }
    }

    // The next stretch, in the stream's format; false when none is due.
    bool mixInto(QByteArray& bytes, qint64 frames)
    {
        if (frames <= 0)
            return false;
        m_mix.resize(static_cast<size_t>(frames * AudioMixer::kOutputChannels));
        m_ended.clear();
        frames = m_owner.m_mixer.mix(m_mix.data(), frames, m_ended);
        bytes.resize(frames * m_format.bytesPerFrame());
        writeSamples(bytes.data(), frames * AudioMixer::kOutputChannels);
        m_owner.handOver(frames, m_ended);
        return frames > 0;
    }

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

    // A command from the main thread, while it runs. Qt's sink runs the
    // thread's events from its destructor: a hold started from there would
    // keep the command, and the main thread, waiting.
    class Command {
    public:
        explicit Command(OutputStream& stream) : m_stream(stream) { ++m_stream.m_commands; }
        ~Command()
        {
            if (--m_stream.m_commands == 0)
                m_stream.startHoldIfDue();
        }

    private:
        OutputStream& m_stream;
    };

    // Qt deletes the device it gave us with its stream: nothing more is
    // written until the stream is opened again.
    void brokeDown()
    {
        m_feed.stop();
        m_into = nullptr;
        // Before the main thread hears of it, so that it does not ask this
        // thread for a stream while it holds Qt's attempt back.
        m_owner.m_waitingForServer = true;
        m_owner.brokeDown();
        if (!m_holding) {
            m_holding = true;
            m_holdDue = true;
            m_lostAt.start();
        }
        if (m_commands == 0)
            startHoldIfDue();
    }

    void startHoldIfDue()
    {
        if (!m_holdDue)
            return;
        m_holdDue = false;
        // After Qt has run its own handling of the loss, which is what told
        // us of it.
        QMetaObject::invokeMethod(this, [this] { holdUntilServerAnswers(); }, Qt::QueuedConnection);
    }

    void holdUntilServerAnswers()
    {
        while (!m_owner.m_quitting && !(m_lostAt.hasExpired(kQtReconnectDueMilliseconds) && SoundServerAnswers()))
            QThread::msleep(kServerLookMilliseconds);
        // Qt's attempt is overdue by now and its timer fires before this one,
        // which is due later: only once it has run may the main thread open a
        // stream again.
        QTimer::singleShot(1, Qt::PreciseTimer, this, [this] {
            m_holding = false;
            m_owner.m_waitingForServer = false;
        });
    }

    AudioOutput& m_owner;
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice* m_into = nullptr; // the sink's own, while it runs
    QAudioFormat m_format;
    QTimer m_feed{this}; // a child, so that it moves to the stream's thread with it
    QByteArray m_pending; // mixed, not yet taken by the sink
    std::vector<float> m_mix;
    std::vector<AudioMixer::End> m_ended; // kept, so that mixing allocates nothing
    bool m_stopping = false;
    int m_commands = 0;
    bool m_holding = false; // from a loss until the main thread may open a stream again
    bool m_holdDue = false;
    QElapsedTimer m_lostAt;
};

AudioOutput::AudioOutput(QObject* parent) : QObject(parent)
{
    m_wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_wakeNotifier = new QSocketNotifier(m_wake, QSocketNotifier::Read, this);
    connect(m_wakeNotifier, &QSocketNotifier::activated, this, &AudioOutput::takeEnds);
    m_release.setSingleShot(true);
    m_release.setInterval(kReleaseMilliseconds);
    connect(&m_release, &QTimer::timeout, this, &AudioOutput::closeStream);
}

AudioOutput::~AudioOutput()
{
    shutdown();
    delete m_wakeNotifier;
    ::close(m_wake);
}

QAudioFormat AudioOutput::mixFormat() { return stereoAt(QAudioFormat::Float); }

bool AudioOutput::usable() const
{
    if (m_shutDown || m_lost)
        return false;
    const QAudioDevice output = defaultOutput();
    return !output.isNull() && streamFormat(output).isValid();
}

template <typename Task>
auto AudioOutput::askStream(Task task) -> std::optional<decltype(task())>
{
    auto answer = CallWithin(m_stream, kAnswerBound, std::move(task));
    if (!answer)
        lose();
    return answer;
}

bool AudioOutput::startThread()
{
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("Audio output"));
    m_stream = new OutputStream(*this);
    m_stream->moveToThread(m_thread);
    // The stream goes with its thread, on that thread, so that its timer and
    // Qt's sink are stopped where they run. Not through an event: the
    // output is also shut down while the application object goes, when
    // threads no longer get their events.
    OutputStream* stream = m_stream;
    connect(m_thread, &QThread::finished, [stream] {
        stream->stop();
        delete stream;
    });
    m_thread->start();
    return askStream([] {
               RaiseThisThreadForAudio();
               return true;
           })
        .has_value();
}

bool AudioOutput::openStream()
{
    if (m_lost || m_waitingForServer)
        return false;
    const QAudioDevice output = defaultOutput();
    const QAudioFormat format = output.isNull() ? QAudioFormat() : streamFormat(output);
    if (!format.isValid())
        return false;
    if (!m_thread && !startThread())
        return false;
    OutputStream* stream = m_stream;
    m_running = askStream([stream, output, format] { return stream->start(output, format); }).value_or(false);
    return m_running;
}

void AudioOutput::closeStream()
{
    if (!m_stream || m_lost)
        return;
    m_running = false;
    OutputStream* stream = m_stream;
    askStream([stream] {
        stream->stop();
        return true;
    });
}


void AudioOutput::lose()
{
    // The thread and the stream are left to themselves, never deleted:
    // should the thread ever run again, it still finds them.
    m_lost = true;
    m_running = false;
    qWarning("The audio output's thread did not answer within %d ms; the game plays on without sound.",
             kAnswerMilliseconds);
    QMetaObject::invokeMethod(this, [this] { tellEnded(m_mixer.stopAll(), true); }, Qt::QueuedConnection);
}

bool AudioOutput::ensureOpen()
{
    if (m_shutDown || m_lost)
        return false;
    if (m_users == 0)
        return usable();
    return m_running || openStream();
}

bool AudioOutput::acquire()
{
    if (m_shutDown || !(m_running || openStream()))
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

void AudioOutput::handOver(qint64 frames, const std::vector<AudioMixer::End>& ended)
{
    m_framesMixed += frames;
    if (ended.empty())
        return;
    const AudioMixer::End* last = nullptr;
    for (const AudioMixer::End& end : ended) {
        // A short loop passes its end many times in one stretch: once is
        // enough to tell.
        if (end.pass && last && last->channel == end.channel && last->play == end.play)
            continue;
        if (queueEnd(end))
            last = &end;
    }
    wakeMainThread();
}

bool AudioOutput::queueEnd(const AudioMixer::End& end)
{
    const size_t written = m_endsWritten.load(std::memory_order_relaxed);
    if (written - m_endsRead.load(std::memory_order_acquire) < kEndsInFlight) {
        m_ends[written % kEndsInFlight] = end;
        m_endsWritten.store(written + 1, std::memory_order_release);
        return true;
    }
    if (!end.pass && end.channel >= 0 && end.channel < AudioMixer::kChannels)
        m_lateEnds[static_cast<size_t>(end.channel)].store(end.play, std::memory_order_release);
    return false;
}

void AudioOutput::brokeDown()
{
    m_running = false;
    m_brokeDown = true;
    wakeMainThread();
}

void AudioOutput::wakeMainThread()
{
    const uint64_t one = 1;
    if (::write(m_wake, &one, sizeof one) < 0) {
        // A counter that is full already wakes the main thread all the same.
    }
}

std::vector<AudioMixer::End> AudioOutput::drainEnds()
{
    std::vector<AudioMixer::End> ended;
    size_t read = m_endsRead.load(std::memory_order_relaxed);
    const size_t written = m_endsWritten.load(std::memory_order_acquire);
    for (; read != written; ++read)
        ended.push_back(m_ends[read % kEndsInFlight]);
    m_endsRead.store(read, std::memory_order_release);
    for (int channel = 0; channel < AudioMixer::kChannels; ++channel) {
        if (const quint64 play = m_lateEnds[static_cast<size_t>(channel)].exchange(0, std::memory_order_acquire))
            ended.push_back(AudioMixer::End{channel, play, false});
    }
    return ended;
}

void AudioOutput::takeEnds()
{
    // Read, or the notifier would call again at once for ever.
    uint64_t count = 0;
    if (::read(m_wake, &count, sizeof count) < 0) {
        // Nothing to read: another wake-up took these ends already.
    }
    tellEnded(drainEnds(), false);
    if (m_brokeDown.exchange(false))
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
    m_quitting = true;
    m_users = 0;
    if (!m_thread || m_lost)
        return;
    m_running = false;
    m_thread->quit();
    if (!m_thread->wait(QDeadlineTimer(kAnswerMilliseconds))) {
        lose();
        return;
    }
    delete m_thread;
    m_stream = nullptr;
    m_thread = nullptr;
}
