/*
 * Tests moving between sets and shots and saving a set. GotoSet reads a .set file from
 * gDatabasePath into gCurrSet and picks gCurrShot by gCurrShotNum, GotoShot moves within that set
 * by name, and SaveSet writes the set back. Each case writes bytes built with setRecord and
 * shotRecord into a temporary folder. It then checks the globals, the scene view's text and the
 * messages caught by FakePrompts. The scene view and the globals outlive a case, so TearDown puts
 * both back.
 */
#include "engine/base/Errors.h"
#include "engine/model/SetFile.h"
#include "engine/script/Script.h"
#include "engine/script/ScriptCommands.h"

#include "support/TestSupport.h"
#include "unit/SceneTestKit.h"

#include <QDir>
#include <QLabel>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace scenekit;

namespace {

class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        shotView();
        // Slash-ended, the same form the write-failure case later gives it with "gone/".
        gDatabasePath = folder.path() + u'/';
    }
    void TearDown() override
    {
        // The scene view outlives the case: back to play mode for the next one.
        TheShotView().EditOff();
        ResetGlobals();
    }

    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray readFile(const QString& name)
    {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    FakePrompts prompts;
    QTemporaryDir folder;
};

// "Hall" and "hall" differ only in case, so a lookup that ignores case finds two shots for one
// name.
const QByteArray kThreeShots = setRecord("Upstairs", 3, 2) + shotRecord("Hall", 0) + shotRecord("Study", 0)
    + shotRecord("hall", 0);

TEST_F(NavigationTest, GotoShotShowsEveryShotOfThatNameAndKeepsTheLast)
{
    writeFile(QStringLiteral("Upstairs.set"), kThreeShots);
    GotoSet(QStringLiteral("upstairs.set"));
    GotoShot(QStringLiteral("study"));
    EXPECT_EQ(gCurrShotNum, 1);
    // Shots 0 and 2 both match; the last one, 2, is kept.
    GotoShot(QStringLiteral("hall"));
    EXPECT_EQ(gCurrShot, gCurrSet->Shot(2));
    EXPECT_EQ(gCurrShotNum, 2);
    // An unknown name leaves the shot as it was.
    GotoShot(QStringLiteral("attic"));
    EXPECT_EQ(gCurrShotNum, 2);
    GotoShot(QStringLiteral("Study")); // names arrive lower-cased from scripts
    EXPECT_EQ(gCurrShotNum, 2);
}

TEST_F(NavigationTest, GotoSetLoadsTheFileAndShowsThePupilsShot)
{
    writeFile(QStringLiteral("Upstairs.set"), kThreeShots);
    // Set before loading: the set takes this number as its shown shot, so shot 1, "Study", is what
    // the view shows.
    gCurrShotNum = 1;
    // The name is given in capitals but the file on disk is "Upstairs.set", so the file is found
    // whatever its case.
    GotoSet(QStringLiteral("UPSTAIRS.SET"));
    ASSERT_NE(gCurrSet, nullptr);
    EXPECT_EQ(gCurrSet->sName(), "Upstairs");
    EXPECT_EQ(gCurrSet->CurrShot, 1);
    EXPECT_EQ(gCurrShot, gCurrSet->Shot(1));
    EXPECT_EQ(TheShotView().Text(), "Study");

    // A line end that an editor added after the last record is not read.
    writeFile(QStringLiteral("Upstairs.set"), kThreeShots + "\r\n");
    GotoSet(QStringLiteral("upstairs.set"));
    EXPECT_EQ(gCurrSet->nNumShots(), 3);
    EXPECT_EQ(gCurrShot, gCurrSet->Shot(1));

    // The same set again is read afresh and keeps the shot number.
    const auto before = gCurrSet;
    GotoSet(QStringLiteral("upstairs.set"));
    // A new set object each time, not the one already loaded.
    EXPECT_NE(gCurrSet, before);
    EXPECT_EQ(gCurrShotNum, 1);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(NavigationTest, AShotNumberTheSetLacksFallsBackToTheFirstShot)
{
    writeFile(QStringLiteral("Upstairs.set"), kThreeShots);
    // Seven is past the last of three shots (0 to 2), so the first shot is shown and the number
    // goes back to 0.
    gCurrShotNum = 7;
    GotoSet(QStringLiteral("upstairs.set"));
    EXPECT_EQ(gCurrShot, gCurrSet->Shot(0));
    EXPECT_EQ(gCurrShotNum, 0);

    // A set with no shots leaves no shot to show, and this is not an error.
    writeFile(QStringLiteral("Empty.set"), setRecord("Empty", 0, -1));
    GotoSet(QStringLiteral("empty.set"));
    EXPECT_EQ(gCurrShot, nullptr);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(NavigationTest, ASetFileThatCannotBeReadLeavesAnEmptySetAndAMessage)
{
    // Cut to 300 bytes, the file stops partway through its records.
    writeFile(QStringLiteral("Broken.set"), kThreeShots.left(300));
    // A named pipe where a set file would be; the expected message shows it is refused as not a
    // regular file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("Pipe.set"))).constData(), 0600), 0);
    struct Case {
        const char* file;
        const char* mention;
    } cases[] = {{"broken.set", "\"broken.set\" is damaged"}, {"missing.set", "\"missing.set\" cannot be found"},
        {"../escape.set", "\"../escape.set\" cannot be found"}, {"pipe.set", "\"pipe.set\" cannot be opened: it is not a regular file"}};
    for (const auto& c : cases) {
        // A good set is loaded first, so each failure is seen replacing a set that has shots.
        writeFile(QStringLiteral("Upstairs.set"), kThreeShots);
        GotoSet(QStringLiteral("upstairs.set"));
        ASSERT_NE(gCurrShot, nullptr);
        prompts.shown.clear();

        GotoSet(QString::fromLatin1(c.file));
        ASSERT_NE(gCurrSet, nullptr);
        EXPECT_EQ(gCurrSet->nNumShots(), 0) << c.file;
        EXPECT_EQ(gCurrShot, nullptr) << c.file;
        ASSERT_EQ(prompts.shown.size(), 1u) << c.file;
        EXPECT_TRUE(prompts.shown[0].text.contains(QLatin1String(c.mention))) << prompts.shown[0].text.toStdString();
    }
}

TEST_F(NavigationTest, GotoSetWithNoNameDoesNothing)
{
    writeFile(QStringLiteral("Upstairs.set"), kThreeShots);
    GotoSet(QStringLiteral("upstairs.set"));
    const auto set = gCurrSet;
    // An empty name keeps the very same set object.
    GotoSet(QString());
    EXPECT_EQ(gCurrSet, set);
}

TEST_F(NavigationTest, GotoSetInAuthoringModeReturnsToAuthoringMode)
{
    writeFile(QStringLiteral("Upstairs.set"), kThreeShots);
    // Play mode 0 is authoring mode; loading in it keeps that mode and still shows a shot.
    gPlayMode = 0;
    GotoSet(QStringLiteral("upstairs.set"));
    EXPECT_EQ(gPlayMode, 0);
    EXPECT_NE(gCurrShot, nullptr);
    gPlayMode = 1;
    GotoSet(QStringLiteral("upstairs.set"));
    EXPECT_EQ(gPlayMode, 1);
}

TEST_F(NavigationTest, SaveSetWritesNameDotSetReplacingTheOldFile)
{
    writeFile(QStringLiteral("Upstairs.set"), kThreeShots);
    GotoSet(QStringLiteral("upstairs.set"));
    gCurrSet->Shot(0)->setSName(QStringLiteral("Landing"));
    SaveSet();
    QByteArray expected = kThreeShots;
    // The first shot record starts at byte 71, with its 64-byte name four bytes in.
    expected.replace(71 + 4, 64, text64("Landing"));
    // Two bytes at 69 hold the shown shot as little-endian 16 bits; 0 here.
    expected.replace(69, 2, le16(0)); // the shot shown when saving
    EXPECT_EQ(readFile(QStringLiteral("Upstairs.set")), expected);
    // Only the set file is left, so any temporary file used while saving is gone.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Upstairs.set"}); // no temporary left

    gCurrSet->setSName(QString());
    // A set with a blank name is saved as "Untiltled.set" and replaces the three bytes of "old"
    // with a whole set.
    writeFile(QStringLiteral("Untiltled.set"), "old");
    SaveSet();
    EXPECT_EQ(readFile(QStringLiteral("Untiltled.set")).size(), expected.size());
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(NavigationTest, SaveSetThatCannotWriteKeepsTheOldFileAndSaysSo)
{
    writeFile(QStringLiteral("Upstairs.set"), kThreeShots);
    GotoSet(QStringLiteral("upstairs.set"));
    // A name climbing out of the folder is refused with one message.
    gCurrSet->setSName(QStringLiteral("../Outside"));
    SaveSet();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.contains(QLatin1String("\"../Outside.set\" cannot be written")));

    prompts.shown.clear();
    gCurrSet->setSName(QStringLiteral("Upstairs"));
    // The folder "gone" does not exist; the save fails and the old file stays byte for byte.
    gDatabasePath = folder.filePath(QStringLiteral("gone/"));
    SaveSet();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(readFile(QStringLiteral("Upstairs.set")), kThreeShots);
}

} // namespace

namespace {

// Records the play mode at each message, to see what the scene view was set to around it.
struct ModeAtMessage : FakePrompts {
    Answer message(const QString& text, Buttons buttons, const QString& title) override
    {
        // Read when the message is shown, before the base class answers it.
        modes << gPlayMode;
        return FakePrompts::message(text, buttons, title);
    }
    QList<int16_t> modes;
};

// Authoring mode needs a shot on show: after a set that cannot be read there
// is none, so the game stays in play mode, with no highlights left behind.
TEST_F(NavigationTest, AnUnreadableSetInAuthoringModeIsReportedInPlayModeAndLeavesNothingToAuthor)
{
    // One shot with one hot spot, so authoring mode shows exactly one highlight.
    writeFile(QStringLiteral("Upstairs.set"), setRecord("Upstairs", 1, 0) + shotRecord("Hall", 1)
        + hotSpotRecord("Lamp", {}));
    ModeAtMessage recorder;
    gPlayMode = 0;
    GotoSet(QStringLiteral("upstairs.set"));
    ASSERT_EQ(gPlayMode, 0);
    ASSERT_EQ(TheShotView().HighlightCount(), 1);
    EXPECT_FALSE(TheShotView().Highlight(0)->isHidden());

    GotoSet(QStringLiteral("missing.set"));
    // The one message came while gPlayMode was already 1.
    EXPECT_EQ(recorder.modes, QList<int16_t>{1});
    EXPECT_EQ(gPlayMode, 1);
    EXPECT_TRUE(TheShotView().Highlight(0)->isHidden());
    EXPECT_FALSE(TheShotView().DisplayView()->isHidden());
}

TEST_F(NavigationTest, AfterAnUnreadableSetTheGameStaysUsableAndCanBeLeft)
{
    writeFile(QStringLiteral("Upstairs.set"), kThreeShots);
    GotoSet(QStringLiteral("upstairs.set"));
    GotoSet(QStringLiteral("missing.set"));
    ASSERT_EQ(gCurrShot, nullptr);

    // Lines that need a shot fail as script errors (the click ends); the rest run.
    for (const char* line : {"togglecontainer tv", "setcontainer tv 1", "showinfobox demo", "showcontainer tv", "sethotspot door active"})
        EXPECT_THROW(RunScriptLine(QString::fromLatin1(line)), ScriptError) << line;
    // "goto shot hall" finds no shot in the empty set yet raises no script error.
    EXPECT_NO_THROW(RunScriptLine(QStringLiteral("goto shot hall")));
    EXPECT_NO_THROW(RunScriptLine(QStringLiteral("showdialogstring still here")));
    EXPECT_EQ(TheShotView().Text(), "still here");

    // A refresh with no shot is nothing to do.
    EXPECT_NO_THROW(RefreshCurrentShot(true));

    // Another set loads normally, and leaving the game releases the empty set safely.
    GotoSet(QStringLiteral("upstairs.set"));
    EXPECT_NE(gCurrShot, nullptr);
    GotoSet(QStringLiteral("missing.set"));
    // Releasing the empty set must leave no current shot.
    gCurrSet.reset();
    EXPECT_EQ(gCurrShot, nullptr);
}

} // namespace
