// The script commands for texts, containers and the TV, run as script text
// against a pupil's rows in a temporary database.
#include "engine/base/Errors.h"
#include "engine/script/Script.h"
#include "engine/view/ShotView.h"

#include "engine/model/cSet.h"
#include "engine/script/ContainerRows.h"
#include "support/DatabaseLock.h"
#include "unit/PupilHouse.h"

#include <QElapsedTimer>
#include <utility>

#include <gtest/gtest.h>

namespace {

class ContainerCommandsTest : public ::testing::Test {
protected:
    // Reads the scene view's text window, where the commands put what they say.
    QString text() const { return TheShotView().Text(); }
    PupilHouse house;
};

TEST_F(ContainerCommandsTest, ToggleContainerSwitchesTheRowsOwnStateAndSaysSo)
{
    // Each case sets the pupil's row and the container in memory separately, then checks both.
    // Toggling turns 0 into 1 and 1 into 0, while 2 becomes 3. When the row and memory disagree,
    // each is toggled from its own value and the words follow the row. The trailing "anim" leaves
    // the refresh as "keep" rather than "repaint".
    struct Case {
        const char* what;
        int stored;         // the pupil's row before
        int16_t memory;     // the container in memory before
        const char* line;
        int storedAfter;
        int16_t memoryAfter;
        const char* text;
        bool repaint;
    } cases[] = {
        {"0 to 1", 0, 0, "togglecontainer tv", 1, 1, "The TV is now on", true},
        {"1 to 0, anim keeps the backdrop", 1, 1, "ToggleContainer TV anim", 0, 0, "The TV is now off", false},
        {"2 only goes up", 2, 2, "togglecontainer tv", 3, 3, "The TV is now on", true},
        {"row and memory apart: each toggles its own", 0, 1, "togglecontainer tv", 1, 0, "The TV is now on", true},
    };
    for (const Case& c : cases) {
        house.sql(QStringLiteral("UPDATE UserContainers SET CurrentState = %1 WHERE Container = 'TV'").arg(c.stored));
        house.inMemory(QStringLiteral("tv")).M_CurrentState = c.memory;
        house.refreshes.clear();

        RunScriptLine(QString::fromLatin1(c.line));

        EXPECT_EQ(house.stored(QStringLiteral("tv"), QStringLiteral("CurrentState")).toInt(), c.storedAfter) << c.what;
        EXPECT_EQ(house.inMemory(QStringLiteral("tv")).M_CurrentState, c.memoryAfter) << c.what;
        EXPECT_EQ(text(), QString::fromLatin1(c.text)) << c.what;
        // The toggle's words are also kept as the last dialog string.
        EXPECT_EQ(gLastDialogString, QString::fromLatin1(c.text)) << c.what;
        EXPECT_EQ(house.refreshed(), c.repaint ? "repaint" : "keep") << c.what;
    }
    EXPECT_TRUE(house.prompts.shown.empty());
}

TEST_F(ContainerCommandsTest, SetContainerStoresTheStateSilentlyAndAlwaysRefreshes)
{
    TheShotView().SetText(QStringLiteral("kept"));
    RunScriptLine(QStringLiteral("setcontainer toilet 1"));
    EXPECT_EQ(house.stored(QStringLiteral("toilet"), QStringLiteral("CurrentState")).toInt(), 1);
    EXPECT_EQ(house.inMemory(QStringLiteral("toilet")).M_CurrentState, 1);
    // Names match whatever their case. The first line, without "refresh", records a "keep"
    // refresh, and this one records "repaint".
    RunScriptLine(QStringLiteral("setcontainer Toilet 7 refresh"));
    EXPECT_EQ(house.stored(QStringLiteral("toilet"), QStringLiteral("CurrentState")).toInt(), 7);
    EXPECT_EQ(house.inMemory(QStringLiteral("toilet")).M_CurrentState, 7);
    // Without "refresh" the shot is refreshed all the same (score, sprites), only the backdrop stays.
    EXPECT_EQ(house.refreshed(), "keep repaint");
    EXPECT_EQ(text(), "kept");
    EXPECT_TRUE(house.prompts.shown.empty());
}

TEST_F(ContainerCommandsTest, AMissingRowIsReportedWhileTheContainerInMemoryStillChanges)
{
    // With the row deleted, the prompt names the container as written in the line, memory still
    // changes (the toggle takes 1 to 0, the set stores 5), the text stays, and exactly one refresh
    // happens.
    struct Case {
        const char* line;
        int16_t memoryAfter;
    } cases[] = {{"togglecontainer lamp", 0}, {"setcontainer lamp 5", 5}};
    for (const Case& c : cases) {
        house.sql(QStringLiteral("DELETE FROM UserContainers WHERE Container = 'Lamp'"));
        house.inMemory(QStringLiteral("lamp")).M_CurrentState = 1;
        house.prompts.shown.clear();
        house.refreshes.clear();
        TheShotView().SetText(QStringLiteral("kept"));

        RunScriptLine(QString::fromLatin1(c.line));

        EXPECT_EQ(house.prompts.texts(), QStringList{"Can't find Container lamp check database and try again."}) << c.line;
        EXPECT_EQ(house.inMemory(QStringLiteral("lamp")).M_CurrentState, c.memoryAfter) << c.line;
        EXPECT_EQ(text(), "kept") << c.line;
        EXPECT_EQ(house.refreshes.size(), 1) << c.line;
    }
}

// With the database locked by another program, a click that changes a
// container waits about a second at most, tells the pupil once that the
// change was not saved, and leaves the screen, memory and the database as
// they were; the rest of the click script does not run.
TEST_F(ContainerCommandsTest, AChangeTheDatabaseRefusesIsToldOnceAndNotMade)
{
    gPlayMode = 1;
    gCurrSet->CurrShot = 0; // the hit test looks at the set's shown shot
    ShotView& view = TheShotView();
    // A hotspot over (10, 10) to (50, 50); the clicks below land at (30, 30), inside it.
    const auto hs = gCurrShot->HotSpot(gCurrShot->AddHotSpot(10, 10, 50, 50));
    // Pairs the state in memory with the stored state, so both can be compared in one check.
    const auto state = [&](const char* name) {
        return std::pair(house.inMemory(QString::fromLatin1(name)).M_CurrentState,
                         house.stored(QString::fromLatin1(name), QStringLiteral("CurrentState")).toInt());
    };
    for (const char* line : {"togglecontainer tv", "setcontainer tv 1"}) {
        SCOPED_TRACE(line);
        house.sql(QStringLiteral("UPDATE UserContainers SET CurrentState = 0"));
        house.inMemory(QStringLiteral("tv")).M_CurrentState = 0;
        house.inMemory(QStringLiteral("lamp")).M_CurrentState = 0;
        // A three-line click script: the change under test, a second change, then new text. After
        // a refused first line, neither the lamp nor the text may change, which proves the rest of
        // the script was skipped.
        hs->SetNumScriptLines(3);
        hs->SetScriptLine(0, QString::fromLatin1(line));
        hs->SetScriptLine(1, QStringLiteral("setcontainer lamp 1"));
        hs->SetScriptLine(2, QStringLiteral("showdialogstring after"));
        view.nCurrHS = -1;
        house.prompts.shown.clear();
        house.refreshes.clear();
        view.SetText(QStringLiteral("kept"));
        {
            DatabaseLock lock(house.db->FilePath());
            ASSERT_TRUE(lock.locked());
            QElapsedTimer clock;
            clock.start();
            view.DisplayView_MouseDown(1, 0, 30, 30);
            // The click must come back within two seconds, in line with waiting about a second at
            // most for the lock.
            EXPECT_LT(clock.elapsed(), 2000) << "the game froze while the database was locked";
        }
        ASSERT_EQ(house.prompts.shown.size(), 1u);
        EXPECT_TRUE(house.prompts.shown[0].text.startsWith(kChangeNotSavedText)) << house.prompts.shown[0].text.toStdString();
        EXPECT_TRUE(house.prompts.shown[0].text.contains(QLatin1String("locked"))) << house.prompts.shown[0].text.toStdString();
        EXPECT_EQ(state("tv"), std::pair(int16_t(0), 0));
        EXPECT_EQ(state("lamp"), std::pair(int16_t(0), 0));
        EXPECT_EQ(text(), "kept");
        EXPECT_TRUE(house.refreshes.isEmpty());
        // The current hotspot stays unset after the refused click.
        EXPECT_EQ(view.nCurrHS, -1);

        // The lock gone, the same click is stored.
        house.prompts.shown.clear();
        view.DisplayView_MouseDown(1, 0, 30, 30);
        EXPECT_TRUE(house.prompts.shown.empty());
        EXPECT_EQ(state("tv"), std::pair(int16_t(1), 1));
        EXPECT_EQ(state("lamp"), std::pair(int16_t(1), 1));
        // Without the lock, all three lines run: both containers store 1 and the text reads
        // "after".
        EXPECT_EQ(text(), "after");
    }
}

// A move to another shot that the database refuses to store is told once,
// and the pupil stays in the shot before, on screen and in memory.
TEST_F(ContainerCommandsTest, AShotChangeTheDatabaseRefusesIsTold)
{
    gPlayMode = 1;
    gCurrSet->CurrShot = 0;
    gCurrSet->AddShot(QStringLiteral("Hall"));
    ShotView& view = TheShotView();
    const auto hs = gCurrShot->HotSpot(gCurrShot->AddHotSpot(10, 10, 50, 50));
    hs->SetNumScriptLines(1);
    hs->SetScriptLine(0, QStringLiteral("goto shot hall"));
    // Reads the shot stored for the pupil in the Users table, which the move would update.
    const auto storedShot = [&] {
        return house.db->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), gUserID}})
            .Value(QStringLiteral("Current Shot")).toInt();
    };
    const int before = storedShot();
    {
        DatabaseLock lock(house.db->FilePath());
        ASSERT_TRUE(lock.locked());
        view.nCurrHS = -1;
        view.DisplayView_MouseDown(1, 0, 30, 30);
    }
    ASSERT_EQ(house.prompts.shown.size(), 1u);
    EXPECT_TRUE(house.prompts.shown[0].text.startsWith(kShotNotSavedText)) << house.prompts.shown[0].text.toStdString();
    EXPECT_EQ(storedShot(), before);
    EXPECT_EQ(view.nCurrHS, -1);
    // The set, gCurrShot and gCurrShotNum all still point at shot 0, and nothing was refreshed.
    EXPECT_EQ(gCurrShot, gCurrSet->Shot(0));
    EXPECT_EQ(gCurrSet->CurrShot, 0);
    EXPECT_EQ(gCurrShotNum, 0);
    EXPECT_TRUE(house.refreshes.isEmpty());
}

TEST_F(ContainerCommandsTest, AContainerTheSetLacksChangesNothing)
{
    for (const char* line : {"togglecontainer garage", "setcontainer garage 1"}) {
        // A name the set does not have throws NotFoundError, before any refresh or message.
        EXPECT_THROW(RunScriptLine(QString::fromLatin1(line)), NotFoundError) << line;
    }
    EXPECT_TRUE(house.refreshes.isEmpty());
    EXPECT_TRUE(house.prompts.shown.empty());
}

TEST_F(ContainerCommandsTest, WithTheTvOffShowVideoDoesNothing)
{
    // TV state 0 means the TV is off; every showvideo form is then ignored: the channel, the text
    // and the video mark stay, and nothing refreshes.
    RunScriptLine(QStringLiteral("setcontainer tv 0"));
    TheShotView().SetText(QStringLiteral("kept"));
    house.refreshes.clear();
    for (const char* line : {"showvideo next", "showvideo previous", "showvideo clip.avi"})
        RunScriptLine(QString::fromLatin1(line));
    EXPECT_EQ(gTVChannel, 0);
    EXPECT_EQ(text(), "kept");
    EXPECT_EQ(house.inMemory(QStringLiteral("rillmarshvideo")).M_CurrentState, 0);
    EXPECT_TRUE(house.refreshes.isEmpty());
}

TEST_F(ContainerCommandsTest, TheTvStepsThroughFourChannelsAndChannelOneMarksTheVideo)
{
    // Channels 0 to 3 form a ring: next from 3 wraps to 0, and previous from 0 wraps to 3. Only
    // channel 1 marks RillmarshVideo as 1, with a "keep" refresh; other channels refresh nothing.
    // A file name leaves the channel and the text as they were.
    struct Case {
        int16_t from;
        const char* line;
        int16_t to;
        const char* text; // empty: the text window keeps its text
        bool marks;
    } cases[] = {
        {0, "showvideo next", 1, "You are watching The Brimhollow Video", true},
        {1, "showvideo next", 2, "You are watching News Channel 1", false},
        {2, "showvideo next", 3, "You are watching News Channel 2", false},
        {3, "showvideo next", 0, "You are watching the Student Interview", false},
        {0, "showvideo previous", 3, "You are watching News Channel 2", false},
        {2, "showvideo previous", 1, "You are watching The Brimhollow Video", true},
        {2, "showvideo school.avi", 2, "", false},
    };
    // The TV is switched on once; each case then clears the video mark in both the database and
    // memory.
    RunScriptLine(QStringLiteral("setcontainer tv 1"));
    for (const Case& c : cases) {
        house.sql(QStringLiteral("UPDATE UserContainers SET CurrentState = 0 WHERE Container = 'RillmarshVideo'"));
        house.inMemory(QStringLiteral("rillmarshvideo")).M_CurrentState = 0;
        gTVChannel = c.from;
        TheShotView().SetText(QStringLiteral("kept"));
        house.refreshes.clear();

        RunScriptLine(QString::fromLatin1(c.line));

        EXPECT_EQ(gTVChannel, c.to) << c.line << " from " << c.from;
        EXPECT_EQ(text(), *c.text ? QString::fromLatin1(c.text) : QStringLiteral("kept")) << c.line << " from " << c.from;
        const int marked = c.marks ? 1 : 0;
        EXPECT_EQ(house.inMemory(QStringLiteral("rillmarshvideo")).M_CurrentState, marked) << c.line << " from " << c.from;
        EXPECT_EQ(house.stored(QStringLiteral("rillmarshvideo"), QStringLiteral("CurrentState")).toInt(), marked) << c.line;
        EXPECT_EQ(house.refreshed(), c.marks ? "keep" : "") << c.line << " from " << c.from;
    }
    EXPECT_TRUE(house.prompts.shown.empty());
}

TEST_F(ContainerCommandsTest, ShowDialogShowsARowsTextWithoutKeepingIt)
{
    // The row's name is matched whatever its case. A bare showdialog empties the text window, and
    // an unknown name shows a message and leaves the text unchanged.
    struct Case {
        const char* line;
        const char* text;    // the text window afterwards
        const char* message; // empty: none
    } cases[] = {
        {"showdialog welcome", "Hello there!", ""},
        {"showdialog WELCOME", "Hello there!", ""},
        {"showdialog", "", ""},
        {"showdialog nobody", "before", "Dialog nobody does not exist!"},
    };
    for (const Case& c : cases) {
        ShowDialogString(QStringLiteral("before"));
        house.prompts.shown.clear();
        RunScriptLine(QString::fromLatin1(c.line));
        EXPECT_EQ(text(), QString::fromLatin1(c.text)) << c.line;
        EXPECT_EQ(house.prompts.texts(), *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{}) << c.line;
        // "showdialogstring last" shows the last kept string, which is still "before", so
        // showdialog never replaced it.
        RunScriptLine(QStringLiteral("showdialogstring last"));
        EXPECT_EQ(text(), "before") << c.line;
    }
}

} // namespace
