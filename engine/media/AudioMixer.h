#pragma once
// The game's mixer: every wave device of the sound pool is one channel here,
// and the music is added on top. The audio output pulls the mixed frames from
// it in its own thread while the game sends commands from the main thread, so
// every channel is touched under one lock.
//
// A channel's end is counted in frames: a play has ended when the mixer has
// handed the channel's last frame to the output. A looping channel goes back
// to its start within the same stretch instead, so that a busy main thread
// never leaves a gap at the seam; each such pass is still reported. A stretch
// stops right after any other channel's last frame.
#include <QtGlobal>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class AudioMixer {
public:
    static constexpr int kChannels = 21;
    static constexpr int kOutputChannels = 2;

    // Interleaved stereo frames at the output's rate, full scale -1 to 1.
    using Samples = std::shared_ptr<const std::vector<float>>;

    struct End {
        int channel = -1;
        quint64 play = 0;  // the play that ended
        bool pass = false; // only a pass: the looping channel plays on from its start
    };

    // Loads a sound into a channel, stopped at its start.
    void load(int channel, Samples samples);
    void unload(int channel);
    // Plays on from the channel's place; `play` names this play in its end.
    void start(int channel, quint64 play);
    void stop(int channel);
    // A looping channel starts again at its end until this is taken back;
    // taken back, it plays to the end of its current pass.
    void setLooping(int channel, bool looping);
    void setPlace(int channel, qint64 frame);
    qint64 place(int channel) const;
    bool playing(int channel) const;

    // Adds the music's next frames into `out` (interleaved stereo); called
    // outside the channels' lock, from the output's thread. Setting another
    // source waits for a render already running, so that the old one may be
    // destroyed as soon as this returns.
    using MusicSource = std::function<void(float* out, qint64 frames)>;
    void setMusic(MusicSource music);

    // Mixes the next frames into `out`, at most `frames` of them, and returns
    // how many it mixed: fewer when a channel ends before that. Each channel
    // that handed over its last frame is stopped and listed in `ended`.
    qint64 mix(float* out, qint64 frames, std::vector<End>& ended);
    // Every playing channel stops at once (the output broke down); their
    // plays are listed as ended.
    std::vector<End> stopAll();

private:
    struct Channel {
        Samples samples;
        qint64 place = 0; // in frames
        bool playing = false;
        bool looping = false;
        quint64 play = 0;
        qint64 frames() const { return samples ? static_cast<qint64>(samples->size()) / kOutputChannels : 0; }
    };

    Channel* channel(int index);
    const Channel* channel(int index) const;
    qint64 framesToNextEnd(qint64 frames) const;
    static void mixChannel(int index, Channel& c, float* out, qint64 frames, std::vector<End>& ended);

    mutable std::mutex m_lock;
    Channel m_channels[kChannels];
    std::mutex m_musicLock; // held while the music renders
    MusicSource m_music;
};
