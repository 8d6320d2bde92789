/*
 * Tests for the script interpreter. RunScriptLine runs single lines, RunScript runs whole scripts
 * split into lines, and EvaluateCondition and EvaluateConditions test what "if" lines check. The
 * fixture builds SmallHouse, shows Hall and installs a RecordingHost. Commands that need the
 * database or a dialog only leave a text in host.calls, while the other commands change the game
 * state for real. The cases show that command words and arguments are lowered, that argument
 * errors reach the caller as ScriptError or OverflowError, and that a failing "if" skips lines up
 * to its EndIf.
 */
#include "engine/base/Errors.h"
#include "engine/script/Script.h"
#include "engine/script/ScriptCommands.h"

#include "support/TestSupport.h"
#include "unit/SceneTestKit.h"

#include <gtest/gtest.h>

using namespace scenekit;

namespace {

// Declaration order also sets destruction order: host goes first and unregisters itself before
// house resets the globals.
class ScriptTest : public ::testing::Test {
protected:
    // Hall is shown before every test so that commands needing a current shot have one.
    void SetUp() override { house.set->ShowShot(0); }
    FakePrompts prompts;
    SmallHouse house;
    RecordingHost host;
};

// Each line must produce exactly the one recorded call, or none. Arguments are lowered, a missing
// argument becomes an empty string ("computer" gives "computer "), and extra words are dropped.
// setcontainer repaints for "Refresh" and keeps the view for "anim" or no word, while
// togglecontainer keeps it only for "anim". A leading space or a tab stops the command from being
// recognised.
TEST_F(ScriptTest, EachCommandWordReachesItsProcedureWithItsArguments)
{
    struct Case {
        const char* line;
        const char* call; // nullptr: no recorded call
    } cases[] = {
        {"computer HowAmIDoing", "computer howamidoing"},
        {"computer", "computer "},
        {"setcontainer TV 1 Refresh", "setcontainer tv 1 repaint"},
        {"setcontainer tv -2 anim", "setcontainer tv -2 keep"},
        {"setcontainer tv 1", "setcontainer tv 1 keep"},
        {"togglecontainer tv anim", "togglecontainer tv keep"},
        {"togglecontainer tv", "togglecontainer tv repaint"},
        {"togglecontainer tv Other", "togglecontainer tv repaint"},
        {"showdialog Greeting extra", "showdialog greeting"},
        {"showdialog", "showdialog "},
        {"showinfobox Tips", "showinfobox tips"},
        {"showcontainer TV", "showcontainer tv"},
        {"showvideo Next", "showvideo next"},
        {"stopvideo", "stopvideo"},
        {"goto set House.set", "gotoset house.set"},
        {"goto set", "gotoset "},
        {"goto  shot kitchen", nullptr},
        {"goto", nullptr},
        {"playlocal Click looped", "playlocal click looped"},
        {"playlocal Click", "playlocal click once"},
        {"stoplocal Hum", "stoplocal hum"},
        {"loadsound hum.wav Hum", "loadsound hum.wav hum"},
        {"object", nullptr},
        {"unknown words here", nullptr},
        {" showdialog x", nullptr},
        {"endif", nullptr},
        {"showdialog\tx", nullptr},
    };
    for (const auto& c : cases) {
        // Cleared before each case so that each expectation sees only the call from its own line.
        host.calls.clear();
        RunScriptLine(QString::fromLatin1(c.line));
        EXPECT_EQ(host.calls, c.call ? QStringList{QString::fromLatin1(c.call)} : QStringList()) << c.line;
    }
}

// These commands are not sent to the host. showdialogstring keeps at most two lowered words
// ("Hello World Again" gives "hello world"), and "last" shows the kept string again. sethotspot
// disables the hot spot unless "Active" follows in any case. goto shot matches the shot's name
// with case ignored. An unknown sprite name is ignored without any message.
TEST_F(ScriptTest, CommandsThatRunForRealChangeTheGame)
{
    RunScriptLine(QStringLiteral("showdialogstring Hello World Again"));
    EXPECT_EQ(TheShotView().Text(), "hello world");
    EXPECT_EQ(gLastDialogString, "hello world");

    RunScriptLine(QStringLiteral("showdialogstring last"));
    EXPECT_EQ(TheShotView().Text(), "hello world");

    RunScriptLine(QStringLiteral("StartSet House.SET"));
    EXPECT_EQ(gStartSetName, "house.set");

    RunScriptLine(QStringLiteral("sethotspot lamp"));
    EXPECT_FALSE(house.hall->HotSpot(2)->bEnabled);
    RunScriptLine(QStringLiteral("sethotspot LAMP Active"));
    EXPECT_TRUE(house.hall->HotSpot(2)->bEnabled);

    RunScriptLine(QStringLiteral("goto shot KITCHEN"));
    EXPECT_EQ(gCurrShot, house.kitchen);

    RunScriptLine(QStringLiteral("animatesprite clock"));
    RunScriptLine(QStringLiteral("stopsprite fan"));
    RunScriptLine(QStringLiteral("animatesprite nothing"));
    EXPECT_EQ(house.sprites[1]->calls, QStringList{"go Clock"});
    EXPECT_EQ(house.sprites[0]->calls, QStringList{"hide Fan"});
    EXPECT_TRUE(prompts.shown.empty());
}

// A passing "if" returns 0 and a failing one returns kSkipBlock. A missing state number reads as
// 0, so "if tv state" passes while TV is in state 0. loadsound passes back the host's loadResult,
// and unknown lines return 0.
TEST_F(ScriptTest, ResultCodes)
{
    EXPECT_EQ(RunScriptLine(QStringLiteral("if tv state 0")), 0);
    EXPECT_EQ(RunScriptLine(QStringLiteral("If TV STATE 1")), kSkipBlock);
    EXPECT_EQ(RunScriptLine(QStringLiteral("if tv state 0 extra words")), 0);
    EXPECT_EQ(RunScriptLine(QStringLiteral("if tv state")), 0); // state 0
    EXPECT_EQ(RunScriptLine(QStringLiteral("loadsound a.wav a")), -1);
    host.loadResult = 0;
    EXPECT_EQ(RunScriptLine(QStringLiteral("loadsound a.wav a")), 0);
    EXPECT_EQ(RunScriptLine(QStringLiteral("nonsense")), 0);
}

// Missing or malformed arguments throw ScriptError, and 40000 does not fit in 16 bits, so it
// throws OverflowError. Here "1x" is rejected, although a condition reads it as 1. None of these
// lines reach the host.
TEST_F(ScriptTest, ContentErrorsGoToTheCaller)
{
    struct Case {
        const char* line;
        bool overflow;
    } cases[] = {
        {"if tv", false}, {"if", false}, {"setcontainer tv", false}, {"setcontainer tv x", false},
        {"setcontainer tv 1x", false}, {"setcontainer tv 40000", true}, {"togglecontainer", false},
        {"showdialogstring", false}, {"playlocal", false}, {"loadsound", false}, {"sethotspot", false},
        {"goto shot", false}, // position 2 of three words is the empty word: allowed
    };
    for (const auto& c : cases) {
        const QString line = QString::fromLatin1(c.line);
        if (line == u"goto shot") {
            EXPECT_NO_THROW(RunScriptLine(line));
        } else if (c.overflow) {
            EXPECT_THROW(RunScriptLine(line), OverflowError) << c.line;
        } else {
            EXPECT_THROW(RunScriptLine(line), ScriptError) << c.line;
        }
    }
    // Each line must fail before its command is passed on.
    EXPECT_TRUE(host.calls.isEmpty());
}

// With no current shot, the commands that act on it throw ScriptError. Once the set is gone as
// well, the commands that need its containers, sprites or shots throw too. The last group does not
// touch the set and still runs.
TEST_F(ScriptTest, CommandsNeedingASetOrShotFailWithoutOne)
{
    gCurrShot.reset();
    for (const char* line : {"setcontainer tv 1", "togglecontainer tv", "showinfobox x", "showcontainer tv", "sethotspot door"})
        EXPECT_THROW(RunScriptLine(QString::fromLatin1(line)), ScriptError) << line;
    gCurrSet.reset();
    for (const char* line : {"if tv state 1", "animatesprite fan", "stopsprite fan", "showvideo next", "goto shot hall"})
        EXPECT_THROW(RunScriptLine(QString::fromLatin1(line)), ScriptError) << line;
    // The others are fine before any set is loaded, as in the start-up script.
    for (const char* line : {"loadsound a.wav a", "startset house.set", "showdialogstring hi", "computer x", "goto set"})
        EXPECT_NO_THROW(RunScriptLine(QString::fromLatin1(line))) << line;
    // At least one line of the last group reached the host, which shows those lines ran rather
    // than being skipped.
    EXPECT_TRUE(host.calls.isEmpty() == false);
}

// Line ends are taken as two characters, whatever they are: in the last case "\rX" ends the first
// line, so "showdialog b" still runs. An "endif " with a trailing space does not close a block, so
// the skip runs to the end and the missing-EndIf message is shown. An "if" inside a skipped block
// is not evaluated, since no message about radio appears, and the first endif ends the skip.
TEST_F(ScriptTest, IfBlocksSkipUpToTheirEndIf)
{
    struct Case {
        const char* script;
        QStringList calls;
        QStringList messages;
    } cases[] = {
        {"if tv state 1\r\nshowdialog a\r\nEndIf\r\nshowdialog b\r\n", {"showdialog b"}, {}},
        {"if tv state 0\r\nshowdialog a\r\nendif\r\nshowdialog b", {"showdialog a", "showdialog b"}, {}},
        {"if tv state 1\r\nshowdialog a\r\nendif \r\nshowdialog b\r\n", {}, {"If block without EndIf"}},
        {"if tv state 1\r\nif radio state 1\r\nendif\r\nshowdialog b\r\n", {"showdialog b"}, {}},
        {"showdialog a\r\nif lamp state 0\r\nshowdialog b", {"showdialog a"}, {"If block without EndIf"}},
        {"loadsound a.wav a\r\nshowdialog b\r\n", {"loadsound a.wav a", "showdialog b"}, {}},
        {"\r\n\r\nshowdialog a\r\n\r\n", {"showdialog a"}, {}},
        {"", {}, {}},
        {"showdialog a\rXshowdialog b\r", {"showdialog a", "showdialog b"}, {}},
    };
    for (const auto& c : cases) {
        host.calls.clear();
        prompts.shown.clear();
        RunScript(QString::fromLatin1(c.script));
        EXPECT_EQ(host.calls, c.calls) << c.script;
        EXPECT_EQ(prompts.texts(), c.messages) << c.script;
    }
}

// The throw leaves RunScript at the failing line, so "showdialog b" never runs.
TEST_F(ScriptTest, AnErrorStopsTheRestOfTheScript)
{
    EXPECT_THROW(RunScript(QStringLiteral("showdialog a\r\nsetcontainer tv\r\nshowdialog b\r\n")), ScriptError);
    EXPECT_EQ(host.calls, QStringList{"showdialog a"});
}

// TV is set to state 1 here. The operator word ignores case, and a number is read from its leading
// digits, so "1x" and "1.0" give 1. A word that is not a number, or an empty word, reads as 0,
// which is false now and true once TV is back in state 0. "holds" compares against the object with
// spaces removed and case ignored, "!holds" negates that, and an unknown operator such as "is" is
// false.
TEST_F(ScriptTest, ConditionsTestStatesAndObjects)
{
    house.set->GetContainer(QStringLiteral("tv")).M_CurrentState = 1;
    struct Case {
        const char* condition;
        bool holds;
    } cases[] = {
        {"tv state 1", true}, {"TV State 1", true}, {"tv state 1x", true}, {"tv state  1", true},
        {"tv state 1.0", true}, {"tv state 0", false}, {"lamp state x", false}, {"tv state x", false},
        {"tv state ", false}, {"tv holds bigscreentv", true}, {"tv holds BigScreenTV", true},
        {"tv holds big screen tv", false}, {"tv !holds bigscreentv", false}, {"tv !holds bulb", true},
        {"tv HOLDS bigscreentv", true}, {"tv is 1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EvaluateCondition(QString::fromLatin1(c.condition)), c.holds) << c.condition;
    house.set->GetContainer(QStringLiteral("tv")).M_CurrentState = 0;
    EXPECT_TRUE(EvaluateCondition(QStringLiteral("tv state ")));
    EXPECT_TRUE(EvaluateCondition(QStringLiteral("tv state x")));
    EXPECT_TRUE(prompts.shown.empty());
}

// An unknown container shows a message and makes the condition false, so an "if" on it skips its
// block. Fewer than three words throws ScriptError: "tv state" throws, while "tv state " has an
// empty third word and passes.
TEST_F(ScriptTest, ConditionErrorsAndMissingContainers)
{
    EXPECT_FALSE(EvaluateCondition(QStringLiteral("radio state 1")));
    EXPECT_EQ(prompts.texts(), QStringList{"Container radio not found!!"});
    for (const char* text : {"", "tv", "tv state", "tvstate1"})
        EXPECT_THROW(EvaluateCondition(QString::fromLatin1(text)), ScriptError) << text;

    prompts.shown.clear();
    EXPECT_EQ(RunScriptLine(QStringLiteral("if radio state 0")), kSkipBlock);
    EXPECT_EQ(prompts.texts(), QStringList{"Container radio not found!!"});
}

// Conditions are split into lines the same way scripts are, and all of them must hold. Evaluation
// stops at the first false line, so an unknown container after a false line raises no message,
// while one after a true line raises one.
TEST_F(ScriptTest, ConditionListsNeedEveryLineAndStopAtTheFirstFalse)
{
    struct Case {
        const char* conditions;
        bool holds;
        int messages;
    } cases[] = {
        {"tv state 0\r\nlamp holds bulb\r\n", true, 0},
        {"tv state 0\r\nlamp holds bulb", true, 0},
        {"tv state 1\r\nradio state 0\r\n", false, 0}, // the second line is not evaluated
        {"tv state 0\r\nlamp holds lamp\r\n", false, 0},
        {"tv state 0\r\nx", true, 0}, // a last line of one character is not evaluated
        {"tv state 0\r\nradio state 0", false, 1},
    };
    for (const auto& c : cases) {
        prompts.shown.clear();
        EXPECT_EQ(EvaluateConditions(QString::fromLatin1(c.conditions)), c.holds) << c.conditions;
        EXPECT_EQ(int(prompts.shown.size()), c.messages) << c.conditions;
    }
    EXPECT_THROW(EvaluateConditions(QString()), ScriptError); // one empty condition
}

// Only spaces are removed, so the tab between "Screen" and "TV" stays.
TEST_F(ScriptTest, StripSpacesRemovesSpacesOnly)
{
    EXPECT_EQ(StripSpaces(QStringLiteral(" Big  Screen\tTV ")), "BigScreen\tTV");
    EXPECT_EQ(StripSpaces(QString()), "");
}

// Nothing has been kept since ResetGlobals, so "last" clears the view. Matching "last" is
// case-sensitive: "Last" is shown and kept as it is, without being lowered.
TEST(ShowDialogStringTest, LastBeforeAnythingWasKeptShowsNothing)
{
    // Makes sure the shared view exists before the globals are reset and its text is set.
    shotView();
    ResetGlobals();
    TheShotView().SetText(QStringLiteral("something"));
    ShowDialogString(QStringLiteral("last"));
    EXPECT_EQ(TheShotView().Text(), "");
    ShowDialogString(QStringLiteral("Last"));
    EXPECT_EQ(TheShotView().Text(), "Last");
    EXPECT_EQ(gLastDialogString, "Last");
    ResetGlobals();
}

} // namespace
