#pragma once
// The real music device: FluidSynth plays a MIDI tune with the General MIDI
// soundfont, rendered into the game's mixer on top of the digital sounds. The
// tune's timing is driven by the rendering itself, so FluidSynth starts no
// threads of its own; all of its state is touched under one lock, since the
// output's thread renders while the game sends commands.
//
// Loading the soundfont takes a good part of a second: it is loaded on a
// thread of its own as soon as the device is made, and the synthesizer joins
// the device under the lock only once whole, so that neither the sounds
// already playing nor the game wait for it.
//
// The device holds the audio output from the first tune it plays until it is
// closed; between tunes the output plays on with silence.
#include "engine/base/SoundDevices.h"

#include <QObject>
#include <QString>
#include <future>
#include <mutex>
#include <vector>

class MixerOutput;

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

class FluidMusicDevice : public QObject, public IMusicDevice {
    Q_OBJECT
public:
    FluidMusicDevice(MixerOutput& output, QString soundFont, QObject* parent = nullptr);
    ~FluidMusicDevice() override;

    bool available() override;
    bool open(const QString& path) override;
    Start play() override;
    void stop() override;
    void close() override;

    // Releases the synthesizer and the output for good; nothing plays after it.
    void shutdown();

private:
    struct Synth {
        _fluid_hashtable_t* settings = nullptr;
        _fluid_synth_t* synth = nullptr;
    };
    static Synth LoadSynth(const QString& soundFont);
    static void DeleteSynth(Synth& synth);

    bool ensureSynth();
    void releaseSynth();
    bool holdOutput();
    void letGoOfOutput();
    void render(float* out, qint64 frames);
    void endTuneLocked();

    MixerOutput& m_output;
    QString m_soundFont;
    std::mutex m_lock;
    _fluid_hashtable_t* m_settings = nullptr;
    _fluid_synth_t* m_synth = nullptr;
    _fluid_player_t* m_player = nullptr;
    std::future<Synth> m_loading; // the synthesizer being made aside
    bool m_synthFailed = false;
    bool m_shutDown = false;
    bool m_holdsOutput = false;
    std::vector<float> m_rendered; // the output's thread only
    qint64 m_quietFrames = 0; // since the synthesizer last sounded a voice
    bool m_tune = false;      // a tune was played and not stopped since
};
