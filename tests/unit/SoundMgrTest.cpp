/*
 * Tests the sound manager against a fake backend that logs each device command as "<index>
 * <verb>", each music-device step, and every prompt shown. The fixture makes a temporary audio
 * folder and initialises the manager. The tests write WAV or MIDI files into that folder, then
 * drive the manager through LoadSound, PlayLocal, StopLocal, Disable, Enable, UnloadSounds and
 * PlayMidi. They also raise backend events such as finish, reportDone and failed. Most checks
 * compare whole command logs, so the order in which the manager talks to its devices is part of
 * what is tested.
 */
#include "engine/base/CdPrompt.h"
#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "engine/media/cSoundMgr.h"
#include "support/FakeSoundBackend.h"
#include "support/SoundFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

using soundfiles::MakeMidi;
using soundfiles::MakeWav;
using soundfiles::WriteFile;

// Each test gets a fresh audio folder and an initialised manager. The fake prompts and backend are
// fixture members, so a manager built inside a test, as the table-driven tests do, reports to the
// same fakes and their logs.
class SoundMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops the test before any file is written if the temporary folder could not be made.
        ASSERT_TRUE(audio.isValid());
        // Init leaves m_bEnabled set, as the Disable test checks. Every load and play below
        // depends on that.
        sound.Init();
    }

    // Resolves a bare file name inside the temporary audio folder. The expected device paths are
    // built with it, so they match what the manager hands to the backend.
    QString audioPath(const QString& file) const { return audio.file(file); }
    // Writes a generated WAV or MIDI file and fails the test at once if the write fails, so later
    // load checks never run against a missing file.
    void addWav(const QString& file) { ASSERT_TRUE(WriteFile(audioPath(file), MakeWav())); }
    void addTune(const QString& file) { ASSERT_TRUE(WriteFile(audioPath(file), MakeMidi())); }

    // Loads one sound per name from "<name>.wav", then forgets the commands so far.
    void load(const QStringList& names)
    {
        for (const QString& name : names) {
            addWav(name + QStringLiteral(".wav"));
            // LoadSound returns -1 when the sound is loaded and 0 when it is refused or fails, as
            // the tests below check.
            ASSERT_EQ(sound.LoadSound(name + QStringLiteral(".wav"), name), -1) << name.toStdString();
        }
        // Clearing both logs lets each test's expectations start from its own first command.
        devices.commands.clear();
        devices.music.clear();
    }

    soundfiles::AudioFolder audio;
    FakePrompts prompts;
    FakeSoundBackend devices;
    cSoundMgr sound; // after the devices: it closes them when it goes
};

TEST_F(SoundMgrTest, LoadOrderIsTheDeviceIndexAndFilesMatchWithoutRegardToCase)
{
    // The file on disk is "Hover.WAV" but is asked for as "hover.wav", and the device still gets
    // the on-disk path. Loading the same file again under another name opens a third device, so
    // handles follow load order, not file identity.
    addWav(QStringLiteral("Hover.WAV"));
    addWav(QStringLiteral("click.wav"));
    EXPECT_EQ(sound.LoadSound(QStringLiteral("hover.wav"), QStringLiteral("LiteUp")), -1);
    EXPECT_EQ(sound.LoadSound(QStringLiteral("CLICK.wav"), QStringLiteral("Click")), -1);
    EXPECT_EQ(sound.LoadSound(QStringLiteral("Hover.WAV"), QStringLiteral("Again")), -1);

    EXPECT_EQ(devices.commands, QStringList({"0 open", "1 open", "2 open"}));
    EXPECT_EQ(devices.opened[0], audioPath(QStringLiteral("Hover.WAV")));
    EXPECT_EQ(devices.opened[1], audioPath(QStringLiteral("click.wav")));
    EXPECT_EQ(devices.opened[2], audioPath(QStringLiteral("Hover.WAV")));
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(SoundMgrTest, TwentySoundsFitAndTheTwentyFirstIsRefusedWithAMessage)
{
    QStringList names;
    // Fills the table to kMaxSounds entries, which land on devices 0 to kMaxSounds-1.
    for (int i = 0; i < cSoundMgr::kMaxSounds; ++i)
        names << QStringLiteral("s%1").arg(i);
    load(names);
    addWav(QStringLiteral("extra.wav"));

    // The refused load returns 0 and shows the capacity message with an OK button and no title.
    // Unlike a device failure, it leaves digital sounds on.
    EXPECT_EQ(sound.LoadSound(QStringLiteral("extra.wav"), QStringLiteral("extra")), 0);
    EXPECT_EQ(prompts.texts(), QStringList{kMaxSoundsText});
    EXPECT_EQ(prompts.shown[0].buttons, Buttons::Ok);
    EXPECT_TRUE(prompts.shown[0].title.isEmpty());
    EXPECT_TRUE(devices.commands.isEmpty()) << "device 20 is never opened";
    EXPECT_TRUE(sound.m_bEnabled);

    // The table keeps its sounds; the refused one stays unknown.
    EXPECT_TRUE(sound.PlayLocal(QStringLiteral("S19"), 0, false));
    EXPECT_FALSE(sound.PlayLocal(QStringLiteral("extra"), 0, false));
    EXPECT_EQ(devices.commands, QStringList{"19 play"});

    // A full table is reported even while digital sounds are off.
    sound.Disable();
    // An ordinary load while off returns 0 with no prompt, so the capacity check is not skipped by
    // the off state.
    EXPECT_EQ(sound.LoadSound(QStringLiteral("extra.wav"), QStringLiteral("extra")), 0);
    EXPECT_EQ(prompts.texts(), QStringList({kMaxSoundsText, kMaxSoundsText}));
}

TEST_F(SoundMgrTest, WhileOffNothingLoadsPlaysOrStopsAndNothingIsSaid)
{
    load({"Click"});
    sound.Disable();
    // Disable itself sends stop and rewind commands, so the log is cleared after it to see only
    // what the calls below send.
    devices.commands.clear();
    addWav(QStringLiteral("late.wav"));

    // While off, a load returns 0 and opens no device, and play and stop send nothing.
    EXPECT_EQ(sound.LoadSound(QStringLiteral("late.wav"), QStringLiteral("Late")), 0);
    EXPECT_FALSE(sound.PlayLocal(QStringLiteral("Click"), 0, false));
    sound.StopLocal(QStringLiteral("Click"));
    EXPECT_TRUE(devices.commands.isEmpty());
    EXPECT_TRUE(prompts.shown.empty());

    // Turned on again, the sound that could not load stays unknown for the game.
    sound.Enable();
    EXPECT_FALSE(sound.PlayLocal(QStringLiteral("Late"), 0, false));
    // Click was loaded before Disable and plays on device 0 once sounds are on again.
    EXPECT_TRUE(sound.PlayLocal(QStringLiteral("Click"), 0, false));
    EXPECT_EQ(devices.commands, QStringList{"0 play"});
}

TEST_F(SoundMgrTest, NamesMatchWithoutRegardToCaseAndTheFirstLoadedWins)
{
    load({"Click", "Other"});
    addWav(QStringLiteral("second.wav"));
    // A second sound under the same name, in another case, takes device 2 but is never chosen.
    ASSERT_EQ(sound.LoadSound(QStringLiteral("second.wav"), QStringLiteral("CLICK")), -1);
    devices.commands.clear();

    // Each spelling finds device 0, the first entry. The log shows that asking again for the
    // current one-shot stops it and plays it again on the same device, with no rewind in between.
    for (const char* name : {"CLICK", "click", "Click"}) {
        EXPECT_TRUE(sound.PlayLocal(QString::fromLatin1(name), 0, false)) << name;
        EXPECT_EQ(sound.Controls().nCurrent, 0) << name;
    }
    // A prefix of a name does not match; the call returns false and sends nothing.
    EXPECT_FALSE(sound.PlayLocal(QStringLiteral("Clic"), 0, false));
    EXPECT_EQ(devices.commands, QStringList({"0 play", "0 stop", "0 play", "0 stop", "0 play"}));
}

// Sounds A, B and C are loaded on devices 0, 1 and 2.
struct Step {
    // Play and PlayLooped call PlayLocal unlooped or looped, and Stop calls StopLocal. Finish
    // makes the fake device end its pass, and Report delivers only a pass report from the device.
    enum Kind { Play, PlayLooped, Stop, Finish, Report } kind;
    const char* arg; // a sound name, or a device index for Finish and Report
};

// One row of the pool table. The steps run in order, then the command log, nCurrent (-1 when
// nothing is current) and the set of looping devices must all match exactly.
struct PoolCase {
    const char* what;
    std::vector<Step> steps;
    QStringList commands;
    int current;
    std::set<int> loops; // the devices that loop in the pool, without a gap at the seam
};

TEST_F(SoundMgrTest, OneDigitalSoundAtATime)
{
    using S = Step;
    // Rules read from the rows. A current looped sound blocks every other play request, yet
    // PlayLocal still returns true for them. A current one-shot is stopped when another sound is
    // asked for. The end of a pass rewinds the device with "prev" and restarts it only for the
    // current looped sound. What a Report yields depends on whether these rules would replay the
    // sound: nothing, a stop, or a lone rewind.
    const PoolCase cases[] = {
        {"the first sound plays at once, whatever its handle", {{S::PlayLooped, "C"}}, {"2 play"}, 2, {2}},
        {"a one-shot that is current gives way", {{S::Play, "A"}, {S::Play, "B"}}, {"0 play", "0 stop", "1 play"}, 1, {}},
        {"a current looped sound drops every other request",
         {{S::PlayLooped, "A"}, {S::Play, "B"}, {S::PlayLooped, "C"}},
         {"0 play"},
         0,
         {0}},
        {"a sound asked for again goes on without a rewind", {{S::Play, "A"}, {S::Play, "A"}}, {"0 play", "0 stop", "0 play"}, 0, {}},
        {"the end of a one-shot only rewinds it", {{S::Play, "A"}, {S::Finish, "0"}}, {"0 play", "0 prev"}, 0, {}},
        {"the current looped sound restarts at each end",
         {{S::PlayLooped, "A"}, {S::Finish, "0"}, {S::Finish, "0"}},
         {"0 play", "0 prev", "0 play", "0 prev", "0 play"},
         0,
         {0}},
        {"the current looped sound asked for unlooped stops after its pass",
         {{S::PlayLooped, "A"}, {S::Play, "A"}, {S::Finish, "0"}},
         {"0 play", "0 stop", "0 play", "0 prev"},
         0,
         {}},
        {"stopping the current sound stops and rewinds it",
         {{S::PlayLooped, "A"}, {S::Stop, "A"}, {S::Play, "B"}},
         {"0 play", "0 stop", "0 prev", "1 play"},
         1,
         {}},
        {"stopping another sound releases the looped one, which is not restarted",
         {{S::PlayLooped, "A"}, {S::Stop, "B"}, {S::Play, "C"}, {S::Finish, "0"}},
         {"0 play", "1 stop", "1 prev", "2 play", "0 prev"},
         2,
         {}},
        {"stopping an unknown name does nothing", {{S::Play, "A"}, {S::Stop, "nope"}}, {"0 play"}, 0, {}},
        {"a pass of the current looped sound plays on", {{S::PlayLooped, "A"}, {S::Report, "0"}}, {"0 play"}, 0, {0}},
        {"a pass that the rules would not replay is stopped at once",
         {{S::PlayLooped, "A"}, {S::Stop, "B"}, {S::Report, "0"}},
         {"0 play", "1 stop", "1 prev", "0 stop"},
         -1,
         {}},
        {"a report from a device never played only rewinds it", {{S::Report, "1"}}, {"1 prev"}, -1, {}},
    };
    // Each row gets a fresh manager but shares the fixture's backend, so the files are rewritten
    // and the log is cleared before the steps run.
    for (const auto& c : cases) {
        cSoundMgr mgr;
        mgr.Init();
        for (const char* name : {"A", "B", "C"}) {
            addWav(QStringLiteral("%1.wav").arg(QLatin1String(name)));
            // The three loads open devices 0, 1 and 2 in that order, which the device indexes in
            // the rows rely on.
            ASSERT_EQ(mgr.LoadSound(QStringLiteral("%1.wav").arg(QLatin1String(name)), QString::fromLatin1(name)), -1);
        }
        devices.commands.clear();
        for (const Step& step : c.steps) {
            const QString arg = QString::fromLatin1(step.arg);
            switch (step.kind) {
            case Step::Play:
            case Step::PlayLooped:
                EXPECT_TRUE(mgr.PlayLocal(arg, 0, step.kind == Step::PlayLooped)) << c.what;
                break;
            case Step::Stop:
                mgr.StopLocal(arg);
                break;
            case Step::Finish:
                // finish simulates the device playing to its end and drives the manager's
                // completion handling. reportDone sends only the report.
                devices.finish(arg.toInt());
                break;
            case Step::Report:
                devices.reportDone(arg.toInt());
                break;
            }
        }
        EXPECT_EQ(devices.commands, c.commands) << c.what;
        EXPECT_EQ(mgr.Controls().nCurrent, c.current) << c.what;
        EXPECT_EQ(devices.loops, c.loops) << c.what;
        EXPECT_TRUE(prompts.shown.empty()) << c.what;
        // loops is cleared by hand because the backend outlives each row's manager.
        devices.loops.clear();
    }
}

TEST_F(SoundMgrTest, ADroppedRequestStillSetsItsLoopedFlagAndAzimuthChangesNothing)
{
    load({"A", "B"});
    // A becomes current and looped at azimuth 5000.
    ASSERT_TRUE(sound.PlayLocal(QStringLiteral("A"), 5000, true));
    // B's request is dropped and sends nothing, but it still marks device 1 as looped. PanBase
    // reads 1 after both azimuths.
    EXPECT_TRUE(sound.PlayLocal(QStringLiteral("B"), -5000, true));
    EXPECT_TRUE(sound.IsLooped(1));
    EXPECT_EQ(devices.commands, QStringList{"0 play"});
    EXPECT_EQ(sound.PanBase, 1);
}

TEST_F(SoundMgrTest, CompletionsArrivingWhileTheHandlerIsBusyAreIgnored)
{
    load({"A"});
    ASSERT_TRUE(sound.PlayLocal(QStringLiteral("A"), 0, true));
    devices.commands.clear();
    // The device reports again while the handler is still rewinding or restarting it.
    devices.afterCommand = [this](int device, const QString&) { devices.finish(device); };
    devices.finish(0);
    devices.afterCommand = nullptr;
    EXPECT_EQ(devices.commands, QStringList({"0 prev", "0 play"}));

    devices.commands.clear();
    // With the hook removed, a later finish is handled in full again.
    devices.finish(0);
    EXPECT_EQ(devices.commands, QStringList({"0 prev", "0 play"})) << "the handler is free again";
}

// device and command name the backend call that is made to fail. act performs the operation and
// returns its boolean result, or false where the operation has none.
struct FailureCase {
    const char* what;
    int device;
    const char* command;
    std::function<bool(cSoundMgr&, FakeSoundBackend&)> act; // returns the operation's result
    bool expected;
};

TEST_F(SoundMgrTest, ADeviceFailureTurnsDigitalSoundsAndTheMusicOffWithTheMessage)
{
    // Each row makes one kind of command fail: a play, the stop sent when a one-shot gives way, an
    // explicit stop, the rewind after a pass, or the restart of a looped sound. Every row must
    // show the failure message once, turn digital sounds off, stop and close the music, and leave
    // nothing current.
    const FailureCase cases[] = {
        {"play", 0, "play", [](cSoundMgr& m, FakeSoundBackend&) { return m.PlayLocal(QStringLiteral("A"), 0, false); }, false},
        {"stop of the sound that gives way", 0, "stop",
         [](cSoundMgr& m, FakeSoundBackend&) {
             m.PlayLocal(QStringLiteral("A"), 0, false);
             return m.PlayLocal(QStringLiteral("B"), 0, false);
         },
         false},
        {"StopLocal", 1, "stop",
         [](cSoundMgr& m, FakeSoundBackend&) {
             // Lower-case "b" still finds B on device 1, whose stop is made to fail.
             m.StopLocal(QStringLiteral("b"));
             return false;
         },
         false},
        {"rewind after the end", 0, "prev",
         [](cSoundMgr& m, FakeSoundBackend& d) {
             m.PlayLocal(QStringLiteral("A"), 0, true);
             d.finish(0);
             return false;
         },
         false},
        {"restart of the looped sound", 0, "play",
         [](cSoundMgr& m, FakeSoundBackend& d) {
             // The play that starts A must succeed here, so the failure is cleared first and set
             // again only for the restart that follows finish.
             d.failing.clear();
             m.PlayLocal(QStringLiteral("A"), 0, true);
             d.failOn(0, QStringLiteral("play"));
             d.finish(0);
             return false;
         },
         false},
    };
    // The tune is written once. Each row opens it through PlayMidi so the failure can be seen to
    // stop the music.
    addTune(QStringLiteral("tune.mid"));
    for (const auto& c : cases) {
        // The prompts and the backend outlive each row's manager, so their state is reset by hand.
        prompts.shown.clear();
        cSoundMgr mgr;
        mgr.Init();
        for (const char* name : {"A", "B"}) {
            addWav(QStringLiteral("%1.wav").arg(QLatin1String(name)));
            ASSERT_EQ(mgr.LoadSound(QStringLiteral("%1.wav").arg(QLatin1String(name)), QString::fromLatin1(name)), -1);
        }
        mgr.PlayMidi(QStringLiteral("tune.mid"));
        // The music log is cleared after the tune starts, so only the stop and close caused by the
        // failure remain.
        devices.music.clear();
        devices.failing.clear();
        devices.failOn(c.device, QString::fromLatin1(c.command));

        EXPECT_EQ(c.act(mgr, devices), c.expected) << c.what;
        EXPECT_EQ(prompts.texts(), QStringList{kSoundSystemFailedText}) << c.what;
        EXPECT_FALSE(mgr.m_bEnabled) << c.what;
        EXPECT_EQ(devices.music, QStringList({"stop", "close"})) << c.what << ": the music stops too";
        EXPECT_EQ(mgr.Controls().nCurrent, -1) << c.what;

        // Off for now; the next Enable brings the loaded sounds back, not the music.
        devices.failing.clear();
        // Clearing the failure alone does not bring sounds back. After Enable, the log holds only
        // B's play, so Enable reopened no device.
        EXPECT_FALSE(mgr.PlayLocal(QStringLiteral("B"), 0, false)) << c.what;
        mgr.Enable();
        devices.commands.clear();
        EXPECT_TRUE(mgr.PlayLocal(QStringLiteral("B"), 0, false)) << c.what;
        EXPECT_EQ(devices.commands, QStringList{"1 play"}) << c.what;
        EXPECT_EQ(devices.music, QStringList({"stop", "close"})) << c.what;
        // Enable shows no second message.
        EXPECT_EQ(prompts.shown.size(), 1u) << c.what;
    }
}

TEST_F(SoundMgrTest, ASoundThatCannotBeOpenedTurnsSoundsOffAndKeepsItsHandleFree)
{
    // A WAV one level above the audio folder does exist. The "../outside.wav" row therefore fails
    // because of where it points, not because the file is missing.
    ASSERT_TRUE(WriteFile(QDir(audio.root()).filePath(QStringLiteral("outside.wav")), MakeWav()));
    // deviceRefuses makes device 1's open fail for a file that exists inside the folder.
    struct Case {
        const char* what;
        const char* file;
        bool deviceRefuses;
    } cases[] = {
        {"a file that is not there", "missing.wav", false},
        {"a name leaving the audio folder", "../outside.wav", false},
        {"an absolute name", "/etc/hostname", false},
        {"a drive name", "C:\\Audio\\a.wav", false},
        {"a file the device refuses", "a.wav", true},
    };
    addWav(QStringLiteral("a.wav"));
    for (const auto& c : cases) {
        prompts.shown.clear();
        cSoundMgr mgr;
        mgr.Init();
        // First takes device 0, so the load under test would use handle 1.
        ASSERT_EQ(mgr.LoadSound(QStringLiteral("a.wav"), QStringLiteral("First")), -1);
        devices.commands.clear();
        if (c.deviceRefuses)
            devices.failOn(1, QStringLiteral("open"));

        // Every row, whether the path is rejected or the device refuses, returns 0, shows the
        // failure message and turns sounds off.
        EXPECT_EQ(mgr.LoadSound(QString::fromLatin1(c.file), QStringLiteral("Second")), 0) << c.what;
        EXPECT_EQ(prompts.texts(), QStringList{kSoundSystemFailedText}) << c.what;
        EXPECT_FALSE(mgr.m_bEnabled) << c.what;

        devices.failing.clear();
        mgr.Enable();
        EXPECT_FALSE(mgr.PlayLocal(QStringLiteral("Second"), 0, false)) << c.what;
        devices.commands.clear();
        // Third is opened on device 1, the handle the failed load would have used.
        EXPECT_EQ(mgr.LoadSound(QStringLiteral("a.wav"), QStringLiteral("Third")), -1) << c.what;
        EXPECT_EQ(devices.commands, QStringList{"1 open"}) << c.what << ": the count did not grow";
    }
}

TEST_F(SoundMgrTest, AFileThatCannotBeDecodedFailsItsOwnLoadAndNothingElse)
{
    addWav(QStringLiteral("a.wav"));
    addWav(QStringLiteral("odd.wav"));
    ASSERT_EQ(sound.LoadSound(QStringLiteral("a.wav"), QStringLiteral("First")), -1);
    // Device 1 fails its read, as for a file whose data cannot be decoded.
    devices.failOn(1, QStringLiteral("read"));

    // Unlike a failed open, a failed read only fails this load: there is no message and sounds
    // stay on.
    EXPECT_EQ(sound.LoadSound(QStringLiteral("odd.wav"), QStringLiteral("Odd")), 0);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(sound.m_bEnabled);
    EXPECT_FALSE(sound.PlayLocal(QStringLiteral("Odd"), 0, false)) << "the sound stays unknown";

    devices.failing.clear();
    devices.commands.clear();
    // Second opens device 1, so the failed load freed its slot, and First on device 0 still plays.
    EXPECT_EQ(sound.LoadSound(QStringLiteral("a.wav"), QStringLiteral("Second")), -1);
    EXPECT_TRUE(sound.PlayLocal(QStringLiteral("First"), 0, false));
    EXPECT_EQ(devices.commands, QStringList({"1 open", "0 play"})) << "the handle stayed free";
}

TEST_F(SoundMgrTest, DisableStopsEverySoundAndTheMusicAndEnableReplaysNothing)
{
    load({"A", "B"});
    // B is current and looped on device 1.
    ASSERT_TRUE(sound.PlayLocal(QStringLiteral("B"), 0, true));
    devices.commands.clear();

    sound.Disable();
    // Disable stops and rewinds each loaded device in handle order, not only the current one, then
    // stops and closes the music. The current handle is cleared and direct control ends.
    EXPECT_EQ(devices.commands, QStringList({"0 stop", "0 prev", "1 stop", "1 prev"}));
    EXPECT_EQ(devices.music, QStringList({"stop", "close"}));
    EXPECT_EQ(sound.Controls().nCurrent, -1);
    EXPECT_FALSE(sound.m_bEnabled);
    EXPECT_FALSE(sound.m_DirectControl);

    // Already off: only the music device is told again.
    devices.commands.clear();
    devices.music.clear();
    sound.Disable();
    EXPECT_TRUE(devices.commands.isEmpty());
    EXPECT_EQ(devices.music, QStringList({"stop", "close"}));

    devices.music.clear();
    // Init turns sounds on again without sending any command or restarting the music or the looped
    // B.
    sound.Init();
    EXPECT_TRUE(sound.m_bEnabled);
    EXPECT_TRUE(devices.commands.isEmpty());
    EXPECT_TRUE(devices.music.isEmpty());
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(SoundMgrTest, UnloadClosesEveryDeviceAndTheNextGameStartsAtHandleZero)
{
    load({"A", "B"});
    // UnloadSounds first turns sounds off, which stops and rewinds each device. It then stops,
    // rewinds and closes each device in order, and the music is stopped and closed as well.
    sound.UnloadSounds();
    EXPECT_EQ(devices.commands, QStringList({"0 stop", "0 prev", "1 stop", "1 prev", // turning off
                                             "0 stop", "0 prev", "0 close", "1 stop", "1 prev", "1 close"}));
    EXPECT_EQ(devices.music, QStringList({"stop", "close"}));
    EXPECT_FALSE(sound.m_bEnabled);

    devices.commands.clear();
    sound.Init();
    addWav(QStringLiteral("next.wav"));
    // The first load after Init takes handle 0 again.
    EXPECT_EQ(sound.LoadSound(QStringLiteral("next.wav"), QStringLiteral("A")), -1);
    EXPECT_EQ(devices.commands, QStringList{"0 open"});
    EXPECT_FALSE(sound.PlayLocal(QStringLiteral("B"), 0, false)) << "the old table is gone";

    // With nothing loaded, unloading only turns sounds off and stops the music.
    cSoundMgr fresh;
    fresh.Init();
    devices.commands.clear();
    devices.music.clear();
    fresh.UnloadSounds();
    EXPECT_TRUE(devices.commands.isEmpty());
    EXPECT_EQ(devices.music, QStringList({"stop", "close"}));
    EXPECT_FALSE(fresh.m_bEnabled);
}

TEST_F(SoundMgrTest, AnUnloadThatADeviceRefusesLeavesAWarningAndEmptiesTheTable)
{
    load({"A", "B"});
    // Device 0 refuses to close. UnloadSounds writes one warning quoting the sound's name, still
    // closes device 1 and shows no prompt.
    devices.failOn(0, QStringLiteral("close"));
    CapturedWarnings warnings;
    sound.UnloadSounds();
    ASSERT_EQ(warnings.lines().size(), 1) << warnings.lines().join(u'|').toStdString();
    EXPECT_TRUE(warnings.lines()[0].contains(QLatin1String("\"A\""))) << warnings.lines()[0].toStdString();
    EXPECT_TRUE(devices.commands.contains(QStringLiteral("1 close"))) << "the other sounds are closed all the same";
    EXPECT_TRUE(prompts.shown.empty());
    // The table is emptied even though A's device did not close.
    EXPECT_FALSE(sound.PlayLocal(QStringLiteral("B"), 0, false));
}

TEST_F(SoundMgrTest, PlayMidiOpensTheTuneOfTheAudioFolderEvenWhileDigitalSoundsAreOff)
{
    addTune(QStringLiteral("Rock1.mid"));
    sound.Disable();
    devices.music.clear();

    // The tune is asked for in another case, and the device opens the on-disk path. Music starts
    // with a stop and close of whatever was playing, then open and play, even while digital sounds
    // are off.
    sound.PlayMidi(QStringLiteral("ROCK1.mid"));
    EXPECT_EQ(devices.music, QStringList({"stop", "close", "open " + audioPath(QStringLiteral("Rock1.mid")), "play"}));
    EXPECT_FALSE(sound.m_DirectControl);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(SoundMgrTest, ATuneThatCannotBeReadBringsTheCdPrompt)
{
    addTune(QStringLiteral("jazz1.mid"));
    // unreadable is how many times the fake refuses to read the tune before it succeeds. answers
    // are queued for the CD prompts in order, and opens lists the file each attempt hands to the
    // device.
    struct Case {
        const char* what;
        const char* file;
        int unreadable;
        std::vector<Answer> answers;
        bool ends;
        QStringList opens; // files given to the device, relative to the audio folder
    } cases[] = {
        {"missing, Cancel", "Jazz9.mid", 0, {Answer::Cancel}, true, {}},
        {"missing, OK, Cancel", "Jazz9.mid", 0, {Answer::Ok, Answer::Cancel}, true, {}},
        {"a name leaving the folder, Cancel", "../jazz1.mid", 0, {Answer::Cancel}, true, {}},
        {"unreadable once, OK retries", "Jazz1.mid", 1, {Answer::Ok}, false, {"jazz1.mid", "jazz1.mid"}},
        {"unreadable twice, OK, Cancel", "Jazz1.mid", 2, {Answer::Ok, Answer::Cancel}, true, {"jazz1.mid", "jazz1.mid"}},
    };
    // A missing file or a path leaving the folder never reaches the device and goes straight to
    // the CD prompt. OK tries the same file again, and Cancel ends the program.
    for (const auto& c : cases) {
        // Inside this guard a Cancel surfaces as ProgramEnded, which the try below catches.
        CatchProgramEnd catchEnd;
        prompts.shown.clear();
        for (Answer a : c.answers)
            prompts.answer(a);
        devices.unreadableTunes = c.unreadable;
        devices.music.clear();

        bool ended = false;
        try {
            sound.PlayMidi(QString::fromLatin1(c.file));
        } catch (const ProgramEnded&) {
            ended = true;
        }
        EXPECT_EQ(ended, c.ends) << c.what;
        ASSERT_EQ(prompts.shown.size(), c.answers.size()) << c.what;
        for (const auto& shown : prompts.shown) {
            EXPECT_EQ(shown.text, kCdPromptText) << c.what;
            EXPECT_EQ(shown.buttons, Buttons::OkCancel) << c.what;
            EXPECT_TRUE(shown.title.isEmpty()) << c.what;
        }
        // Every run begins with stop and close. Each attempt that reaches the device adds an open,
        // and only a run that does not end adds play.
        QStringList expected{"stop", "close"};
        for (const QString& file : c.opens)
            expected << "open " + audioPath(file);
        if (!c.ends)
            expected << "play";
        EXPECT_EQ(devices.music, expected) << c.what;
    }
}

// A sound server that goes away mid-game: the pupil is told once, and every
// shot change tries again without a word until the output is back.
TEST_F(SoundMgrTest, ALostSoundSystemIsToldOnceAndComesBackQuietlyWithTheOutput)
{
    CatchProgramEnd catchEnd;
    prompts.answer(Answer::Cancel); // a CD prompt would end the test instead of looping
    load({"A", "B"});
    addTune(QStringLiteral("tune.mid"));
    ASSERT_TRUE(sound.PlayLocal(QStringLiteral("A"), 0, true));
    // Play is made to fail and the output is marked gone before the loop's pass ends.
    devices.failOn(-1, QStringLiteral("play"));
    devices.audioOutput = false;
    devices.finish(0); // the loop's restart fails: the server is gone
    EXPECT_EQ(prompts.texts(), QStringList{kSoundSystemFailedText});
    EXPECT_FALSE(sound.m_bEnabled);

    // Each pass stands for a shot change. Enable tries to bring sounds back and fails quietly, and
    // PlayMidi returns false after only stopping and closing the music.
    for (int shotChange = 0; shotChange < 3; ++shotChange) {
        sound.Enable();
        EXPECT_FALSE(sound.m_bEnabled);
        EXPECT_FALSE(sound.PlayLocal(QStringLiteral("B"), 0, false));
        devices.music.clear();
        EXPECT_FALSE(sound.PlayMidi(QStringLiteral("tune.mid")));
        EXPECT_EQ(devices.music, QStringList({"stop", "close"})) << "no tune is asked for while the output is gone";
    }
    // Three passes times two checks, one from Enable and one from PlayMidi, give 6.
    EXPECT_EQ(devices.reconnects, 6) << "each shot change and each tune asks whether the output is back";
    EXPECT_EQ(prompts.texts(), QStringList{kSoundSystemFailedText}) << "once for the whole loss";

    // The server is back: a tune chosen now plays; the next shot change
    // brings the sounds back, quietly.
    devices.audioOutput = true;
    devices.failing.clear();
    EXPECT_TRUE(sound.PlayMidi(QStringLiteral("tune.mid")));
    EXPECT_FALSE(sound.m_bEnabled) << "the digital sounds wait for the next shot change";
    sound.Enable();
    EXPECT_TRUE(sound.m_bEnabled);
    devices.commands.clear();
    EXPECT_TRUE(sound.PlayLocal(QStringLiteral("B"), 0, false));
    EXPECT_EQ(devices.commands, QStringList{"1 play"});
    EXPECT_TRUE(sound.PlayMidi(QStringLiteral("tune.mid")));

    // A second loss is a new one, and told.
    devices.failOn(0, QStringLiteral("play"));
    // Sounds came back after the last loss, so this new failure shows the message again.
    EXPECT_FALSE(sound.PlayLocal(QStringLiteral("A"), 0, false));
    EXPECT_EQ(prompts.texts(), QStringList({kSoundSystemFailedText, kSoundSystemFailedText}));
}

// The output reports a lost server itself, whether or not a sound plays; a
// game started while it is gone still reads its sounds, which play at the
// first shot change after the server is back.
TEST_F(SoundMgrTest, ALossReportedByTheOutputIsToldOnceAndTheSoundsReadMeanwhilePlayOnceItIsBack)
{
    CatchProgramEnd catchEnd;
    prompts.answer(Answer::Cancel);
    load({"A"});
    addTune(QStringLiteral("tune.mid"));
    ASSERT_TRUE(sound.PlayMidi(QStringLiteral("tune.mid")));
    devices.music.clear();
    devices.audioOutput = false;
    // failed is the callback the manager registers with the backend. Calling it stands for the
    // output reporting the loss on its own.
    ASSERT_TRUE(devices.failed) << "the sound manager listens for the loss";
    devices.failed();
    EXPECT_EQ(prompts.texts(), QStringList{kSoundSystemFailedText});
    EXPECT_FALSE(sound.m_bEnabled);
    EXPECT_EQ(devices.music, QStringList({"stop", "close"})) << "the tune ends with the loss";

    // The game ends and the next one starts while the server is still gone.
    sound.UnloadSounds();
    sound.Init();
    addWav(QStringLiteral("B.wav"));
    devices.commands.clear();
    // Loading still opens device 0 while the server is gone, but the sound does not play because
    // sounds stay off.
    EXPECT_EQ(sound.LoadSound(QStringLiteral("B.wav"), QStringLiteral("B")), -1);
    EXPECT_EQ(devices.commands, QStringList{"0 open"});
    EXPECT_FALSE(sound.PlayLocal(QStringLiteral("B"), 0, false));
    // A second loss report before the output is back shows no second message.
    devices.failed();
    EXPECT_EQ(prompts.texts(), QStringList{kSoundSystemFailedText}) << "the same loss is told once";

    devices.audioOutput = true;
    // Once the output is back, Enable turns sounds on, and B, read during the loss, plays without
    // a new message.
    sound.Enable();
    EXPECT_TRUE(sound.m_bEnabled);
    EXPECT_TRUE(sound.PlayLocal(QStringLiteral("B"), 0, false));
    EXPECT_EQ(prompts.texts(), QStringList{kSoundSystemFailedText});
}

TEST_F(SoundMgrTest, AnOutputLostUnderTheMusicIsTheSoundSystemNotAMissingCd)
{
    CatchProgramEnd catchEnd;
    prompts.answer(Answer::Cancel); // a CD prompt would end the test instead of looping
    load({"A"});
    addTune(QStringLiteral("tune.mid"));
    devices.outputLost = true; // the output is still listed, but the stream cannot open

    bool playing = true;
    // PlayMidi returns false without throwing. A stream that cannot open counts as the
    // sound-system failure, not a missing CD, so the failure text is shown and sounds turn off.
    EXPECT_NO_THROW(playing = sound.PlayMidi(QStringLiteral("tune.mid")));
    EXPECT_FALSE(playing);
    EXPECT_EQ(prompts.texts(), QStringList{kSoundSystemFailedText});
    EXPECT_FALSE(sound.m_bEnabled) << "the digital sounds share the output";
    // A second try while off neither prompts again nor throws.
    EXPECT_NO_THROW(playing = sound.PlayMidi(QStringLiteral("tune.mid")));
    EXPECT_FALSE(playing);
    EXPECT_EQ(prompts.shown.size(), 1u);
    EXPECT_FALSE(sound.m_DirectControl);
}

TEST_F(SoundMgrTest, WithoutAudioOutputTheMusicIsSilentAndAsksForNoCd)
{
    CatchProgramEnd catchEnd;
    prompts.answer(Answer::Cancel); // a wrong prompt ends the test instead of looping
    devices.audioOutput = false;
    addTune(QStringLiteral("Soul1.mid"));
    // With no output, neither an existing tune nor a missing one reaches the device or the CD
    // prompt; PlayMidi only stops and closes the music.
    for (const char* file : {"Soul1.mid", "missing.mid"}) {
        devices.music.clear();
        EXPECT_NO_THROW(sound.PlayMidi(QString::fromLatin1(file))) << file;
        EXPECT_EQ(devices.music, QStringList({"stop", "close"})) << file;
    }
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_FALSE(sound.m_DirectControl);
}

} // namespace
