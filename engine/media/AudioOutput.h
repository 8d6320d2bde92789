#pragma once
// The game's one audio output: a single stream to the sound server that opens
// when the first sound or tune needs it and then stays open, fed silence while
// nothing plays, until a while after the last one let go of it (a game's end).
// A real output suspends while no stream plays, and Bluetooth or HDMI outputs
// take hundreds of milliseconds to wake up: one stream that always runs is
// what makes a short hover sound heard at all.
//
// The stream belongs to the game's own sound-server client (PulseClient),
// whose thread mixes what the server asks for. This side, on the main thread,
// counts the users, sends commands to the mixer and hears of each channel's
// end and of a lost server through an eventfd that the client's thread
// writes. Nothing here ever waits for the server or for that thread.
#include "engine/media/EndQueue.h"
#include "engine/media/MixerOutput.h"
#include "engine/media/PulseClient.h"

#include <QObject>
#include <QTimer>
#include <vector>

class QSocketNotifier;

class AudioOutput : public QObject, public MixerOutput {
    Q_OBJECT
public:
    static constexpr int kSampleRate = PulseClient::kSampleRate;
    // What the server holds ahead of the listener: how late a new sound is
    // heard, and how long the client's thread or the server may be kept from
    // running before the sound breaks off.
    static constexpr int kBufferMilliseconds = 100;

    explicit AudioOutput(QObject* parent = nullptr);
    ~AudioOutput() override;

    AudioMixer& mixer() override { return m_mixer; }
    bool usable() const override;
    bool acquire() override;
    // The last user lets the stream go after a short while, so that one tune
    // or game following another keeps it.
    void release() override;
    bool ensureOpen() override;
    void setEndHandler(EndHandler handler) override;
    void setLossHandler(LossHandler handler) override;

    // What the sound server last reported.
    PulseClient::State state() const { return m_client.state(); }

    // Closes the stream and ends the client's thread for good.
    void shutdown();

private:
    // On the client's thread.
    void fill(float* out, qint64 frames);
    void wakeMainThread();
    // On the main thread.
    void takeReports();
    void tellLoss();
    void tellEnded(const std::vector<AudioMixer::End>& ended, bool failed);

    AudioMixer m_mixer;
    EndQueue m_ends;
    std::vector<AudioMixer::End> m_ended; // the client's thread: kept, so that mixing allocates nothing
    PulseClient m_client;

    // The main thread's.
    EndHandler m_onEnd;
    LossHandler m_onLoss;
    QTimer m_release;
    int m_users = 0;
    bool m_shutDown = false;
    unsigned m_lossesSeen = 0;
    int m_wake = -1;
    QSocketNotifier* m_wakeNotifier = nullptr;
};
