// The sound manager on the real output, judged by ear: the output's monitor is
// recorded while sounds play, and what was recorded is held against the wave
// files themselves. Nothing else keeps the sound server awake meanwhile. Each
// test runs as the machine is and again with every core kept busy by the test
// itself; each judges every silence and every delay as strictly as the moment
// allowed, by how long the sound itself was held up then
// (support/TimingBounds.h), and prints which bounds it applied.
#include "content/media/SoundEffects.h"
#include "content/media/Wav.h"
#include "engine/base/Globals.h"
#include "engine/base/SoundDevices.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/FluidMusicDevice.h"
#include "engine/media/WavePool.h"
#include "engine/media/cSoundMgr.h"
#include "support/Busy.h"
#include "support/MonitorRecorder.h"
#include "support/RealAudio.h"
#include "support/SoundFiles.h"
#include "support/TestSupport.h"
#include "support/TimingBounds.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr double kAudible = 50; // RMS in 16-bit units, the loudness a listener starts to hear

qint64 Frames(int milliseconds) { return qint64(MonitorRecorder::kRate) * milliseconds / 1000; }

double Share(const std::vector<double>& windows, double above)
{
    if (windows.empty())
        return 0;
    return static_cast<double>(std::count_if(windows.begin(), windows.end(), [&](double w) { return w > above; })) /
           static_cast<double>(windows.size());
}

// A mono sound at the game's sample rate, as loudness in 16-bit units.
std::vector<double> Envelope(const std::vector<float>& samples, int ms, int rate = media::kSampleRate)
{
    std::vector<double> windows;
    const size_t size = static_cast<size_t>(rate * ms / 1000);
    for (size_t at = 0; at + size <= samples.size(); at += size) {
        double sum = 0;
        for (size_t i = at; i < at + size; ++i)
            sum += double(samples[i]) * samples[i];
        windows.push_back(std::sqrt(sum / double(size)) * 32767);
    }
    return windows;
}

std::vector<float> Sine(double hz, double seconds, double level = 0.3)
{
    std::vector<float> s(static_cast<size_t>(seconds * media::kSampleRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(level * std::sin(2 * M_PI * hz * double(i) / media::kSampleRate));
    return s;
}

// The first frame from `from` on where a 5 ms window is audible; -1 if none.
qint64 Onset(const MonitorRecorder& rec, qint64 from, qint64 to)
{
    const auto windows = rec.loudness(from, to, 5);
    for (size_t i = 0; i < windows.size(); ++i) {
        if (windows[i] > kAudible)
            return from + static_cast<qint64>(i) * Frames(5);
    }
    return -1;
}

// Idle: the test adds no load of its own (other work may still keep the
// machine busy); Busy: the test keeps every core busy itself.
enum class Machine { Idle, Busy };

class RealOutputHeardTest : public ::testing::TestWithParam<Machine> {
protected:
    void SetUp() override
    {
        if (!HasAudioOutput() || !MonitorRecorder::available()) {
            if (qEnvironmentVariableIntValue("BRIM_REQUIRE_AUDIO") == 1)
                FAIL() << "BRIM_REQUIRE_AUDIO=1 but there is no audio output or no parec to record it";
            GTEST_SKIP() << "no audio output to listen to on this machine";
        }
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Audio")));
        oldResourcePath = gResourcePath;
        gResourcePath = dir.path() + QStringLiteral("/");
        SetSoundBackendForTests(&backend);
        sound.Init();
        if (GetParam() == Machine::Busy)
            load_.emplace();
        watch_.emplace();
    }
    void TearDown() override
    {
        watch_.reset();
        load_.reset();
        sound.UnloadSounds();
        SetSoundBackendForTests(nullptr);
        gResourcePath = oldResourcePath;
    }

    void load(const char* name, const std::vector<float>& samples)
    {
        const QString file = QString::fromLatin1(name) + QStringLiteral(".wav");
        ASSERT_TRUE(soundfiles::WriteFile(dir.filePath(QStringLiteral("Audio/") + file), media::encodeWav(samples)));
        ASSERT_EQ(sound.LoadSound(file, QString::fromLatin1(name)), -1) << name;
        ASSERT_TRUE(WaitForTheOutputToRun(backend.output));
    }

    // Records from now on; the output is open by then, as it is in a game.
    void listen() { ASSERT_TRUE(recorder.start()) << "parec cannot record the output's monitor"; }

    // The bounds for what the recording holds from `from` to `to`.
    TimingBounds bounds(qint64 from, qint64 to, const char* what)
    {
        return BoundsFor(watch_->around(recorder, from, to), what);
    }

    // Every silence from `from` to `to` held to the bound of its own moment.
    ::testing::AssertionResult noLongerSilence(qint64 from, qint64 to, const char* what)
    {
        return NoSilenceLongerThanAllowed(recorder, *watch_, from, to, what);
    }

    // Plays a short sound and checks it is heard at once and in full: on a
    // busy machine, at least heard, within a stall of its time.
    void expectHeardInFull(const char* name, const std::vector<float>& samples)
    {
        const qint64 asked = recorder.now();
        ASSERT_TRUE(sound.PlayLocal(QString::fromLatin1(name), 0, false));
        const qint64 lengthMs = qint64(samples.size()) * 1000 / media::kSampleRate;
        RunEventsFor(static_cast<int>(lengthMs) + 400);
        ASSERT_TRUE(recorder.waitFor(asked + Frames(static_cast<int>(lengthMs) + 400)));

        const auto file = Envelope(samples, 5);
        const auto fileStart = std::find_if(file.begin(), file.end(), [](double w) { return w > kAudible; });
        ASSERT_NE(fileStart, file.end()) << name << " is silent in itself";
        const qint64 heard = Onset(recorder, asked, recorder.recorded());
        if (heard < 0) {
            std::string map;
            for (double w : recorder.loudness(0, recorder.recorded(), 100))
                map += w > 500 ? '#' : w > kAudible ? '+' : '.';
            qWarning("asked at %lld of %lld: %s", asked, recorder.recorded(), map.c_str());
        }
        ASSERT_GE(heard, 0) << name << " was never heard";
        const TimingBounds b = bounds(asked, asked + Frames(static_cast<int>(lengthMs) + 400), name);
        const qint64 latencyMs = (heard - asked) * 1000 / MonitorRecorder::kRate - (fileStart - file.begin()) * 5;
        EXPECT_LE(latencyMs, 150 + b.extraLateMs) << name << " was heard late";

        // Window by window from the start of each, against the file's own envelope.
        const qint64 recordedStart = heard - (fileStart - file.begin()) * Frames(5);
        const auto expected = Envelope(samples, 20);
        const auto got = recorder.loudness(recordedStart, recordedStart + Frames(20) * qint64(expected.size()), 20);
        int audible = 0, matched = 0;
        for (size_t i = 0; i < expected.size() && i < got.size(); ++i) {
            if (expected[i] <= kAudible)
                continue;
            ++audible;
            if (got[i] > std::max(kAudible / 2, expected[i] / 4))
                ++matched;
        }
        qInfo("%s heard %lld ms after it was asked for, %d of %d windows", name, latencyMs, matched, audible);
        // On an idle machine nine in ten; otherwise all but a stall's worth.
        const int missable = b.tight ? audible / 10 : (b.breakMs + 19) / 20 + 1;
        EXPECT_GE(matched, audible - missable) << name << ": " << matched << " of " << audible << " windows heard";
    }

    QTemporaryDir dir;
    QString oldResourcePath;
    FakePrompts prompts;
    RealSoundDevices backend;
    cSoundMgr sound;
    MonitorRecorder recorder;
    std::optional<CpuLoad> load_;
    std::optional<MachineWatch> watch_;
};

TEST_P(RealOutputHeardTest, HoverClickAndSwitchAreHeardInFullAfterALongSilence)
{
    const std::vector<float> liteUp = media::liteUpSound(), click = media::clickSound(), sw = media::switchSound();
    load("LiteUp", liteUp);
    load("Click", click);
    load("Switch", sw);
    listen();
    // A real output left alone this long goes to sleep unless something keeps it open.
    RunEventsFor(10000);
    expectHeardInFull("LiteUp", liteUp);
    expectHeardInFull("Click", click);
    expectHeardInFull("Switch", sw);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_P(RealOutputHeardTest, ALoopedSoundPlaysOnWithoutAGapBetweenPasses)
{
    const std::vector<float> water = media::runningWaterLoop();
    load("Water", water);
    const auto envelope = Envelope(water, 5);
    const double quietest = *std::min_element(envelope.begin(), envelope.end());
    ASSERT_GT(quietest, 2 * kAudible) << "the loop itself has a gap";
    listen();

    const qint64 asked = recorder.now();
    ASSERT_TRUE(sound.PlayLocal(QStringLiteral("Water"), 0, true));
    RunEventsFor(20000);
    ASSERT_TRUE(recorder.waitFor(asked + Frames(20000)));
    const qint64 start = asked + Frames(150);
    const qint64 end = asked + Frames(20000);
    EXPECT_GE(Share(recorder.loudness(start, end, 100), kAudible), 0.95);
    EXPECT_TRUE(noLongerSilence(start, end, "the loop")) << "a gap between passes";
    EXPECT_TRUE(prompts.shown.empty());
}

// The main thread hears of each pass late when it is busy (painting, timers,
// a database wait); the loop must not wait for it.
TEST_P(RealOutputHeardTest, ALoopHasNoSeamWhileTheMainThreadIsBusy)
{
    const std::vector<float> water = media::runningWaterLoop();
    ASSERT_NEAR(double(water.size()) / media::kSampleRate, 2.0, 0.01);
    load("Water", water);
    listen();

    const qint64 asked = recorder.now();
    ASSERT_TRUE(sound.PlayLocal(QStringLiteral("Water"), 0, true));
    {
        BusyMainThread busy(50, 100);
        RunEventsFor(60000);
    }
    ASSERT_TRUE(recorder.waitFor(asked + Frames(60000)));
    EXPECT_TRUE(noLongerSilence(asked + Frames(150), asked + Frames(60000), "the loop")) << "a gap in 30 seams";
    EXPECT_TRUE(prompts.shown.empty());
}

// The first tune of a run brings the synthesizer and its soundfont; the loop
// that already plays must not wait for them.
TEST_P(RealOutputHeardTest, TheFirstTuneJoinsAPlayingLoopWithoutAGap)
{
    load("Hum", Sine(2500, 2.0));
    ASSERT_TRUE(soundfiles::WriteFile(dir.filePath(QStringLiteral("Audio/long.mid")), soundfiles::MakeMidi(96 * 8)));
    listen();

    const qint64 asked = recorder.now();
    ASSERT_TRUE(sound.PlayLocal(QStringLiteral("Hum"), 0, true));
    RunEventsFor(1000);
    const qint64 tuneAsked = recorder.now();
    ASSERT_TRUE(sound.PlayMidi(QStringLiteral("long.mid")));
    RunEventsFor(2000);
    ASSERT_TRUE(recorder.waitFor(tuneAsked + Frames(2000)));
    EXPECT_TRUE(noLongerSilence(asked + Frames(150), tuneAsked + Frames(2000), "the loop and the tune"))
        << "the loop broke off for the tune";
    const TimingBounds b = bounds(tuneAsked + Frames(200), tuneAsked + Frames(1200), "the tune");
    EXPECT_GE(Share(recorder.strengthAt(261.6, tuneAsked + Frames(200), tuneAsked + Frames(1200), 100), kAudible),
              std::min(0.8, b.heardShare(1000, 100)))
        << "the tune";
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_P(RealOutputHeardTest, AskedForAgainStoppedAndJoinedByATuneAsTheRulesSay)
{
    const std::vector<float> tone = Sine(1000, 0.5);
    load("Tone", tone);
    load("Hum", Sine(2500, 2.0));
    ASSERT_TRUE(soundfiles::WriteFile(dir.filePath(QStringLiteral("Audio/long.mid")), soundfiles::MakeMidi(96 * 8)));
    listen();

    // Asked for again while it plays, a sound plays on from where it was.
    const qint64 asked = recorder.now();
    ASSERT_TRUE(sound.PlayLocal(QStringLiteral("Tone"), 0, false));
    RunEventsFor(200);
    ASSERT_TRUE(sound.PlayLocal(QStringLiteral("Tone"), 0, false));
    RunEventsFor(1000);
    ASSERT_TRUE(recorder.waitFor(asked + Frames(1200)));
    const qint64 heard = Onset(recorder, asked, asked + Frames(1200));
    ASSERT_GE(heard, 0);
    TimingBounds b = bounds(asked, heard + Frames(480), "the tone asked for again");
    EXPECT_GE(Share(recorder.loudness(heard, heard + Frames(480), 20), kAudible), b.heardShare(480, 20))
        << "it broke off";
    // Heard no longer than the half second of one play: played again from
    // the beginning it would last 200 ms longer. A break only shortens it.
    const auto heardTone = recorder.loudness(heard, heard + Frames(1000), 20);
    EXPECT_LE(std::count_if(heardTone.begin(), heardTone.end(), [](double w) { return w > kAudible; }) * 20, 560)
        << "it started again from the beginning";

    // A looped hum, joined by a tune: both are heard together.
    const qint64 humAsked = recorder.now();
    ASSERT_TRUE(sound.PlayLocal(QStringLiteral("Hum"), 0, true));
    RunEventsFor(1000);
    const qint64 tuneAsked = recorder.now();
    sound.PlayMidi(QStringLiteral("long.mid"));
    RunEventsFor(1500);
    ASSERT_TRUE(recorder.waitFor(tuneAsked + Frames(1500)));
    b = bounds(humAsked + Frames(200), tuneAsked + Frames(1500), "the hum and the tune");
    EXPECT_LT(Share(recorder.strengthAt(261.6, humAsked + Frames(200), tuneAsked, 100), kAudible), 0.1)
        << "music before the tune";
    const int humMs = static_cast<int>((tuneAsked + Frames(1500) - humAsked - Frames(200)) * 1000 / MonitorRecorder::kRate);
    EXPECT_GE(Share(recorder.strengthAt(2500, humAsked + Frames(200), tuneAsked + Frames(1500), 100), kAudible),
              b.heardShare(humMs, 100))
        << "the hum";
    EXPECT_GE(Share(recorder.strengthAt(261.6, tuneAsked + Frames(200), tuneAsked + Frames(1200), 100), kAudible),
              std::min(0.8, b.heardShare(1000, 100)))
        << "the tune";

    // Stopped, the hum is gone at once and does not come back.
    const qint64 stopped = recorder.now();
    sound.StopLocal(QStringLiteral("hum"));
    RunEventsFor(2500);
    ASSERT_TRUE(recorder.waitFor(stopped + Frames(2500)));
    b = bounds(stopped, stopped + Frames(1000), "the hum's stop");
    EXPECT_LT(Share(recorder.strengthAt(2500, stopped + Frames(150 + b.extraLateMs), stopped + Frames(2500), 100), kAudible),
              0.05)
        << "the hum after its stop";
    EXPECT_TRUE(prompts.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Real, RealOutputHeardTest, ::testing::Values(Machine::Idle, Machine::Busy),
                         [](const ::testing::TestParamInfo<Machine>& info) {
                             return info.param == Machine::Idle ? "Idle" : "EveryCoreBusy";
                         });

} // namespace
