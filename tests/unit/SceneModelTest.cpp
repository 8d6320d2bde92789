/*
 * Unit tests for the scene model: hot spots, shots and sets, built either from scratch or from the
 * SmallHouse fixture. SmallHouse resets the globals when it is built and when it is destroyed, and
 * it installs its set as gCurrSet. The tests check default values and the bounds rules, that is,
 * which indices throw SubscriptError and which return null or empty. They also check the order of
 * the hit test and its 16-bit overflow check, how deleting reorders items, and how showing a shot
 * updates gCurrShot, gCurrShotNum, the view text and gLastDialogString. Messages raised by the
 * model are read back through the FakePrompts member.
 */
#include "engine/base/Errors.h"
#include "engine/model/cSet.h"

#include "support/TestSupport.h"
#include "unit/SceneTestKit.h"

#include <gtest/gtest.h>

using namespace scenekit;

namespace {

// Collects the hot spot names in index order, so that a test can check the whole order after adds
// and deletes in one assertion.
QStringList hotSpotNames(const cShot& shot)
{
    QStringList names;
    for (int i = 0; i < shot.NumHotSpots(); ++i)
        names << shot.HotSpot(i)->sName;
    return names;
}

// Does the same for shots, which give their name through the sName() accessor rather than a field.
QStringList shotNames(const cSet& set)
{
    QStringList names;
    for (int i = 0; i < set.nNumShots(); ++i)
        names << set.Shot(i)->sName();
    return names;
}

// Members are built in the order they are declared and destroyed in reverse, so prompts outlives
// house, whose destructor resets the globals.
class SceneModelTest : public ::testing::Test {
protected:
    FakePrompts prompts;
    SmallHouse house;
};

// Each collection has a spare slot one past its end. Index == count reads as null or an empty
// string, and only indices beyond it, or below zero, throw SubscriptError.
TEST_F(SceneModelTest, NewObjectsStartEmptyWithTheirSpareSlot)
{
    cHotSpot hs;
    EXPECT_EQ(hs.nIcon, 5);
    EXPECT_TRUE(hs.bEnabled);
    EXPECT_FALSE(hs.bQuiet);
    EXPECT_EQ(hs.sName, "");
    EXPECT_EQ(hs.sRolloverEvent, "");
    EXPECT_EQ(hs.NumScriptLines(), 0);
    // With zero lines, index 0 is the spare slot, so it reads as empty instead of throwing.
    EXPECT_EQ(hs.Script(0), "");
    EXPECT_EQ(hs.Header(), "HotSpot");

    cShot shot;
    EXPECT_EQ(shot.Header(), "Shot");
    EXPECT_FALSE(shot.m_bGoElapsedTime);
    EXPECT_EQ(shot.HotSpot(0), nullptr);
    // A shot with no hot spots reports -1 for any point.
    EXPECT_EQ(shot.CheckHotSpots(1, 1), -1);

    cSet set;
    EXPECT_EQ(set.Header(), "Set");
    // -1 is also the value that ShowShot accepts as "no shot".
    EXPECT_EQ(set.CurrShot, -1);
    EXPECT_EQ(set.Shot(0), nullptr);
    EXPECT_EQ(set.GetSprite(0), nullptr);
    EXPECT_THROW(set.Shot(1), SubscriptError);
    EXPECT_THROW(set.Shot(-1), SubscriptError);
}

TEST_F(SceneModelTest, ScriptLinesResizeKeepingWhatFits)
{
    cHotSpot hs;
    hs.SetNumScriptLines(3);
    for (int i = 0; i < 3; ++i)
        hs.SetScriptLine(i, QStringLiteral("line %1").arg(i));
    EXPECT_EQ(hs.Script(2), "line 2");
    EXPECT_EQ(hs.Script(3), "");
    EXPECT_THROW(hs.Script(4), SubscriptError);
    EXPECT_THROW(hs.Script(-1), SubscriptError);

    hs.SetNumScriptLines(1);
    EXPECT_EQ(hs.NumScriptLines(), 1);
    EXPECT_EQ(hs.Script(0), "line 0");
    EXPECT_EQ(hs.Script(1), "");
    // With one line, index 1 is the spare slot. Writing to it does not throw, but nothing is
    // stored.
    hs.SetScriptLine(1, QStringLiteral("ignored"));
    EXPECT_EQ(hs.Script(1), "");
    EXPECT_THROW(hs.Script(2), SubscriptError);
    EXPECT_THROW(hs.SetScriptLine(-1, QStringLiteral("x")), SubscriptError);
    // A negative count throws instead of clearing the lines.
    EXPECT_THROW(hs.SetNumScriptLines(-1), SubscriptError);

    hs.SetNumScriptLines(2);
    EXPECT_EQ(hs.Script(1), "");
}

// The test is strict on every edge. For box 0 at (10,10) 50x50, the points x=10, y=10 and x=60
// (10+50) all miss, while 59,59 hits. At 40,40 boxes 0 and 1 overlap, and 0 is returned even
// though it is disabled.
TEST_F(SceneModelTest, HitTestIsStrictLowestNumberWinsAndIgnoresEnabled)
{
    // Hot spots 0: (10,10) 50x50, 1: (30,30) 50x50, 2: (200,200) 10x10.
    house.hall->HotSpot(0)->bEnabled = kFlagFalse;
    // One point to hit-test and the index expected back, where -1 means a miss.
    struct Case {
        int16_t x, y;
        int expected;
    } cases[] = {
        {11, 11, 0}, {10, 20, -1}, {20, 10, -1}, {60, 20, -1}, {59, 59, 0},
        {40, 40, 0}, // both cover it: the lower number wins, disabled or not
        {70, 70, 1}, {205, 205, 2}, {210, 205, -1}, {0, 0, -1},
    };
    // The point is added to the failure text so that a failing case can be picked out.
    for (const auto& c : cases)
        EXPECT_EQ(house.hall->CheckHotSpots(c.x, c.y), c.expected) << c.x << "," << c.y;
    // Kitchen has no hot spots, so the same point misses there.
    EXPECT_EQ(house.kitchen->CheckHotSpots(11, 11), -1);
}

// Every hot spot's x+width and y+height are checked against 32767 before any point is tested. A
// sum of 32767 passes, and 32768 throws OverflowError wherever the point is.
TEST_F(SceneModelTest, HitTestSumAbove32767IsAnOverflow)
{
    cShot shot;
    // 32000+767 is exactly 32767, the largest sum allowed, and 32001,5 lies strictly inside the
    // box.
    shot.AddHotSpot(32000, 0, 767, 10); // 32767 fits
    EXPECT_EQ(shot.CheckHotSpots(32001, 5), 0);
    shot.HotSpot(0)->nWidth = 768;
    EXPECT_THROW(shot.CheckHotSpots(1, 1), OverflowError); // even for a point far away
    shot.HotSpot(0)->nWidth = 1;
    shot.HotSpot(0)->nHeight = 32767;
    shot.HotSpot(0)->nY = 1;
    // The vertical sum 1+32767 = 32768 is rejected in the same way.
    EXPECT_THROW(shot.CheckHotSpots(1, 1), OverflowError);
}

// Deleting a hot spot moves the last one into the gap, so A,B,C,D minus index 1 gives A,D,C.
// Deleting a shot closes up the list instead, so A,B,C,D minus index 1 gives A,C,D.
TEST_F(SceneModelTest, AddingAndDeletingKeepOrderAndSpareSlot)
{
    cShot shot;
    for (const char* name : {"A", "B", "C", "D"})
        shot.HotSpot(shot.AddHotSpot(0, 0, 1, 1))->sName = QString::fromLatin1(name);
    EXPECT_EQ(shot.AddHotSpot(0, 0, 1, 1), 4);
    // Index 4 is the fifth hot spot added just above. It is removed first so that four remain.
    shot.DeleteHotSpot(4);
    shot.DeleteHotSpot(1);
    EXPECT_EQ(hotSpotNames(shot), QStringList({"A", "D", "C"}));
    EXPECT_EQ(shot.HotSpot(3), nullptr);
    // For hot spots, -1 also reads as null, as it does for the spare slot, while -2 throws.
    EXPECT_EQ(shot.HotSpot(-1), nullptr);
    EXPECT_THROW(shot.HotSpot(-2), SubscriptError);
    // Deleting the spare slot (3 with three left) throws, and the check that follows confirms the
    // list is unchanged.
    EXPECT_THROW(shot.DeleteHotSpot(3), SubscriptError);
    EXPECT_EQ(hotSpotNames(shot), QStringList({"A", "D", "C"}));

    cSet set;
    for (const char* name : {"A", "B", "C", "D"})
        set.AddShot(QString::fromLatin1(name));
    EXPECT_EQ(set.AddShot(QStringLiteral("A")), 4); // names need not be unique
    set.DeleteShot(4);
    set.DeleteShot(1);
    EXPECT_EQ(shotNames(set), QStringList({"A", "C", "D"}));
    // With three shots, Shot(3) is the spare slot and Shot(4) lies beyond it.
    EXPECT_EQ(set.Shot(3), nullptr);
    EXPECT_THROW(set.Shot(4), SubscriptError);
    EXPECT_THROW(set.DeleteShot(3), SubscriptError);
}

// Deleting the only shot, while it is shown, must clear gCurrShot rather than leave it pointing at
// the removed shot.
TEST_F(SceneModelTest, DeletingTheOnlyShotLeavesNoCurrentShot)
{
    cSet set;
    set.AddShot(QStringLiteral("Only"));
    set.ShowShot(0);
    // The test stops here if ShowShot did not set gCurrShot, because otherwise the later check for
    // null would pass with no meaning.
    ASSERT_NE(gCurrShot, nullptr);
    set.DeleteShot(0);
    EXPECT_EQ(gCurrShot, nullptr);
    EXPECT_EQ(set.nNumShots(), 0);
}

// Names match with case ignored, and only the first match changes. "DOOR" matches both 0 "door"
// and 1 "Door", but only 0 is disabled. An unknown name shows one message with an empty title.
TEST_F(SceneModelTest, SetHotspotStateChangesTheFirstMatchIgnoringCase)
{
    house.hall->SetHotspotState(QStringLiteral("DOOR"), false);
    EXPECT_FALSE(house.hall->HotSpot(0)->bEnabled);
    EXPECT_TRUE(house.hall->HotSpot(1)->bEnabled);
    house.hall->SetHotspotState(QStringLiteral("door"), true);
    // Enabling stores exactly kFlagTrue, not just some true value.
    EXPECT_EQ(house.hall->HotSpot(0)->bEnabled, kFlagTrue);
    EXPECT_TRUE(prompts.shown.empty());

    house.hall->SetHotspotState(QStringLiteral("window"), false);
    EXPECT_EQ(prompts.texts(), QStringList({"Hotspot window not found in current shot."}));
    EXPECT_EQ(prompts.shown[0].title, "");
}

// ShowShot(-1) clears gCurrShot. A valid number sets gCurrShot, gCurrShotNum and the set's
// CurrShot, and writes the shot's name to both the view and gLastDialogString. Numbers outside
// -1..count-1 throw and keep the previous shot.
TEST_F(SceneModelTest, ShowShotMakesTheShotCurrentAndShowsItsTitle)
{
    house.set->ShowShot(-1);
    EXPECT_EQ(gCurrShot, nullptr);
    EXPECT_EQ(TheShotView().Text(), "");

    // Seeded with a known value so the test can see that showing a shot overwrites it.
    gLastDialogString = QStringLiteral("before");
    house.set->ShowShot(1);
    EXPECT_EQ(gCurrShot, house.kitchen);
    EXPECT_EQ(gCurrShotNum, 1);
    EXPECT_EQ(house.set->CurrShot, 1);
    EXPECT_EQ(TheShotView().Text(), "Kitchen");
    EXPECT_EQ(gLastDialogString, "Kitchen");

    // For two shots, 2 is the spare slot index, but ShowShot still rejects it.
    EXPECT_THROW(house.set->ShowShot(2), SubscriptError);
    EXPECT_THROW(house.set->ShowShot(-2), SubscriptError);
    EXPECT_EQ(gCurrShot, house.kitchen);
}

// No shot is shown at first, so CurrShot is -1 and the set's hit test throws rather than returning
// -1. After Hall is shown, 11,11 hits hot spot 0.
TEST_F(SceneModelTest, SetHitTestGoesByTheCurrentShotNumber)
{
    EXPECT_THROW(house.set->CheckHotSpots(11, 11), SubscriptError);
    house.set->ShowShot(0);
    EXPECT_EQ(house.set->CheckHotSpots(11, 11), 0);
}

// The sprite named "Fan" is found by "fan" but not by "Fan", so sprite lookup does not simply
// ignore case. Container lookup does ignore case ("tV" finds "TV"), and a missing container throws
// NotFoundError.
TEST_F(SceneModelTest, SpritesAndContainersAreFoundByName)
{
    EXPECT_EQ(house.set->GetSpriteByName(QStringLiteral("fan")), house.sprites[0]);
    EXPECT_EQ(house.set->GetSpriteByName(QStringLiteral("Fan")), nullptr);
    EXPECT_EQ(house.set->GetSprite(1), house.sprites[1]);
    EXPECT_EQ(house.set->GetSprite(2), nullptr);
    // GetSprite follows the spare-slot rule: with two sprites, index 2 is null and -1 throws.
    EXPECT_THROW(house.set->GetSprite(-1), SubscriptError);

    EXPECT_EQ(house.set->GetContainer(QStringLiteral("tV")).M_Name, "TV");
    EXPECT_THROW(house.set->GetContainer(QStringLiteral("radio")), NotFoundError);
    // "tv" clashes with "TV" once case is ignored, so AddContainer returns false and the original
    // container stays.
    EXPECT_FALSE(house.set->AddContainer(container(QStringLiteral("tv"), 1)));
    EXPECT_EQ(house.set->GetContainer(QStringLiteral("tv")).M_Name, "TV");
}

// Both owners of the set, gCurrSet and the fixture's pointer, are dropped before the test checks
// that gCurrShot has been cleared.
TEST_F(SceneModelTest, ReleasingTheSetClearsTheCurrentShot)
{
    house.set->ShowShot(0);
    ASSERT_NE(gCurrShot, nullptr);
    gCurrSet.reset();
    house.set.reset();
    EXPECT_EQ(gCurrShot, nullptr);
}

} // namespace
