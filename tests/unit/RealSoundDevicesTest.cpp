// The real audio devices. The test machines may have no audio output at all;
// there the devices must refuse cleanly, and where there is one they must work.
#include "engine/app/Globals.h"
#include "engine/media/FluidMusicDevice.h"
#include "engine/media/MidiFile.h"
#include "engine/media/PcmSource.h"
#include "engine/media/QtWavePool.h"
#include "engine/media/WavFile.h"
#include "engine/media/cSoundMgr.h"
#include "support/SoundFiles.h"
#include "support/TestSupport.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using soundfiles::MakeMidi;
using soundfiles::MakeWav;
using soundfiles::WavSpec;
using soundfiles::WriteFile;

bool HasAudioOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }

TEST(WavFileTest, ReadsSixteenBitPcmAndRefusesEverythingElse)
{
    QByteArray withListChunk = MakeWav({10, 8000, 1, 16, 1});
    // An odd-sized chunk before the samples, padded to an even length.
    withListChunk.insert(12, QByteArray("LIST\x03\x00\x00\x00" "abc\x00", 12));
    QByteArray truncated = MakeWav({100, 22050, 2, 16, 1});
    truncated.chop(7); // the data chunk claims more than the file holds
    QByteArray extensible = MakeWav({4, 44100, 1, 16, 0xFFFE});

    struct Case {
        const char* what;
        QByteArray bytes;
        bool ok;
        int rate, channels;
        qsizetype pcmBytes;
    } cases[] = {
        {"mono", MakeWav({441, 44100, 1, 16, 1}), true, 44100, 1, 882},
        {"stereo", MakeWav({10, 11025, 2, 16, 1}), true, 11025, 2, 40},
        {"no samples", MakeWav({0, 44100, 1, 16, 1}), true, 44100, 1, 0},
        {"a chunk before the format", withListChunk, true, 8000, 1, 20},
        {"a short data chunk keeps its whole frames", truncated, true, 22050, 2, 400 - 8},
        {"8-bit samples", MakeWav({10, 8000, 1, 8, 1}), false, 0, 0, 0},
        {"floating point", MakeWav({10, 8000, 1, 16, 3}), false, 0, 0, 0},
        {"extensible without its sub-format", extensible, false, 0, 0, 0},
        {"not RIFF", QByteArray("MThd\x00\x00\x00\x06", 8), false, 0, 0, 0},
        {"empty", QByteArray(), false, 0, 0, 0},
        {"only a header", MakeWav().left(12), false, 0, 0, 0},
        {"format cut short", MakeWav().left(30), false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto wav = ParseWav(c.bytes);
        ASSERT_EQ(wav.has_value(), c.ok) << c.what;
        if (!wav)
            continue;
        EXPECT_EQ(wav->sampleRate, c.rate) << c.what;
        EXPECT_EQ(wav->channels, c.channels) << c.what;
        EXPECT_EQ(wav->pcm.size(), c.pcmBytes) << c.what;
    }
}

TEST(MidiFileTest, RecognisesAStandardMidiFileByItsHeaderAndFirstTrack)
{
    const QByteArray good = MakeMidi();
    QByteArray noTracks = good;
    noTracks[11] = 0;
    QByteArray longHeader = good;
    longHeader[7] = 8; // a header two bytes longer: the track no longer starts where it should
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

TEST(PcmSourceTest, StopKeepsThePlaceRewindGoesBackAndSilenceFollows)
{
    PcmSource source(QByteArray("abcdef"));
    source.setSilentTail(3);
    EXPECT_EQ(source.read(4), QByteArray("abcd"));
    // An audio sink stopped here would start again at "ef".
    EXPECT_EQ(source.read(100), QByteArray("ef\0\0\0", 5));
    EXPECT_EQ(source.read(100), QByteArray());
    source.rewind();
    EXPECT_EQ(source.read(2), QByteArray("ab"));
}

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

TEST_F(RealDevicesTest, WavePoolOpensOnlyWhereThereIsAnOutputAndNeverCrashes)
{
    QtWavePool pool;
    int reports = 0;
    pool.setDoneHandler([&](int) { ++reports; });
    const bool opened = pool.open(3, file("tone.wav"));
    EXPECT_EQ(opened, HasAudioOutput());
    if (opened) {
        EXPECT_EQ(pool.mode(3), WaveMode::Stopped);
        EXPECT_TRUE(pool.play(3));
        EXPECT_EQ(pool.mode(3), WaveMode::Playing);
        EXPECT_TRUE(pool.stop(3));
        EXPECT_TRUE(pool.prev(3));
        QCoreApplication::processEvents();
        EXPECT_EQ(reports, 1) << "a stopped sound reports its end";
        EXPECT_TRUE(pool.close(3));
    } else {
        EXPECT_EQ(pool.mode(3), WaveMode::Closed);
        EXPECT_FALSE(pool.play(3));
    }
    EXPECT_FALSE(pool.open(4, file("tune.mid"))) << "not a wave file";
    EXPECT_FALSE(pool.open(IWavePool::kDevices, file("tone.wav")));
    EXPECT_FALSE(pool.open(-1, file("tone.wav")));
    EXPECT_FALSE(pool.stop(5)) << "never opened";
    pool.shutdown();
    EXPECT_FALSE(pool.open(3, file("tone.wav")));
}

TEST_F(RealDevicesTest, WithAnOutputASoundReportsItsNaturalEndOnce)
{
    if (!HasAudioOutput())
        GTEST_SKIP() << "no audio output on this machine";
    ASSERT_TRUE(WriteFile(file("short.wav"), MakeWav({441, 44100, 1, 16, 1})));
    QtWavePool pool;
    std::vector<int> reports;
    pool.setDoneHandler([&](int device) { reports.push_back(device); });
    ASSERT_TRUE(pool.open(7, file("short.wav")));
    ASSERT_TRUE(pool.play(7));
    QDeadlineTimer deadline(5000);
    while (reports.empty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(reports, std::vector<int>{7});
    EXPECT_EQ(pool.mode(7), WaveMode::Stopped);
    // Rewound, it plays again from the start.
    EXPECT_TRUE(pool.prev(7));
    EXPECT_TRUE(pool.play(7));
    EXPECT_TRUE(pool.close(7));
}

TEST_F(RealDevicesTest, MusicDeviceNeedsAnOutputAndTheSoundFont)
{
    FluidMusicDevice music(QStringLiteral(BRIM_SOUNDFONT));
    const bool expected = HasAudioOutput() && QFileInfo::exists(QStringLiteral(BRIM_SOUNDFONT));
    EXPECT_EQ(music.available(), expected);
    EXPECT_EQ(music.open(file("tune.mid")), expected);
    if (expected) {
        EXPECT_TRUE(music.play());
        music.stop();
        EXPECT_FALSE(music.open(file("tone.wav"))) << "not a MIDI file";
    }
    music.close();
    EXPECT_FALSE(music.play()) << "nothing is open";

    FluidMusicDevice withoutFont(dir.filePath(QStringLiteral("missing.sf2")));
    EXPECT_FALSE(withoutFont.available());
}

TEST_F(RealDevicesTest, TheManagerOnTheRealDevicesFailsOnceAndNeverAsksForTheCd)
{
    FakePrompts prompts;
    CatchProgramEnd catchEnd;
    prompts.answer(Answer::Cancel); // a CD prompt would end the test instead of looping
    const QString oldResourcePath = gResourcePath;
    gResourcePath = dir.path() + QStringLiteral("/");
    {
        cSoundMgr sound;
        sound.Init();
        const int16_t expected = HasAudioOutput() ? -1 : 0;
        EXPECT_EQ(sound.LoadSound(QStringLiteral("TONE.wav"), QStringLiteral("LiteUp")), expected);
        EXPECT_EQ(sound.LoadSound(QStringLiteral("tone.wav"), QStringLiteral("Click")), expected);
        if (HasAudioOutput()) {
            EXPECT_TRUE(prompts.shown.empty());
            EXPECT_TRUE(sound.PlayLocal(QStringLiteral("click"), 0, true));
        } else {
            EXPECT_EQ(prompts.texts(), QStringList{kSoundSystemFailedText});
            EXPECT_FALSE(sound.m_bEnabled);
        }
        prompts.shown.clear();
        EXPECT_NO_THROW(sound.PlayMidi(QStringLiteral("tune.mid")));
        if (!HasAudioOutput()) {
            EXPECT_NO_THROW(sound.PlayMidi(QStringLiteral("missing.mid")));
        }
        EXPECT_TRUE(prompts.shown.empty());
        sound.UnloadSounds();
    }
    gResourcePath = oldResourcePath;
}

} // namespace
