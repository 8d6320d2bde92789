#pragma once
// The game's one audio output: a single stream to the sound server that opens
// when the first sound or tune needs it and then stays open, fed silence while
// nothing plays, until a while after the last one let go of it (a game's end).
// A real output suspends while no stream plays, and Bluetooth or HDMI outputs
// take hundreds of milliseconds to wake up: one stream that always runs is
// what makes a short hover sound heard at all.
//
// The stream lives in a thread of its own, which pulls the mixed frames from
// the mixer; the main thread only sends commands to the mixer and hears of
// each channel's end. Nothing polls.
#include "engine/media/MixerOutput.h"

#include <QAudioFormat>
#include <QObject>
#include <QTimer>
#include <array>
#include <atomic>
#include <functional>
#include <memory>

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
    // Of those, the frames the server reports as played.
    qint64 framesPlayed() const { return m_framesPlayed; }

    // Closes the stream and ends its thread for good.
    void shutdown();

private:
    bool openStream();
    void closeStream();
    // From the stream's thread.
    void handOver(qint64 frames, const std::vector<AudioMixer::End>& ended);
    void takeEnds();
    void brokeDown();
    void tellEnded(const std::vector<AudioMixer::End>& ended, bool failed);

    friend class OutputStream;

    AudioMixer m_mixer;
    EndHandler m_onEnd;
    QThread* m_thread = nullptr;
    OutputStream* m_stream = nullptr; // lives in m_thread
    QTimer m_release;
    int m_users = 0;
    bool m_shutDown = false;
    std::atomic<bool> m_running{false};
    std::atomic<qint64> m_framesMixed{0};

    // The ends on their way from the stream's thread to the main thread: a
    // ring that one thread fills and the other empties, and an eventfd that
    // wakes the main thread. The real-time thread thus never waits for a lock
    // that the main thread might hold while it is kept from running.
    static constexpr size_t kEndsInFlight = 256;
    std::array<AudioMixer::End, kEndsInFlight> m_ends;
    std::atomic<size_t> m_endsWritten{0};
    std::atomic<size_t> m_endsRead{0};
    int m_wake = -1;
    QSocketNotifier* m_wakeNotifier = nullptr;
    std::atomic<qint64> m_framesPlayed{0};
};
