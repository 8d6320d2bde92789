// The audio output's own thread, as the main thread meets it: an output
// thread that hangs (as Qt 6.4's PulseAudio sink can make it) holds the game
// up once, for a bounded while, and never again; the ends it reports leave
// the main thread idle.
#include "engine/base/SoundDevices.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/QtWavePool.h"
#include "engine/media/cSoundMgr.h"
#include "support/RealAudio.h"
#include "support/SoundFiles.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <semaphore>
#include <time.h>

namespace {

qint64 MainThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

// The share of one core that the main thread spends while its event loop
// waits `milliseconds` for nothing in particular.
double IdleLoopCpuShare(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    wall.start();
    const qint64 before = MainThreadCpuMs();
    loop.exec();
    return double(MainThreadCpuMs() - before) / double(std::max<qint64>(wall.elapsed(), 1));
}

class RealOutputThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(audio.isValid());
        SetSoundBackendForTests(&backend);
        prompts.answer(Answer::Cancel); // a CD prompt would end the game
    }
    void TearDown() override { SetSoundBackendForTests(nullptr); }

    void addTone(const char* name, double seconds)
    {
        soundfiles::WavSpec spec;
        spec.frames = static_cast<int>(seconds * spec.sampleRate);
        ASSERT_TRUE(soundfiles::WriteFile(audio.file(QLatin1String(name)), soundfiles::MakeWav(spec)));
    }

    soundfiles::AudioFolder audio;
    FakePrompts prompts;
    CatchProgramEnd catchEnd;
    RealSoundDevices backend;
};

TEST_F(RealOutputThreadTest, AHungOutputThreadHoldsTheGameUpOnceWithinTheBoundThenSoundIsOff)
{
    NEED_AUDIO_OUTPUT();
    addTone("tone.wav", 0.2);
    ASSERT_TRUE(soundfiles::WriteFile(audio.file(QStringLiteral("tune.mid")), soundfiles::MakeMidi()));
    cSoundMgr sound;
    sound.Init();
    ASSERT_EQ(sound.LoadSound(QStringLiteral("tone.wav"), QStringLiteral("Click")), -1);
    ASSERT_TRUE(WaitForTheOutputToRun(backend.output));
    // The game ends: the output closes its stream a moment later.
    sound.UnloadSounds();
    RunEventsFor(1500);

    // From now on the output's thread never comes back from opening a stream.
    static std::binary_semaphore never{0};
    static AudioOutput::HangPoint hang = [] { never.acquire(); };
    backend.output.setHangPointForTests(&hang);

    // The next game loads its sounds: one wait, no longer than the bound.
    sound.Init();
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(sound.LoadSound(QStringLiteral("tone.wav"), QStringLiteral("Click")), 0);
    const qint64 firstWait = waited.elapsed();
    EXPECT_GE(firstWait, AudioOutput::kAnswerMilliseconds - 100);
    EXPECT_LT(firstWait, AudioOutput::kAnswerMilliseconds + 2000);
    EXPECT_TRUE(backend.output.lost());
    EXPECT_EQ(prompts.texts(), QStringList{kSoundSystemFailedText});

    // Shot changes, sounds and a tune: none of them waits again, nothing more
    // is said, and no CD is asked for.
    waited.restart();
    for (int shot = 0; shot < 3; ++shot) {
        sound.Enable();
        EXPECT_FALSE(sound.PlayLocal(QStringLiteral("Click"), 0, false));
        EXPECT_EQ(sound.LoadSound(QStringLiteral("tone.wav"), QStringLiteral("Switch")), 0);
        EXPECT_FALSE(sound.PlayMidi(QStringLiteral("tune.mid")));
        RunEventsFor(50);
    }
    EXPECT_LT(waited.elapsed(), 1500) << "a later sound waited for the hung thread again";
    EXPECT_EQ(prompts.texts(), QStringList{kSoundSystemFailedText});
    EXPECT_FALSE(sound.m_bEnabled);
    // Ending the game and the output waits for the hung thread no more.
    waited.restart();
    sound.UnloadSounds();
    backend.output.shutdown();
    EXPECT_LT(waited.elapsed(), 500);
}

TEST_F(RealOutputThreadTest, PlaysThatEndLeaveTheMainThreadIdleAndAShortLoopIsToldOncePerStretch)
{
    NEED_AUDIO_OUTPUT();
    addTone("tone.wav", 0.1);
    // Two milliseconds: many passes in every stretch the output mixes.
    addTone("tick.wav", 0.002);
    int reports = 0;
    backend.pool.setDoneHandler([&](int) { ++reports; });
    ASSERT_EQ(backend.pool.open(0, audio.file(QStringLiteral("tone.wav"))), WaveOpen::Opened);
    ASSERT_TRUE(WaitForTheOutputToRun(backend.output));

    ASSERT_TRUE(backend.pool.play(0));
    ASSERT_TRUE(RunEventsUntil([&] { return reports == 1; }, 2000)) << "the end was not told";
    // An end's wake-up that is not taken would call the main thread again at
    // once, for ever.
    EXPECT_LT(IdleLoopCpuShare(600), 0.3) << "the main thread spins after an end";

    ASSERT_EQ(backend.pool.open(1, audio.file(QStringLiteral("tick.wav"))), WaveOpen::Opened);
    ASSERT_TRUE(backend.pool.setLooping(1, true));
    reports = 0;
    ASSERT_TRUE(backend.pool.play(1));
    const double share = IdleLoopCpuShare(1000);
    // 500 passes a second; the output tops up every 10 ms or so.
    EXPECT_GT(reports, 10);
    EXPECT_LT(reports, 400) << "each pass of a short loop told on its own";
    EXPECT_LT(share, 0.3);
    EXPECT_EQ(backend.pool.mode(1), WaveMode::Playing);
    backend.pool.shutdown();
}

} // namespace
