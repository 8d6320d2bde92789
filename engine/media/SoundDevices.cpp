#include "engine/base/SoundDevices.h"

#include "engine/media/AudioOutput.h"
#include "engine/media/FluidMusicDevice.h"
#include "engine/media/WavePool.h"

#include <QCoreApplication>

namespace {

// The waves and the FluidSynth tunes, mixed into the one audio output. They let
// go of it when the application object goes, since the sound manager itself
// lives until the very end of the process.
class RealSoundBackend : public ISoundBackend {
public:
    RealSoundBackend() : m_pool(m_output), m_music(m_output, QStringLiteral(BRIM_SOUNDFONT))
    {
        if (QCoreApplication* app = QCoreApplication::instance()) {
            QObject::connect(app, &QObject::destroyed, [this] { shutdown(); });
        } else {
            shutdown();
        }
    }
    IWavePool& wavePool() override { return m_pool; }
    IMusicDevice& musicDevice() override { return m_music; }

private:
    void shutdown()
    {
        m_pool.shutdown();
        m_music.shutdown();
        m_output.shutdown();
    }

    AudioOutput m_output;
    WavePool m_pool;
    FluidMusicDevice m_music;
};

ISoundBackend* gInstalled = nullptr;
unsigned gGeneration = 1;

ISoundBackend& realBackend()
{
    // Never destroyed: the sound manager may still close its devices while
    // the process ends.
    static RealSoundBackend* backend = new RealSoundBackend;
    return *backend;
}

} // namespace

ISoundBackend& SoundBackend() { return gInstalled ? *gInstalled : realBackend(); }

void SetSoundBackendForTests(ISoundBackend* backend)
{
    gInstalled = backend;
    ++gGeneration;
}

unsigned SoundBackendGeneration() { return gGeneration; }
