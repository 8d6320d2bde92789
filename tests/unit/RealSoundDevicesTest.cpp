// The real audio devices. The test machines may have no audio output at all;
// there the devices must refuse cleanly, and where there is one they must work.
#include "engine/base/Globals.h"
#include "engine/media/FluidMusicDevice.h"
#include "engine/media/MidiFile.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/WavePool.h"
#include "engine/base/SoundDevices.h"
#include "engine/media/WavFile.h"
#include "engine/media/cSoundMgr.h"
#include "support/MonitorRecorder.h"
#include "support/RealAudio.h"
#include "support/SoundFiles.h"
#include "support/TestSupport.h"
#include "support/TimingBounds.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using soundfiles::MakeMidi;
using soundfiles::MakeWav;
using soundfiles::WavSpec;
using soundfiles::WriteFile;

// Each case feeds raw bytes to ParseWav. A case meant to decode is checked for rate, channel
// count, frame count and every interleaved sample against ToneAt of its frame. A refused case is
// checked only for having no value. The 8-bit tolerance is coarser because 256 levels cannot come
// within 1e-4 of the tone.
TEST(WavFileTest, DecodesEveryCommonWaveEncodingAndRefusesTheRest)
{
    // The LIST chunk goes in at offset 12, just after the RIFF header and WAVE tag, so the parser
    // must skip an unknown chunk before it meets fmt.
    QByteArray withListChunk = MakeWav({10, 8000, 1, 16, 1});
    // An odd-sized chunk before the samples, padded to an even length.
    withListChunk.insert(12, QByteArray("LIST\x03\x00\x00\x00" "abc\x00", 12));
    // 100 stereo 16-bit frames take 400 data bytes. Cutting 7 leaves 393, which holds 98 whole
    // frames of 4 bytes, the count the case below expects.
    QByteArray truncated = MakeWav({100, 22050, 2, 16, 1});
    truncated.chop(7); // the data chunk claims more than the file holds

    // rate, channels and frames are what a decodable case must report. For refused cases they are
    // zero and never read.
    struct Case {
        const char* what;
        QByteArray bytes;
        bool ok;
        int rate, channels;
        qint64 frames;
        double tolerance; // of the decoded tone
    } cases[] = {
        {"16-bit mono", MakeWav({441, 44100, 1, 16, 1}), true, 44100, 1, 441, 1e-4},
        {"16-bit stereo", MakeWav({10, 11025, 2, 16, 1}), true, 11025, 2, 10, 1e-4},
        {"8-bit unsigned", MakeWav({50, 8000, 1, 8, 1}), true, 8000, 1, 50, 1e-2},
        {"24-bit", MakeWav({50, 48000, 2, 24, 1}), true, 48000, 2, 50, 1e-6},
        {"32-bit", MakeWav({50, 96000, 1, 32, 1}), true, 96000, 1, 50, 1e-6},
        {"32-bit float", MakeWav({50, 22050, 2, 32, 3}), true, 22050, 2, 50, 1e-6},
        {"no samples", MakeWav({0, 44100, 1, 16, 1}), true, 44100, 1, 0, 0},
        {"a chunk before the format", withListChunk, true, 8000, 1, 10, 1e-4},
        {"a short data chunk keeps its whole frames", truncated, true, 22050, 2, 98, 1e-4},
        {"three channels", MakeWav({10, 8000, 3, 16, 1}), false, 0, 0, 0, 0},
        {"a MIDI file", MakeMidi(), false, 0, 0, 0, 0},
        {"not RIFF", QByteArray("MThd\x00\x00\x00\x06", 8), false, 0, 0, 0, 0},
        {"empty", QByteArray(), false, 0, 0, 0, 0},
        {"only a header", MakeWav().left(12), false, 0, 0, 0, 0},
        {"format cut short", MakeWav().left(30), false, 0, 0, 0, 0},
    };
    // ASSERT_EQ on success stops at the first case whose outcome differs, so a refusal never
    // reaches the field checks and a success never skips them.
    for (const auto& c : cases) {
        const auto wav = ParseWav(c.bytes);
        ASSERT_EQ(wav.has_value(), c.ok) << c.what;
        if (!wav)
            continue;
        EXPECT_EQ(wav->sampleRate, c.rate) << c.what;
        EXPECT_EQ(wav->channels, c.channels) << c.what;
        // This is a fatal check, so the sample loop below never indexes past what the decoder
        // returned.
        ASSERT_EQ(wav->frames(), c.frames) << c.what;
        // Samples are interleaved, frame f's channel ch at f * channels + ch. Every channel of a
        // frame is expected to carry the same value, ToneAt(f).
        for (qint64 f = 0; f < wav->frames(); ++f) {
            for (int ch = 0; ch < wav->channels; ++ch)
                ASSERT_NEAR(wav->samples[f * wav->channels + ch], soundfiles::ToneAt(static_cast<int>(f)), c.tolerance)
                    << c.what << " frame " << f;
        }
    }
}

// EXPECT_EQ compares float vectors exactly. That is sound here because every input and expected
// value is an exact binary fraction.
TEST(WavFileTest, ConvertsToTheRateAndChannelsOfTheMixer)
{
    // Four mono samples at 8000 Hz.
    WavSound mono{8000, 1, {0.0f, 0.5f, -0.5f, 1.0f}};
    // Two stereo frames: (0.5, -0.5) and (1.0, 0.0).
    WavSound stereo{8000, 2, {0.5f, -0.5f, 1.0f, 0.0f}};
    // The expected vectors show the conversion rules. Stereo is averaged to mono: (0.5 + -0.5) / 2
    // = 0 and (1.0 + 0.0) / 2 = 0.5. Doubling the rate inserts midpoints, e.g. 0.25 between 0 and
    // 0.5, and repeats the last sample, 1.0, since it has no successor. Halving keeps samples 0
    // and 2, 0 and -0.5, without averaging.
    struct Case {
        const char* what;
        const WavSound& sound;
        int rate, channels;
        std::vector<float> expected;
    } cases[] = {
        {"as it is", mono, 8000, 1, {0.0f, 0.5f, -0.5f, 1.0f}},
        {"mono on both sides", mono, 8000, 2, {0.0f, 0.0f, 0.5f, 0.5f, -0.5f, -0.5f, 1.0f, 1.0f}},
        {"stereo mixed down", stereo, 8000, 1, {0.0f, 0.5f}},
        {"twice the rate, interpolated", mono, 16000, 1, {0.0f, 0.25f, 0.5f, 0.0f, -0.5f, 0.25f, 1.0f, 1.0f}},
        {"half the rate", mono, 4000, 1, {0.0f, -0.5f}},
        {"stereo as it is", stereo, 8000, 2, {0.5f, -0.5f, 1.0f, 0.0f}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertForOutput(c.sound, c.rate, c.channels), c.expected) << c.what;
}

// In a standard MIDI file, bytes 0–3 are MThd, 4–7 the header length (6), and 10–11 the track
// count. Byte 11 is the low byte of that count.
TEST(MidiFileTest, RecognisesAStandardMidiFileByItsHeaderAndFirstTrack)
{
    const QByteArray good = MakeMidi();
    QByteArray noTracks = good;
    noTracks[11] = 0;
    QByteArray longHeader = good;
    longHeader[7] = 8; // a header two bytes longer: the track no longer starts where it should
    // The header ends at byte 14, so left(14) keeps no track at all. left(20) keeps the MTrk tag
    // but cuts the four-byte track length after two bytes.
    struct Case {
        const char* what;
        QByteArray bytes;
        bool ok;
    } cases[] = {
        {"one track", good, true},
        {"no tracks", noTracks, false},
        {"a wrong header length", longHeader, false},
        {"header only", good.left(14), false},
        {"track cut before its length", good.left(20), false},
        {"a wave file", MakeWav(), false},
        {"empty", QByteArray(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsMidiFile(c.bytes), c.ok) << c.what;
}

// Gives each test a fresh temporary directory holding Audio/tone.wav and Audio/tune.mid from the
// default generators. file() builds paths under Audio/. A failed assertion in SetUp stops the test
// before its body runs.
class RealDevicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Audio")));
        ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("Audio/tone.wav")), MakeWav()));
        ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("Audio/tune.mid")), MakeMidi()));
    }
    QString file(const char* name) const { return dir.filePath(QStringLiteral("Audio/") + QLatin1String(name)); }

    QTemporaryDir dir;
};

// A sound is read whether or not a server answers, so that it plays as soon
// as one does; it plays only where one answers.
TEST_F(RealDevicesTest, WavePoolReadsEverySoundButPlaysOnlyWhereThereIsAnOutputAndNeverCrashes)
{
    AudioOutput output;
    WavePool pool(output);
    int reports = 0;
    pool.setDoneHandler([&](int) { ++reports; });
    NoTimingBounds("the pool", "it judges what plays, not when");
    // Whether a server answered decides what play must do below, and it has to agree with the
    // suite's own check for an audio output.
    const bool answers = WaitForTheServersAnswer(output) == PulseClient::State::Ready;
    EXPECT_EQ(answers, HasAudioOutput());
    // Opening succeeds with or without a server; only playing depends on one.
    ASSERT_EQ(pool.open(3, file("tone.wav")), WaveOpen::Opened);
    EXPECT_EQ(pool.mode(3), WaveMode::Stopped);
    EXPECT_EQ(pool.play(3), answers);
    EXPECT_EQ(pool.mode(3), answers ? WaveMode::Playing : WaveMode::Stopped);
    if (answers) {
        // Stop, then rewind, then one pass of the event loop, which delivers exactly one end
        // report for the stopped play.
        EXPECT_TRUE(pool.stop(3));
        EXPECT_TRUE(pool.prev(3));
        QCoreApplication::processEvents();
        EXPECT_EQ(reports, 1) << "a stopped sound reports its end";
    }
    // A MIDI file cannot be read as a wave. The device is left Closed, not half-open.
    EXPECT_EQ(pool.open(4, file("tune.mid")), WaveOpen::UnreadableFile);
    EXPECT_EQ(pool.mode(4), WaveMode::Closed);
    EXPECT_TRUE(pool.close(3));
    // Device numbers kDevices and -1 both fail as DeviceFailed, not UnreadableFile, though the
    // file itself is readable.
    EXPECT_EQ(pool.open(IWavePool::kDevices, file("tone.wav")), WaveOpen::DeviceFailed);
    EXPECT_EQ(pool.open(-1, file("tone.wav")), WaveOpen::DeviceFailed);
    EXPECT_FALSE(pool.stop(5)) << "never opened";
    // After shutdown even an open that succeeded before fails.
    pool.shutdown();
    EXPECT_EQ(pool.open(3, file("tone.wav")), WaveOpen::DeviceFailed);
}

// The real pool, with every command and every report written down.
class RecordingRealBackend : public ISoundBackend, public IWavePool, public IMusicDevice {
public:
    // Installs itself as the sound backend before any manager is made. The pool's end reports are
    // recorded first and then passed on to whatever handler the manager sets later.
    RecordingRealBackend()
    {
        SetSoundBackendForTests(this);
        m_pool.setDoneHandler([this](int device) {
            reports << device;
            if (m_done)
                m_done(device);
        });
    }
    // Unhooks itself before its pool and output are destroyed, so the manager's backend pointer
    // never refers to a dead object.
    ~RecordingRealBackend() override { SetSoundBackendForTests(nullptr); }

    // One object serves both interfaces, so every call the manager makes goes through the
    // recording wrappers below.
    IWavePool& wavePool() override { return *this; }
    IMusicDevice& musicDevice() override { return *this; }
    const AudioOutput& output() const { return m_output; }

    WaveOpen open(int device, const QString& path) override { return m_pool.open(device, path); }
    // The device is recorded before forwarding, so a play the pool refuses still shows in plays.
    bool play(int device) override
    {
        plays << device;
        return m_pool.play(device);
    }
    bool stop(int device) override { return m_pool.stop(device); }
    bool prev(int device) override { return m_pool.prev(device); }
    bool close(int device) override { return m_pool.close(device); }
    WaveMode mode(int device) const override { return m_pool.mode(device); }
    bool setLooping(int device, bool looping) override { return m_pool.setLooping(device, looping); }
    // The manager's handler is stored, not given to the pool. The pool keeps the recording handler
    // installed in the constructor.
    void setDoneHandler(std::function<void(int)> handler) override { m_done = std::move(handler); }
    // Failure reports go straight to the pool and are not recorded.
    void setFailureHandler(std::function<void()> handler) override { m_pool.setFailureHandler(std::move(handler)); }
    bool reconnect() override { return m_pool.reconnect(); }

    // No music in these tests.
    bool available() override { return false; }
    // Opening a tune always fails, so the manager never gets a music device to play.
    bool open(const QString&) override { return false; }
    Start play() override { return Start::NothingOpen; }
    void stop() override {}
    void close() override {}

    // Every device the manager asked to play, in order, repeats included.
    QList<int> plays;
    // Every device whose end the pool reported, in order.
    QList<int> reports;

private:
    // Declared before m_pool so the output is built first and destroyed last; m_pool holds a
    // reference to it.
    AudioOutput m_output;
    WavePool m_pool{m_output};
    std::function<void(int)> m_done;
};

// Points gResourcePath at the temporary directory, with a trailing slash, for the managers made in
// each test. TearDown restores the old value.
class RealSoundMgrTest : public RealDevicesTest {
protected:
    void SetUp() override
    {
        RealDevicesTest::SetUp();
        oldResourcePath = gResourcePath;
        gResourcePath = dir.path() + QStringLiteral("/");
    }
    void TearDown() override { gResourcePath = oldResourcePath; }

    // A tone of `seconds` in Audio/<name>.
    void addTone(const char* name, double seconds, WavSpec spec = {})
    {
        // Any frame count in the spec is overridden. For example, 0.15 s at 7350 Hz gives 1102.5,
        // truncated to 1102 frames.
        spec.frames = static_cast<int>(seconds * spec.sampleRate);
        ASSERT_TRUE(WriteFile(file(name), MakeWav(spec)));
    }

    QString oldResourcePath;
    FakePrompts prompts;
    RecordingRealBackend devices;
    MachineWatch watch;
};

TEST_F(RealSoundMgrTest, ALoopedSoundLoopsInThePoolAndReportsEachPass)
{
    NEED_AUDIO_OUTPUT();
    addTone("loop.wav", 0.3);
    cSoundMgr sound;
    sound.Init();
    // -1 is what a successful load returns. The unreadable file in a later test gets 0.
    ASSERT_EQ(sound.LoadSound(QStringLiteral("loop.wav"), QStringLiteral("Water")), -1);
    ASSERT_TRUE(WaitForTheOutputToRun(devices.output()));
    const auto asked = MachineWatch::Clock::now();
    ASSERT_TRUE(sound.PlayLocal(QStringLiteral("Water"), 0, true));
    RunEventsFor(2000);
    // One play, looped by the pool; seven passes in two seconds, fewer only
    // as far as the output was held up, never hundreds.
    const TimingBounds b =
        BoundsFor(watch.during(asked, MachineWatch::Clock::now(), MachineWatch::Path::SoundAndMainThread), "the passes");
    // One play call only: the pool loops the sound itself, on device 0, the first loaded.
    EXPECT_EQ(devices.plays, QList<int>{0});
    // With extraLateMs 0 the lower bound is (2000 - 400) / 300 = 5 passes by integer division.
    // Eight is the most a 300 ms sound can end in two seconds with a little slack.
    EXPECT_GE(devices.reports.size(), (2000 - 400 - b.extraLateMs) / 300) << devices.reports.size() << " passes";
    EXPECT_LE(devices.reports.size(), 8) << devices.reports.size() << " passes";
    EXPECT_EQ(devices.mode(0), WaveMode::Playing);

    // Stopped, it does not come back.
    sound.StopLocal(QStringLiteral("water"));
    // StopLocal was given "water" for the sound loaded as "Water". The Stopped mode below is
    // expected anyway, so names are matched regardless of case.
    RunEventsFor(500);
    EXPECT_EQ(devices.plays, QList<int>{0});
    EXPECT_EQ(devices.mode(0), WaveMode::Stopped);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(RealSoundMgrTest, ASoundAskedForAgainWhilePlayingPlaysOnToItsEnd)
{
    NEED_AUDIO_OUTPUT();
    addTone("click.wav", 0.5);
    cSoundMgr sound;
    sound.Init();
    ASSERT_EQ(sound.LoadSound(QStringLiteral("click.wav"), QStringLiteral("Click")), -1);
    ASSERT_TRUE(WaitForTheOutputToRun(devices.output()));
    QElapsedTimer clock;
    clock.start();
    const auto asked = MachineWatch::Clock::now();
    ASSERT_TRUE(sound.PlayLocal(QStringLiteral("Click"), 0, false));
    RunEventsFor(100);
    // A second request 100 ms into a 500 ms sound.
    ASSERT_TRUE(sound.PlayLocal(QStringLiteral("Click"), 0, false));
    RunEventsFor(150);
    EXPECT_EQ(devices.mode(0), WaveMode::Playing) << "the report of its own stop ended the sound";
    // No end report yet: the second request did not produce a report for the first play.
    EXPECT_TRUE(devices.reports.isEmpty());

    // It played on from where it was: it ends about half a second after the first request.
    ASSERT_TRUE(RunEventsUntil([&] { return !devices.reports.isEmpty(); }, 3000));
    const TimingBounds b = BoundsFor(watch.during(asked, MachineWatch::Clock::now(), MachineWatch::Path::SoundAndMainThread),
                                     "the end of the click");
    // The bound is 900 ms from the first request, plus whatever lateness the machine watch allows.
    EXPECT_LT(clock.elapsed(), 900 + b.extraLateMs);
    RunEventsFor(200);
    EXPECT_EQ(devices.reports, QList<int>{0});
    // The manager called play twice on device 0, yet only one end was reported.
    EXPECT_EQ(devices.plays, QList<int>({0, 0}));
    EXPECT_EQ(devices.mode(0), WaveMode::Stopped);
}

TEST_F(RealDevicesTest, TheNaturalEndIsReportedSoonAfterTheSoundAndEachPlayHasItsOwnReport)
{
    NEED_AUDIO_OUTPUT();
    // 8820 frames at 44100 Hz last 0.2 s.
    ASSERT_TRUE(WriteFile(file("short.wav"), MakeWav({8820, 44100, 1, 16, 1}))); // 0.2 s
    MachineWatch watch;
    AudioOutput output;
    WavePool pool(output);
    QList<int> reports;
    pool.setDoneHandler([&](int device) { reports << device; });
    ASSERT_EQ(pool.open(7, file("short.wav")), WaveOpen::Opened);
    ASSERT_TRUE(WaitForTheOutputToRun(output));

    QElapsedTimer clock;
    clock.start();
    const auto asked = MachineWatch::Clock::now();
    ASSERT_TRUE(pool.play(7));
    ASSERT_TRUE(RunEventsUntil([&] { return !reports.isEmpty(); }, 3000));
    const qint64 reportedAfter = clock.elapsed();
    const TimingBounds b = BoundsFor(watch.during(asked, MachineWatch::Clock::now(), MachineWatch::Path::SoundAndMainThread),
                                     "the end of the sound");
    // The report may come up to 50 ms before the sound's nominal end, but no earlier.
    EXPECT_GE(reportedAfter, 150);
    EXPECT_LE(reportedAfter, 500 + b.extraLateMs) << "the end of a 0.2 s sound came " << reportedAfter - 200 << " ms late";
    RunEventsFor(200);
    EXPECT_EQ(reports, QList<int>{7});
    EXPECT_EQ(pool.mode(7), WaveMode::Stopped);

    // Stop, rewind, play: the report of the stop belongs to the play that was
    // stopped and neither ends the new play nor is heard after it started.
    reports.clear();
    ASSERT_TRUE(pool.prev(7));
    ASSERT_TRUE(pool.play(7));
    ASSERT_TRUE(pool.stop(7));
    ASSERT_TRUE(pool.prev(7));
    ASSERT_TRUE(pool.play(7));
    RunEventsFor(100);
    EXPECT_EQ(pool.mode(7), WaveMode::Playing);
    EXPECT_TRUE(reports.isEmpty());
    // Exactly one report, for the second play, once it ends on its own.
    ASSERT_TRUE(RunEventsUntil([&] { return !reports.isEmpty(); }, 3000));
    RunEventsFor(200);
    EXPECT_EQ(reports, QList<int>{7});
    EXPECT_TRUE(pool.close(7));
}

TEST_F(RealSoundMgrTest, EveryCommonWaveEncodingPlaysAndAnUnreadableFileFailsAlone)
{
    NEED_AUDIO_OUTPUT();
    struct Case {
        const char* file;
        WavSpec spec;
    } cases[] = {
        {"u8.wav", {0, 11025, 1, 8, 1}},
        {"s24.wav", {0, 48000, 2, 24, 1}},
        {"s32.wav", {0, 22050, 1, 32, 1}},
        {"float.wav", {0, 44100, 2, 32, 3}},
        {"odd-rate.wav", {0, 7350, 1, 16, 1}},
    };
    // The bytes begin like a RIFF WAVE file, but no readable format follows.
    ASSERT_TRUE(WriteFile(file("broken.wav"), QByteArray("RIFF\x10\x00\x00\x00WAVEfmt garbage", 24)));
    cSoundMgr sound;
    sound.Init();
    // The failed load returns 0, does not disable the manager and leaves the name unplayable.
    EXPECT_EQ(sound.LoadSound(QStringLiteral("broken.wav"), QStringLiteral("Broken")), 0);
    EXPECT_TRUE(prompts.shown.empty()) << "one unreadable file does not turn sounds off";
    EXPECT_TRUE(sound.m_bEnabled);
    EXPECT_FALSE(sound.PlayLocal(QStringLiteral("Broken"), 0, false));

    NoTimingBounds("each encoding's end", "it need only come, within 2 s of a sound of 0.15 s");
    // Each case's sound is expected on the next device, starting at 0, so the broken file took
    // none.
    int16_t handle = 0;
    for (const auto& c : cases) {
        addTone(c.file, 0.15, c.spec);
        ASSERT_EQ(sound.LoadSound(QString::fromLatin1(c.file), QString::fromLatin1(c.file)), -1) << c.file;
        // The output is awaited again after each load, as in the tests above.
        ASSERT_TRUE(WaitForTheOutputToRun(devices.output()));
        // Cleared before each play, so only this encoding's end is counted.
        devices.reports.clear();
        ASSERT_TRUE(sound.PlayLocal(QString::fromLatin1(c.file), 0, false)) << c.file;
        EXPECT_EQ(devices.mode(handle), WaveMode::Playing) << c.file;
        EXPECT_TRUE(RunEventsUntil([&] { return !devices.reports.isEmpty(); }, 2000)) << c.file << " never ended";
        EXPECT_EQ(devices.reports, QList<int>{handle}) << c.file;
        ++handle;
    }
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(sound.m_bEnabled);
}

// Availability needs both an answering output and the soundfont file. Without either, opening a
// tune fails too.
TEST_F(RealDevicesTest, MusicDeviceNeedsAnOutputAndTheSoundFont)
{
    AudioOutput output;
    FluidMusicDevice music(output, QStringLiteral(BRIM_SOUNDFONT));
    NoTimingBounds("the music device", "it judges what is available, not when it plays");
    WaitForTheServersAnswer(output);
    const bool expected = HasAudioOutput() && QFileInfo::exists(QStringLiteral(BRIM_SOUNDFONT));
    EXPECT_EQ(music.available(), expected);
    EXPECT_EQ(music.open(file("tune.mid")), expected);
    if (expected) {
        EXPECT_EQ(music.play(), IMusicDevice::Start::Playing);
        music.stop();
        EXPECT_FALSE(music.open(file("tone.wav"))) << "not a MIDI file";
    }
    music.close();
    // After close, play reports NothingOpen whether or not an output exists.
    EXPECT_EQ(music.play(), IMusicDevice::Start::NothingOpen);

    // A soundfont path that does not exist makes the device unavailable on any machine.
    FluidMusicDevice withoutFont(output, dir.filePath(QStringLiteral("missing.sf2")));
    EXPECT_FALSE(withoutFont.available());
}

// The sound manager on the real music device, with tunes of its own, judged
// by ear: the tunes are middle C, listened for on the output's monitor.
class RealMusicTest : public RealDevicesTest {
protected:
    static constexpr double kMiddleC = 261.6;
    static constexpr double kAudible = 50; // RMS in 16-bit units

    void SetUp() override
    {
        RealDevicesTest::SetUp();
        ASSERT_TRUE(WriteFile(file("long.mid"), MakeMidi(96 * 8))); // four seconds
        oldResourcePath = gResourcePath;
        gResourcePath = dir.path() + QStringLiteral("/");
        SetSoundBackendForTests(&backend);
    }
    void TearDown() override
    {
        SetSoundBackendForTests(nullptr);
        gResourcePath = oldResourcePath;
    }

    // Multiplies before dividing in 64 bits, e.g. 20 ms at 44100 Hz gives 882 frames.
    static qint64 Frames(int milliseconds) { return qint64(MonitorRecorder::kRate) * milliseconds / 1000; }

    // Whether middle C sounds in each window of `ms` from `from` to `to`.
    std::vector<bool> tuneHeard(qint64 from, qint64 to, int ms = 20) const
    {
        // One entry per window of ms from from to to, true where middle C exceeds kAudible.
        std::vector<bool> heard;
        for (double w : recorder.strengthAt(kMiddleC, from, to, ms))
            heard.push_back(w > kAudible);
        return heard;
    }

    // Milliseconds from asking for the tune until it is heard, or -1.
    qint64 playUntilHeard(cSoundMgr& sound, const char* tune, qint64& heardAt)
    {
        // Returns the delay in whole 20 ms windows. A first audible window at index 2 gives 40 ms,
        // and heardAt is asked + 2 * Frames(20). It returns -1 if the recording never reached a
        // second or no window was audible.
        const qint64 asked = recorder.now();
        sound.PlayMidi(QString::fromLatin1(tune));
        RunEventsFor(1000);
        if (!recorder.waitFor(asked + Frames(1000)))
            return -1;
        const std::vector<bool> heard = tuneHeard(asked, asked + Frames(1000));
        const auto first = std::find(heard.begin(), heard.end(), true);
        if (first == heard.end())
            return -1;
        heardAt = asked + (first - heard.begin()) * Frames(20);
        return (first - heard.begin()) * 20;
    }
    // The music device the manager uses, so tests can stop it behind the manager's back.
    FluidMusicDevice& music() { return backend.music; }

    // As at a game's start: the sounds are loaded, which opens the output.
    void startGame(cSoundMgr& sound)
    {
        // Loading a sound opens the output, and recording starts only once it runs, so the
        // recording holds no start-up silence.
        ASSERT_TRUE(MonitorRecorder::available()) << "no parec to listen with";
        sound.Init();
        ASSERT_EQ(sound.LoadSound(QStringLiteral("tone.wav"), QStringLiteral("Tone")), -1);
        ASSERT_TRUE(WaitForTheOutputToRun(backend.output));
        ASSERT_TRUE(recorder.start()) << "parec cannot record the output's monitor";
    }

    QString oldResourcePath;
    FakePrompts prompts;
    RealSoundDevices backend;
    MachineWatch watch;
    MonitorRecorder recorder;
};

// The cases run in order on one manager. Each before step leaves the tune from the case before in
// its own state, then long.mid is asked for and must be heard.
TEST_F(RealMusicTest, EachTuneIsHeardAtOnceAndPlaysOnHoweverTheOneBeforeWasLeft)
{
    NEED_AUDIO_OUTPUT();
    ASSERT_TRUE(music().available());
    cSoundMgr sound;
    ASSERT_NO_FATAL_FAILURE(startGame(sound));
    struct Case {
        const char* what;
        std::function<void()> before;
    } cases[] = {
        {"the first tune", [] {}},
        {"while another plays", [&] { RunEventsFor(300); }},
        {"after the one before ended", [&] {
             sound.PlayMidi(QStringLiteral("tune.mid"));
             RunEventsFor(3000);
         }},
        {"after Off", [&] {
             music().stop();
             RunEventsFor(300);
         }},
        {"after the sound system was turned off for a while", [&] {
             sound.Disable();
             RunEventsFor(2500);
         }},
    };
    for (const auto& c : cases) {
        c.before();
        qint64 heardAt = -1;
        const qint64 heardAfter = playUntilHeard(sound, "long.mid", heardAt);
        ASSERT_GE(heardAfter, 0) << c.what << ": never heard";
        // Recovers the frame where the tune was asked for from where it was heard and the delay.
        const qint64 asked = heardAt - Frames(static_cast<int>(heardAfter));
        const TimingBounds b = BoundsFor(watch.around(recorder, asked, heardAt + Frames(700)), c.what);
        EXPECT_LE(heardAfter, 300 + b.extraLateMs) << c.what;
        // An output that waits for data nobody announces plays nothing more.
        RunEventsFor(500);
        ASSERT_TRUE(recorder.waitFor(heardAt + Frames(700)));
        const std::vector<bool> later = tuneHeard(heardAt + Frames(200), heardAt + Frames(700), 100);
        // From 200 to 700 ms there are five 100 ms windows. A tight bound wants all five;
        // otherwise three.
        EXPECT_GE(std::count(later.begin(), later.end(), true), b.tight ? 5 : 3) << c.what << ": the output stalled";
    }
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(RealMusicTest, ATunePlaysOnceToItsEndAndAStoppedOneIsOverAtOnce)
{
    NEED_AUDIO_OUTPUT();
    ASSERT_TRUE(music().available());
    cSoundMgr sound;
    ASSERT_NO_FATAL_FAILURE(startGame(sound));
    qint64 heardAt = -1;
    ASSERT_GE(playUntilHeard(sound, "tune.mid", heardAt), 0); // one note of half a second
    RunEventsFor(2500);
    ASSERT_TRUE(recorder.waitFor(heardAt + Frames(3000)));
    // Three seconds of 20 ms windows from the moment the note was first heard.
    const std::vector<bool> heard = tuneHeard(heardAt, heardAt + Frames(3000), 20);
    const auto lastHeard = std::find(heard.rbegin(), heard.rend(), true);
    // The last audible window's index plus one, times 20. If none was heard this gives 0 and the
    // first check fails.
    const qint64 heardMs = (heard.rend() - lastHeard) * 20;
    EXPECT_GE(heardMs, 450) << "the whole note was heard";
    EXPECT_LE(heardMs, 2500) << "the tune ended once and nothing started it again";

    // Stopped, a tune is over at once.
    ASSERT_GE(playUntilHeard(sound, "long.mid", heardAt), 0);
    const qint64 stopped = recorder.now();
    music().stop();
    RunEventsFor(1500);
    ASSERT_TRUE(recorder.waitFor(stopped + Frames(1500)));
    const TimingBounds b = BoundsFor(watch.around(recorder, stopped, stopped + Frames(1000)), "the stopped tune");
    // Starts 200 ms after the stop, later by any lateness the watch allows, and must hold no
    // middle C in any 100 ms window.
    const std::vector<bool> after = tuneHeard(stopped + Frames(200 + b.extraLateMs), stopped + Frames(1500), 100);
    EXPECT_EQ(std::count(after.begin(), after.end(), true), 0) << "the tune after its stop";
}

TEST_F(RealDevicesTest, TheManagerOnTheRealDevicesFailsOnceAndNeverAsksForTheCd)
{
    FakePrompts prompts;
    CatchProgramEnd catchEnd;
    prompts.answer(Answer::Cancel); // a CD prompt would end the test instead of looping
    NoTimingBounds("the manager", "it judges what is said, not when sound plays");
    const QString oldResourcePath = gResourcePath;
    gResourcePath = dir.path() + QStringLiteral("/");
    {
        cSoundMgr sound;
        sound.Init();
        // The sounds are read all the same, to play once a server answers.
        EXPECT_EQ(sound.LoadSound(QStringLiteral("TONE.wav"), QStringLiteral("LiteUp")), -1);
        EXPECT_EQ(sound.LoadSound(QStringLiteral("tone.wav"), QStringLiteral("Click")), -1);
        // With an output, no prompt appears and a sound plays. Without one, a single failure
        // prompt appears and the manager turns itself off.
        if (HasAudioOutput()) {
            RunEventsFor(300);
            EXPECT_TRUE(prompts.shown.empty());
            // Asked for as "click" though loaded as "Click".
            EXPECT_TRUE(sound.PlayLocal(QStringLiteral("click"), 0, true));
        } else {
            EXPECT_TRUE(RunEventsUntil([&] { return !prompts.shown.empty(); }, 5000));
            EXPECT_EQ(prompts.texts(), QStringList{kSoundSystemFailedText});
            EXPECT_FALSE(sound.m_bEnabled);
        }
        // Cleared so the check below sees only what the tunes bring, which must be nothing.
        prompts.shown.clear();
        EXPECT_NO_THROW(sound.PlayMidi(QStringLiteral("tune.mid")));
        if (!HasAudioOutput()) {
            EXPECT_NO_THROW(sound.PlayMidi(QStringLiteral("missing.mid")));
        }
        EXPECT_TRUE(prompts.shown.empty());
        sound.UnloadSounds();
    }
    // Restored after the block, so the manager is destroyed while the temporary directory is still
    // the resource path.
    gResourcePath = oldResourcePath;
}

} // namespace
