#pragma once
// The real music device: FluidSynth plays a MIDI tune with the General MIDI
// soundfont and renders it into a Qt audio sink. The tune's timing is driven by
// the rendering itself, so FluidSynth starts no threads of its own; all of its
// state is touched under one lock, whichever thread the sink reads from.
//
// The sink runs on from one tune to the next and is fed silence while no tune
// plays. Restarting it at every change of tune lost tunes: the late state
// reports of the old stream stopped the new one, and a sink that ran dry waited
// for data that nobody announced. It is let go only a while after the device
// was closed and nothing was opened again (a game's end, sounds turned off).
#include "engine/base/SoundDevices.h"

#include <QObject>
#include <QTimer>
#include <memory>
#include <mutex>

class QAudioSink;
class SynthSource;

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

class FluidMusicDevice : public QObject, public IMusicDevice {
    Q_OBJECT
public:
    explicit FluidMusicDevice(QString soundFont, QObject* parent = nullptr);
    ~FluidMusicDevice() override;

    bool available() override;
    bool open(const QString& path) override;
    bool play() override;
    void stop() override;
    void close() override;

    // Releases the synthesizer and the sink for good; nothing plays after it.
    void shutdown();

    // True from play() until the output has played the tune to its end, or
    // until the tune is stopped or closed.
    bool playing();
    // How much of the tune now playing (or just ended) the output has played,
    // by the output's clock; 0 before its first sound and when none is playing.
    qint64 heardUs();

private:
    bool ensureSynth();
    void releaseSynth();
    bool ensureOutput();
    void releaseOutput();
    qint64 render(char* data, qint64 maxSize);
    void endTuneLocked();
    bool playerThroughLocked() const;
    qint64 heardUsLocked(qint64 processedUs) const;

    QString m_soundFont;
    std::mutex m_lock;
    _fluid_hashtable_t* m_settings = nullptr;
    _fluid_synth_t* m_synth = nullptr;
    _fluid_player_t* m_player = nullptr;
    bool m_synthFailed = false;
    bool m_shutDown = false;
    std::unique_ptr<SynthSource> m_source;
    std::unique_ptr<QAudioSink> m_sink;
    QTimer m_release;

    // Counted in frames handed to the sink since it last started.
    qint64 m_framesOut = 0;
    qint64 m_quietFrames = 0; // since the synthesizer last sounded a voice
    bool m_tune = false;      // a tune was played and not stopped since
    qint64 m_tuneFirst = -1;  // where its first frame went, -1 before that
    qint64 m_tuneEnd = -1;    // where it fell silent after its end, -1 before that
};
