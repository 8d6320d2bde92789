#pragma once
// The game's client of the sound server, through PulseAudio's asynchronous
// API (PipeWire desktops serve the same API): one threaded main loop, one
// connection (a context) and at most one playback stream.
//
// Everything libpulse touches belongs to the loop's thread. The owner's
// thread never takes the loop's lock and never waits for the server: it says
// whether it wants the stream (an atomic and an eventfd that wakes the loop)
// and reads the last state the loop reported. The loop tells the owner of
// each change through `changed`, called on the loop's thread, which must only
// pass the news on (the output writes an eventfd). It asks the owner for
// sound through `fill`, also on the loop's thread, exactly as much as the
// server asks for, when it asks: nothing polls.
//
// A server that goes away is tried again and again, on a timer of the loop's
// own, for as long as the client lives: sound can come back at any moment of
// the run. A server that is paused or slow only leaves the stream unasked.
#include <QtGlobal>
#include <atomic>
#include <functional>
#include <pulse/mainloop-api.h>
#include <vector>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

class PulseClient {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    enum class State {
        Connecting, // the first try to reach a server has not answered yet
        Ready,      // a server answers; no stream plays
        Playing,    // the stream has been asked for sound since it was made
        Gone,       // no server answers: the client keeps trying
    };

    struct Callbacks {
        // Fills `frames` interleaved stereo frames, full scale -1 to 1.
        std::function<void(float* out, qint64 frames)> fill;
        std::function<void()> changed;
    };

    // `bufferMilliseconds`: how far ahead of the listener the stream is kept.
    PulseClient(Callbacks callbacks, int bufferMilliseconds);
    ~PulseClient();
    PulseClient(const PulseClient&) = delete;
    PulseClient& operator=(const PulseClient&) = delete;

    // Starts the loop's thread and the first try to reach a server; false
    // when libpulse could not even make its loop.
    bool start();
    // Ends the loop's thread; the connection goes with it. Takes no longer
    // than one mix, whatever the server does.
    void stop();

    // Whether a stream should play; the loop makes or ends it as soon as it
    // can. From the owner's thread.
    void setStreamWanted(bool wanted);

    State state() const { return m_state.load(std::memory_order_acquire); }
    // How many times a server that answered, or the first try, was lost.
    unsigned losses() const { return m_losses.load(std::memory_order_acquire); }

private:
    // All on the loop's thread.
    static void OnCommand(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void* self);
    static void OnRetry(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self);
    static void OnContextState(pa_context* context, void* self);
    static void OnStreamState(pa_stream* stream, void* self);
    static void OnWrite(pa_stream* stream, size_t bytes, void* self);

    void takeCommands();
    void connect();
    void contextChanged();
    void streamChanged();
    void makeOrEndStream();
    void makeStream();
    void endStream();
    void endContext();
    void write(size_t bytes);
    void lose();
    void retryLater();
    void report(State state);

    Callbacks m_callbacks;
    const int m_bufferMilliseconds;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_mainloop_api* m_api = nullptr;
    int m_commands = -1; // eventfd: the owner's wishes are waiting
    bool m_started = false;

    // The loop's thread only, once it runs.
    pa_io_event* m_commandEvent = nullptr;
    pa_time_event* m_retry = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    int m_retryMilliseconds = 0;
    bool m_raised = false;
    int m_requests = 0; // since the stream was made
    std::vector<float> m_mix; // made once: mixing allocates nothing

    // Between the threads.
    std::atomic<bool> m_wanted{false};
    std::atomic<State> m_state{State::Connecting};
    std::atomic<unsigned> m_losses{0};
};
