/*
 * Tests a hot spot's actions against a small house, a recording script host and fake prompts.
 * LiteUp runs the rollover line, LiteDown can put back the kept dialog text, and Fire runs the
 * click lines as one script. Every test starts from the same rollover line and two click lines,
 * and the second click line is an "if" with no end.
 */
#include "engine/base/Errors.h"
#include "engine/model/cHotSpot.h"

#include "support/TestSupport.h"
#include "unit/SceneTestKit.h"

#include <gtest/gtest.h>

using namespace scenekit;

namespace {

class HotSpotActionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        house.set->ShowShot(0);
        hs.sRolloverEvent = QStringLiteral("showdialog Over");
        hs.SetNumScriptLines(2);
        hs.SetScriptLine(0, QStringLiteral("showdialog A"));
        hs.SetScriptLine(1, QStringLiteral("if tv state 1"));
        // Cleared last, so calls made while showing shot 0 are not counted.
        host.calls.clear();
    }
    FakePrompts prompts;
    SmallHouse house;
    RecordingHost host;
    cHotSpot hs;
};

TEST_F(HotSpotActionTest, EnabledHotSpotRunsItsLines)
{
    // Both quiet settings give the same calls and prompt. The host records commands in lower case,
    // and each LiteUp call runs the rollover line whatever its argument.
    for (const int16_t quiet : {kFlagFalse, kFlagTrue}) {
        host.calls.clear();
        prompts.shown.clear();
        hs.bQuiet = quiet;
        hs.LiteUp(true);
        hs.LiteUp(false);
        hs.Fire();
        // The click lines run as one script: the last "if" stays open.
        EXPECT_EQ(host.calls, QStringList({"showdialog over", "showdialog over", "showdialog a"}));
        EXPECT_EQ(prompts.texts(), QStringList{"If block without EndIf"});
    }
}

TEST_F(HotSpotActionTest, DisabledHotSpotDoesNothing)
{
    hs.bEnabled = kFlagFalse;
    gLastDialogString = QStringLiteral("kept");
    TheShotView().SetText(QStringLiteral("shown"));
    hs.LiteUp(true);
    hs.LiteDown();
    hs.Fire();
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(TheShotView().Text(), "shown");
    EXPECT_TRUE(prompts.shown.empty());
    hs.bEnabled = 1; // any non-zero value is true
    // Once the spot is enabled again, LiteDown replaces the shown text with gLastDialogString.
    hs.LiteDown();
    EXPECT_EQ(TheShotView().Text(), "kept");
}

TEST_F(HotSpotActionTest, LiteDownBringsBackTheKeptTextAfterAShowDialogLine)
{
    struct Case {
        const char* rollover;
        const char* textAfter;
    } cases[] = {
        {"ShowDialog Over", "kept"},
        {"SHOWDIALOGSTRING two words", "two words"},
        {"showdialogstring one", "one"},
        {"goto shot kitchen", "Kitchen"},
        {"", "shown"},
    };
    // A showdialog rollover lets LiteDown bring back the kept text. A showdialogstring or goto
    // line leaves the text it set, and an empty rollover leaves the view alone. Command words
    // match in any letter case.
    for (const auto& c : cases) {
        house.set->ShowShot(0);
        gLastDialogString = QStringLiteral("kept");
        TheShotView().SetText(QStringLiteral("shown"));
        hs.sRolloverEvent = QString::fromLatin1(c.rollover);
        hs.LiteUp(true);
        hs.LiteDown();
        EXPECT_EQ(TheShotView().Text(), QString::fromLatin1(c.textAfter)) << c.rollover;
    }
}

TEST_F(HotSpotActionTest, FireWithNoLinesRunsAnEmptyScript)
{
    hs.SetNumScriptLines(0);
    hs.Fire();
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(HotSpotActionTest, ErrorsOfTheLinesReachTheCaller)
{
    hs.sRolloverEvent = QStringLiteral("setcontainer tv");
    EXPECT_THROW(hs.LiteUp(true), ScriptError);
    hs.SetScriptLine(0, QStringLiteral("if tv"));
    EXPECT_THROW(hs.Fire(), ScriptError);
}

} // namespace
