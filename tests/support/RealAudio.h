#pragma once
// For the tests on the real audio output: running the event loop while sound
// plays, asking whether a sound server answers, and waiting for a newly
// opened output to play at all.
#include "engine/base/SoundDevices.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/FluidMusicDevice.h"
#include "engine/media/WavePool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

inline void RunEventsFor(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs the event loop until `done` holds or `milliseconds` have passed.
template <typename Pred>
bool RunEventsUntil(Pred done, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    return done();
}

// Waits for the output's first try to reach a server to answer either way.
inline PulseClient::State WaitForTheServersAnswer(const AudioOutput& output)
{
    RunEventsUntil([&] { return output.state() != PulseClient::State::Connecting; }, 5000);
    return output.state();
}

// Whether a sound server answers on this machine, as an output of the test's
// own finds it.
inline bool HasAudioOutput()
{
    static const bool answers = [] {
        AudioOutput probe;
        return WaitForTheServersAnswer(probe) == PulseClient::State::Ready;
    }();
    return answers;
}

// Where the test command starts a sound server (BRIM_REQUIRE_AUDIO=1) a
// missing output is a fault of the run, not a machine without sound.
#define NEED_AUDIO_OUTPUT()                                                                                          \
    do {                                                                                                             \
        if (!HasAudioOutput()) {                                                                                     \
            if (qEnvironmentVariableIntValue("BRIM_REQUIRE_AUDIO") == 1)                                             \
                FAIL() << "BRIM_REQUIRE_AUDIO=1 but no sound server answers";                                        \
            GTEST_SKIP() << "no sound server on this machine";                                                       \
        }                                                                                                            \
    } while (false)

// A sound server whose output slept takes a while to start a new stream (a
// null sink up to two seconds, a real card that suspended while idle less).
// The game opens its output when it loads its sounds, long before the first
// hover; a test that opens it just now waits for it as the game would.
inline bool WaitForTheOutputToRun(const AudioOutput& output)
{
    return RunEventsUntil([&] { return output.state() == PulseClient::State::Playing; }, 5000);
}

// The game's real devices on an output of their own, as the game builds them.
struct RealSoundDevices : ISoundBackend {
    IWavePool& wavePool() override { return pool; }
    IMusicDevice& musicDevice() override { return music; }
    AudioOutput output;
    WavePool pool{output};
    FluidMusicDevice music{output, QStringLiteral(BRIM_SOUNDFONT)};
};
