#pragma once
// The game's one audio output: a single stream to the sound server that opens
// when the first sound or tune needs it and then stays open, fed silence while
// nothing plays, until a while after the last one let go of it (a game's end).
// A real output suspends while no stream plays, and Bluetooth or HDMI outputs
// take hundreds of milliseconds to wake up: one stream that always runs is
// what makes a short hover sound heard at all.
//
// The stream lives in a thread of its own, which tops the server's buffer up
// with freshly mixed frames on a short timer of its own (Qt's sink, written
// to, does not say when the server wants more); the main thread only sends
// commands to the mixer and hears of each channel's end.
//
// The main thread asks the stream's thread to open or close the stream and
// waits for its answer, but never longer than kAnswerMilliseconds: Qt 6.4's
// PulseAudio sink can hang that thread for good. When the server goes away
// between the sink's bytesFree() and write(), write() returns without
// releasing the sound library's lock (fixed in Qt 6.5.2), and the next
// teardown of Qt's connection, which runs on this thread, then waits for the
// library's thread, which waits for that lock. An output whose thread does not
// answer in time counts as lost: nothing waits for that thread again, and the
// game plays on without sound.
#include "engine/media/MixerOutput.h"

#include <QAudioFormat>
#include <QObject>
#include <QTimer>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QSocketNotifier;
class QThread;
class OutputStream;

class AudioOutput : public QObject, public MixerOutput {
    Q_OBJECT
public:
    static constexpr int kSampleRate = 44100;
    // What the server holds ahead of the listener: how late a new sound is
    // heard, and how long the stream's path may be held up before a gap. At
    // 120 ms a hover is heard 80-110 ms after it is asked for, and the
    // stream's share (80 ms; the sink renders the rest ahead) bridges a sound
    // server kept from running that long. At 160 ms a hover came 140-175 ms
    // late: more than a pointer's sound may lag.
    static constexpr int kBufferMilliseconds = 120;
    // How long the main thread waits for the stream's thread to answer: far
    // beyond a slow machine's few hundred milliseconds to open a stream, and
    // short enough that a pupil sees no hang but a pause.
    static constexpr int kAnswerMilliseconds = 3000;

    explicit AudioOutput(QObject* parent = nullptr);
    ~AudioOutput() override;

    AudioMixer& mixer() override { return m_mixer; }
    // The format of the mixer's samples: 32-bit float stereo at kSampleRate.
    static QAudioFormat mixFormat();

    bool usable() const override;
    bool acquire() override;
    // The last user lets the stream go after a short while, so that one tune
    // or game following another keeps it.
    void release() override;
    // Opens nothing while the output has no user.
    bool ensureOpen() override;
    void setEndHandler(EndHandler handler) override;

    // Frames handed to the stream since the output was made.
    qint64 framesMixed() const { return m_framesMixed; }
    // Whether the stream's thread failed to answer in time: the output then
    // stays off for the rest of the run.
    bool lost() const { return m_lost; }

    // Closes the stream and ends its thread for good.
    void shutdown();

    // For tests: called on the stream's thread as it opens or closes the
    // stream. A test makes it block, standing for a sound library that never
    // returns. It must outlive the output's thread.
    using HangPoint = std::function<void()>;
    void setHangPointForTests(HangPoint* hang) { m_hang = hang; }

private:
    // Runs `task` on the stream's thread and returns its answer; none, and
    // the output lost, when the thread did not answer in time.
    template <typename Task>
    auto askStream(Task task) -> std::optional<decltype(task())>;
    bool startThread();
    bool openStream();
    void closeStream();
    void lose();
    // From the stream's thread.
    void handOver(qint64 frames, const std::vector<AudioMixer::End>& ended);
    bool queueEnd(const AudioMixer::End& end);
    void brokeDown();
    void wakeMainThread();
    // On the main thread.
    void takeEnds();
    std::vector<AudioMixer::End> drainEnds();
    void tellEnded(const std::vector<AudioMixer::End>& ended, bool failed);

    friend class OutputStream;

    AudioMixer m_mixer;
    EndHandler m_onEnd;
    QThread* m_thread = nullptr;
    OutputStream* m_stream = nullptr; // lives in m_thread
    QTimer m_release;
    int m_users = 0;
    bool m_shutDown = false;
    bool m_lost = false;
    std::atomic<bool> m_running{false};
    std::atomic<qint64> m_framesMixed{0};
    std::atomic<HangPoint*> m_hang{nullptr};
    // Set by the stream's thread while the sound server is gone: opening a
    // stream then fails at once, without asking that thread.
    std::atomic<bool> m_waitingForServer{false};
    std::atomic<bool> m_quitting{false};

    // The ends on their way from the stream's thread to the main thread: a
    // ring that one thread fills and the other empties, and an eventfd that
    // wakes the main thread. The real-time thread thus never waits for a lock
    // that the main thread might hold while it is kept from running, and
    // neither allocates nor posts events. A final end that finds the ring
    // full (a main thread held up for seconds) waits in its channel's slot;
    // a loop's pass that finds it full is left out, its next one told.
    static constexpr size_t kEndsInFlight = 256;
    std::array<AudioMixer::End, kEndsInFlight> m_ends;
    std::atomic<size_t> m_endsWritten{0};
    std::atomic<size_t> m_endsRead{0};
    std::array<std::atomic<quint64>, AudioMixer::kChannels> m_lateEnds{}; // the play, 0 for none
    std::atomic<bool> m_brokeDown{false};
    int m_wake = -1;
    QSocketNotifier* m_wakeNotifier = nullptr;
};
