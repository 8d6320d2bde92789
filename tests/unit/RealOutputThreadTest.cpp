// The audio output's own thread, as the main thread meets it: the ends it
// reports wake the main thread once each, and a short loop's many passes in
// one request of the server wake it once.
#include "engine/base/SoundDevices.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/WavePool.h"
#include "support/RealAudio.h"
#include "support/SoundFiles.h"
#include "support/TestSupport.h"
#include "support/TimingBounds.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// How many times the main thread's event loop woke while it waited
// `milliseconds` for nothing in particular. Unlike the processor time a
// spinning loop gets, this does not depend on how busy the machine is.
int WakeUpsWhileIdle(int milliseconds)
{
    int wakeUps = 0;
    const QMetaObject::Connection counting =
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&] { ++wakeUps; });
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(counting);
    return wakeUps;
}

class RealOutputThreadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(audio.isValid()); }

    void addTone(const char* name, double seconds)
    {
        soundfiles::WavSpec spec;
        spec.frames = static_cast<int>(seconds * spec.sampleRate);
        ASSERT_TRUE(soundfiles::WriteFile(audio.file(QLatin1String(name)), soundfiles::MakeWav(spec)));
    }

    soundfiles::AudioFolder audio;
    RealSoundDevices backend;
};

TEST_F(RealOutputThreadTest, PlaysThatEndLeaveTheMainThreadIdleAndAShortLoopIsToldOncePerRequest)
{
    NEED_AUDIO_OUTPUT();
    NoTimingBounds("the main thread's wake-ups", "it counts them, and their number does not depend on the machine");
    addTone("tone.wav", 0.1);
    // Two milliseconds: many passes in every request of the server.
    addTone("tick.wav", 0.002);
    int reports = 0;
    backend.pool.setDoneHandler([&](int) { ++reports; });
    ASSERT_EQ(backend.pool.open(0, audio.file(QStringLiteral("tone.wav"))), WaveOpen::Opened);
    ASSERT_TRUE(WaitForTheOutputToRun(backend.output));
    const int quiet = WakeUpsWhileIdle(1000);

    ASSERT_TRUE(backend.pool.play(0));
    ASSERT_TRUE(RunEventsUntil([&] { return reports == 1; }, 2000)) << "the end was not told";
    // An end's wake-up that is not taken would wake the main thread again at
    // once, for ever.
    const int afterAnEnd = WakeUpsWhileIdle(1000);
    EXPECT_LE(afterAnEnd, quiet + 10) << "the main thread keeps waking after an end";

    ASSERT_EQ(backend.pool.open(1, audio.file(QStringLiteral("tick.wav"))), WaveOpen::Opened);
    ASSERT_TRUE(backend.pool.setLooping(1, true));
    reports = 0;
    ASSERT_TRUE(backend.pool.play(1));
    const int whileLooping = WakeUpsWhileIdle(1000);
    // 500 passes a second, told once for each request of the server.
    EXPECT_GT(reports, 10);
    EXPECT_LT(reports, 250) << "each pass of a short loop told on its own";
    EXPECT_LE(whileLooping, reports + quiet + 10);
    EXPECT_EQ(backend.pool.mode(1), WaveMode::Playing);
    qInfo("main-thread wake-ups a second: %d idle, %d after an end, %d with a 2 ms loop told %d times", quiet,
          afterAnEnd, whileLooping, reports);
    backend.pool.shutdown();
}

} // namespace
