#pragma once
// The real music device: FluidSynth plays a MIDI tune with the General MIDI
// soundfont and renders it into a Qt audio sink. The tune's timing is driven by
// the rendering itself, so FluidSynth starts no threads of its own; all of its
// state is touched under one lock, whichever thread the sink reads from.
#include "engine/media/SoundDevices.h"

#include <QObject>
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

private:
    bool ensureSynth();
    void releaseSynth();
    bool ensureSink();
    void stopLocked();
    void onSinkState(int state);

    QString m_soundFont;
    std::mutex m_lock;
    _fluid_hashtable_t* m_settings = nullptr;
    _fluid_synth_t* m_synth = nullptr;
    _fluid_player_t* m_player = nullptr;
    bool m_synthFailed = false;
    bool m_shutDown = false;
    std::unique_ptr<SynthSource> m_source;
    std::unique_ptr<QAudioSink> m_sink;
};
