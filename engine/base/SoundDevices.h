#pragma once
// The audio devices behind the sound manager: a pool of wave players, one per
// loaded sound, and one music device for MIDI tunes. The manager keeps all the
// rules (which sound is current, looping, turning sounds off); the devices only
// carry out single commands. The real devices are chosen by default; tests
// install a recording fake with SetSoundBackendForTests.
#include <QString>
#include <functional>

enum class WaveMode { Closed, Stopped, Playing };

// How opening a wave device went. A file that cannot be decoded is that
// file's failure alone; a device that cannot be used is a failure of the
// sound system.
enum class WaveOpen { Opened, UnreadableFile, DeviceFailed };

class IWavePool {
public:
    static constexpr int kDevices = 21;

    virtual ~IWavePool() = default;
    // Each command returns false when the device fails (no sound server, an
    // index outside the pool, a device that is not open). Opening reads the
    // sound whether or not a server answers, so that it plays once one does.
    virtual WaveOpen open(int device, const QString& path) = 0;
    // Plays on from the current position ("stop" does not rewind).
    virtual bool play(int device) = 0;
    virtual bool stop(int device) = 0;
    // Back to the start of the sound.
    virtual bool prev(int device) = 0;
    virtual bool close(int device) = 0;
    virtual WaveMode mode(int device) const = 0;
    // A looping device goes back to its start at its end and plays on without
    // a gap, until this is taken back; taken back, it plays to the end of its
    // current pass. False when the device is not open.
    virtual bool setLooping(int device, bool looping) = 0;
    // Called with the device's index when its sound has ended: at its natural
    // end, or when a playing sound is stopped. A looping device reports each
    // pass the same way while it goes on playing. Always delivered later
    // through the event loop, never from inside one of the commands above. A
    // report belongs to one play: once the device plays again, the reports of
    // the earlier play are not delivered.
    virtual void setDoneHandler(std::function<void(int device)> handler) = 0;
    // Called once when the sound system fails under the devices (the sound
    // server went away), before the ends of the plays it stopped. Delivered
    // through the event loop, like the reports of ends.
    virtual void setFailureHandler(std::function<void()> handler) = 0;
    // After a failure of the sound system: whether the devices can be used
    // again (the output is back). Quiet: shows nothing.
    virtual bool reconnect() = 0;
};

class IMusicDevice {
public:
    virtual ~IMusicDevice() = default;
    // False when the machine can play no music at all (no audio output, no
    // soundfont): then nothing is opened and no tune file is asked for.
    virtual bool available() = 0;
    // False when the tune file cannot be read as a MIDI file.
    virtual bool open(const QString& path) = 0;
    // Plays the open tune once to its end.
    enum class Start { Playing, NothingOpen, OutputFailed };
    virtual Start play() = 0;
    virtual void stop() = 0;
    virtual void close() = 0;
};

class ISoundBackend {
public:
    virtual ~ISoundBackend() = default;
    virtual IWavePool& wavePool() = 0;
    virtual IMusicDevice& musicDevice() = 0;
};

// The devices in use: those installed for tests, or else the real ones
// (the game's own sound-server client for waves, FluidSynth for MIDI, mixed
// into one output), created on first use.
ISoundBackend& SoundBackend();
// nullptr brings back the real devices.
void SetSoundBackendForTests(ISoundBackend* backend);
// Grows by one at every change of the installed devices, so that whoever
// registered a done handler knows to register it again.
unsigned SoundBackendGeneration();
