#include "engine/media/PulseClient.h"

#include <algorithm>
#include <cmath>
#include <pthread.h>
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t kFrameBytes = PulseClient::kChannels * sizeof(int16_t);
// The most mixed at once; the server asks for far less.
constexpr size_t kMaxChunkFrames = 8192;
// A lost server is tried again after this long, doubling up to the longest:
// a server that comes back is found within a second, and a machine without
// one is asked a few times a second at most.
constexpr int kFirstRetryMilliseconds = 100;
constexpr int kLongestRetryMilliseconds = 1000;

// Below the sound server's own real-time priority (PulseAudio's is 5): the
// server must be able to take what this thread hands it.
constexpr int kRealtimePriority = 4;
// The share of the processor asked for where real-time is refused.
constexpr int kNiceness = -11;

// The loop's thread must run within a few milliseconds of the server asking
// for more, however busy the machine is: it asks for a real-time priority,
// and failing that for a larger share of the processor. Where the system's
// limits allow neither, only the server's buffer bridges a busy moment.
void RaiseThisThreadForAudio()
{
    sched_param param{};
    param.sched_priority = std::min(kRealtimePriority, sched_get_priority_max(SCHED_FIFO));
    if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0)
        return;
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kNiceness);
}

bool Ended(pa_context_state_t state) { return state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED; }
bool Ended(pa_stream_state_t state) { return state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED; }

void ToInt16(const float* from, int16_t* to, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        to[i] = static_cast<int16_t>(std::lrint(std::clamp(from[i], -1.0f, 1.0f) * 32767.0f));
}

} // namespace

PulseClient::PulseClient(Callbacks callbacks, int bufferMilliseconds)
    : m_callbacks(std::move(callbacks)), m_bufferMilliseconds(bufferMilliseconds), m_mix(kMaxChunkFrames * kChannels)
{
}

PulseClient::~PulseClient() { stop(); }

bool PulseClient::start()
{
    if (m_started)
        return m_loop != nullptr;
    m_started = true;
    m_commands = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_loop = m_commands >= 0 ? pa_threaded_mainloop_new() : nullptr;
    if (!m_loop) {
        report(State::Gone);
        return false;
    }
    m_api = pa_threaded_mainloop_get_api(m_loop);
    // Made before the thread runs, so without its lock.
    m_commandEvent = m_api->io_new(m_api, m_commands, PA_IO_EVENT_INPUT, &PulseClient::OnCommand, this);
    pa_threaded_mainloop_set_name(m_loop, "Audio output");
    // The loop's first turn raises its thread and reaches for a server.
    const uint64_t one = 1;
    if (::write(m_commands, &one, sizeof one) < 0 || pa_threaded_mainloop_start(m_loop) < 0) {
        stop();
        report(State::Gone);
        return false;
    }
    return true;
}

void PulseClient::stop()
{
    if (m_loop) {
        pa_threaded_mainloop_stop(m_loop);
        // The thread has ended: what it owned is this thread's now.
        endStream();
        endContext();
        if (m_retry)
            m_api->time_free(m_retry);
        if (m_commandEvent)
            m_api->io_free(m_commandEvent);
        m_retry = nullptr;
        m_commandEvent = nullptr;
        pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
    }
    if (m_commands >= 0)
        ::close(m_commands);
    m_commands = -1;
}

void PulseClient::setStreamWanted(bool wanted)
{
    m_wanted.store(wanted, std::memory_order_release);
    const uint64_t one = 1;
    if (m_commands >= 0 && ::write(m_commands, &one, sizeof one) < 0) {
        // A counter that is full wakes the loop all the same.
    }
}

void PulseClient::OnCommand(pa_mainloop_api*, pa_io_event*, int, pa_io_event_flags_t, void* self)
{
    static_cast<PulseClient*>(self)->takeCommands();
}

void PulseClient::takeCommands()
{
    uint64_t count = 0;
    if (::read(m_commands, &count, sizeof count) < 0) {
        // Nothing to read: an earlier turn took it.
    }
    if (!m_raised) {
        RaiseThisThreadForAudio();
        m_raised = true;
    }
    if (!m_context && !m_retry)
        connect();
    makeOrEndStream();
}

void PulseClient::connect()
{
    m_context = pa_context_new(m_api, "Brimhollow");
    if (!m_context) {
        lose();
        return;
    }
    pa_context_set_state_callback(m_context, &PulseClient::OnContextState, this);
    // A game starts no sound server of its own.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        lose();
}

void PulseClient::OnContextState(pa_context*, void* self) { static_cast<PulseClient*>(self)->contextChanged(); }

void PulseClient::contextChanged()
{
    const pa_context_state_t state = pa_context_get_state(m_context);
    if (Ended(state)) {
        lose();
        return;
    }
    if (state != PA_CONTEXT_READY)
        return;
    m_retryMilliseconds = 0;
    report(State::Ready);
    makeOrEndStream();
}

void PulseClient::makeOrEndStream()
{
    const bool wanted = m_wanted.load(std::memory_order_acquire);
    if (wanted && !m_stream && m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY) {
        makeStream();
    } else if (!wanted && m_stream) {
        endStream();
        report(State::Ready);
    }
}

void PulseClient::makeStream()
{
    const pa_sample_spec spec{PA_SAMPLE_S16NE, kSampleRate, kChannels};
    m_stream = pa_stream_new(m_context, "Game", &spec, nullptr);
    if (!m_stream) {
        lose();
        return;
    }
    m_requests = 0;
    pa_stream_set_state_callback(m_stream, &PulseClient::OnStreamState, this);
    pa_stream_set_write_callback(m_stream, &PulseClient::OnWrite, this);
    // How far ahead the server holds the stream: the whole of the latency a
    // new sound has, and all that bridges a moment in which this thread or
    // the server cannot run. The server sets its output's latency to match.
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.tlength = static_cast<uint32_t>(pa_usec_to_bytes(pa_usec_t(m_bufferMilliseconds) * 1000, &spec));
    attr.prebuf = static_cast<uint32_t>(-1);
    attr.minreq = static_cast<uint32_t>(-1);
    attr.fragsize = static_cast<uint32_t>(-1);
    if (pa_stream_connect_playback(m_stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0)
        lose();
}

void PulseClient::OnStreamState(pa_stream*, void* self) { static_cast<PulseClient*>(self)->streamChanged(); }

void PulseClient::streamChanged()
{
    // A stream that fails under a working connection (its output removed, the
    // server refusing it) is a loss all the same: the whole connection is
    // made again, later.
    if (Ended(pa_stream_get_state(m_stream)))
        lose();
}

void PulseClient::OnWrite(pa_stream*, size_t bytes, void* self) { static_cast<PulseClient*>(self)->write(bytes); }

void PulseClient::write(size_t bytes)
{
    // The first request fills the server's buffer; the second comes only
    // once the server plays it.
    if (m_requests < 2 && ++m_requests == 2)
        report(State::Playing);
    while (bytes >= kFrameBytes) {
        void* data = nullptr;
        size_t size = bytes;
        if (pa_stream_begin_write(m_stream, &data, &size) < 0 || !data)
            return;
        const size_t frames = std::min({size, bytes, kMaxChunkFrames * kFrameBytes}) / kFrameBytes;
        if (frames == 0) {
            pa_stream_cancel_write(m_stream);
            return;
        }
        m_callbacks.fill(m_mix.data(), static_cast<qint64>(frames));
        ToInt16(m_mix.data(), static_cast<int16_t*>(data), frames * kChannels);
        if (pa_stream_write(m_stream, data, frames * kFrameBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        bytes -= frames * kFrameBytes;
    }
}

void PulseClient::endStream()
{
    if (!m_stream)
        return;
    pa_stream_set_state_callback(m_stream, nullptr, nullptr);
    pa_stream_set_write_callback(m_stream, nullptr, nullptr);
    pa_stream_disconnect(m_stream);
    pa_stream_unref(m_stream);
    m_stream = nullptr;
}

void PulseClient::endContext()
{
    if (!m_context)
        return;
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
}

void PulseClient::lose()
{
    endStream();
    endContext();
    // A try that fails while the server is gone already is no new loss.
    if (m_state.load(std::memory_order_relaxed) != State::Gone) {
        m_losses.fetch_add(1, std::memory_order_acq_rel);
        report(State::Gone);
    }
    retryLater();
}

void PulseClient::retryLater()
{
    if (m_retry)
        return;
    m_retryMilliseconds = m_retryMilliseconds == 0 ? kFirstRetryMilliseconds
                                                   : std::min(2 * m_retryMilliseconds, kLongestRetryMilliseconds);
    timeval when{};
    pa_gettimeofday(&when);
    pa_timeval_add(&when, pa_usec_t(m_retryMilliseconds) * 1000);
    m_retry = m_api->time_new(m_api, &when, &PulseClient::OnRetry, this);
}

void PulseClient::OnRetry(pa_mainloop_api* api, pa_time_event* event, const struct timeval*, void* self)
{
    auto* client = static_cast<PulseClient*>(self);
    api->time_free(event);
    client->m_retry = nullptr;
    client->connect();
}

void PulseClient::report(State state)
{
    m_state.store(state, std::memory_order_release);
    if (m_callbacks.changed)
        m_callbacks.changed();
}
