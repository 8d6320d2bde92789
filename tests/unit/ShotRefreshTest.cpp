/*
 * Tests how the score is computed and how RefreshVisualElements redraws a shot from the scene
 * database. ScoreFromSums and ScorePart are checked directly as functions. The other tests build a
 * SceneDatabase, load a set with shots named in order, change stored rows with SQL and refresh a
 * shot. They then read back painted pixels, sprite strips and animation, gScore, gHasWonGame and
 * the stored win. Throughout, the hover test, the view's GameClock timer, must be off while any
 * message is shown and back on after the refresh, even after a failure.
 */
#include "engine/base/Errors.h"
#include "engine/media/cSprite.h"
#include "engine/script/ShotRefresh.h"
#include "engine/script/ShotScore.h"

#include "unit/SceneDatabaseKit.h"

#include <optional>
#include <vector>

using namespace scenekit;

namespace {

// Records whether the hover test was on while each message was shown.
class PromptsWatchingTheHoverTest : public FakePrompts {
public:
    // The timer's state is captured before delegating, so the message is still recorded as
    // FakePrompts records it.
    Answer message(const QString& text, Buttons buttons, const QString& title) override
    {
        hoverOn.push_back(TheShotView().GameClock()->isEnabled());
        return FakePrompts::message(text, buttons, title);
    }
    std::vector<bool> hoverOn;
};

// Reads the colour the display view currently shows at one point.
QColor shownAt(QPoint at) { return TheShotView().DisplayView()->shownImage().pixelColor(at); }

void paintMarker()
{
    // A full 632 by 390 magenta picture: if it is still seen after a refresh, that refresh did not
    // repaint the scene.
    QImage marker(632, 390, QImage::Format_RGB32);
    marker.fill(Qt::magenta);
    TheShotView().DisplayView()->setPicture(marker);
}

TEST(ScoreTest, TheScoreComparesBothSumsWithTheirBaselines)
{
    struct Case {
        std::optional<float> sumOfADR;
        std::optional<float> stateCount;
        int16_t adrBaseline, stateBaseline;
        int16_t score;
    };
    // A part is 99 × sum ÷ baseline as a float, so 150 of 200 and 9 of 12 both give 74.25, and
    // matching sums give 100. A missing sum or a zero baseline makes that part 0. With the other
    // part at 99, the score is 63 when the selection part is 0 and 38 when the state part is 0.
    // Extreme sums are clamped to the int16_t limits.
    const Case cases[] = {
        {200, 12, 200, 12, 100},
        {150, 9, 200, 12, 75}, // both parts 74.25, t = 74.75
        {120, 7, 200, 12, 59}, // 59.4 and 57.75, t about 58.86
        {0, 0, 200, 12, 1},
        {230, 14, 200, 12, 116},
        {std::nullopt, 12, 200, 12, 63}, // no selection sum counts 0
        {200, std::nullopt, 200, 12, 38},
        {std::nullopt, std::nullopt, 200, 12, 1},
        {5, 12, 0, 12, 63}, // a baseline of 0 counts its part 0
        {5, 3, 0, 0, 1},
        {1.0e9f, 12, 1, 12, 32767}, // held to the 16-bit range
        {-1.0e9f, 0, 1, 12, -32768},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreFromSums(c.sumOfADR, c.stateCount, c.adrBaseline, c.stateBaseline), c.score)
            << c.sumOfADR.value_or(-1) << " / " << c.stateCount.value_or(-1);
    }
    // Each part is kept in single precision.
    EXPECT_EQ(ScorePart(150, 200), 74.25f);
    // The part equals the double expression narrowed once to float, not a product rounded in float
    // at each step.
    EXPECT_EQ(ScorePart(120, 200), float(99.0 / 200 * 120));
    EXPECT_EQ(ScorePart(7, 12), 57.75f);
}

// The sample house made bigger: a boiler whose held object is 0, 120, 150,
// 200 or 230 above its best one, and fourteen counting switches; everything
// else at its best, so the two sums are exactly what a case asks for.
const QString kScoreHouse = QStringLiteral(R"sql(
INSERT INTO "Containers" ("Name", "Friendly Name", "State 0 Verbage", "State 1 Verbage", "DefaultObject", "ZellObject", "GridOrder")
  VALUES ('Boiler', 'The boiler', 'off', 'on', 'Best', 'Best', 5);
INSERT INTO "Objects" ("Container", "Name", "Description", "ResourceGroup", "ADR", "ImageFile") VALUES
  ('Boiler', 'Best', '', 'Gas', 10, 'b.bmp'), ('Boiler', 'B120', '', 'Gas', 130, 'b.bmp'),
  ('Boiler', 'B150', '', 'Gas', 160, 'b.bmp'), ('Boiler', 'B200', '', 'Gas', 210, 'b.bmp'),
  ('Boiler', 'B230', '', 'Gas', 240, 'b.bmp');
INSERT INTO "UserContainers" ("User ID", "Container", "CurrentState", "CurrentObject") VALUES (7, 'Boiler', 0, 'Best');
WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 14)
  INSERT INTO "Containers" ("Name", "Friendly Name", "State 0 Verbage", "State 1 Verbage", "ZellState", "StateCounts", "GridOrder")
  SELECT printf('Switch%02d', k), 'A switch', 'off', 'on', 0, 1, 10 + k FROM n;
INSERT INTO "UserContainers" ("User ID", "Container", "CurrentState")
  SELECT 7, "Name", 0 FROM "Containers" WHERE "Name" LIKE 'Switch%';
UPDATE "UserContainers" SET "CurrentObject" = 'Star TV', "CurrentState" = 0 WHERE "Container" = 'TV';
UPDATE "UserContainers" SET "CurrentObject" = 'Ultra Flow' WHERE "Container" = 'Toilet';
UPDATE "UserContainers" SET "CurrentState" = 0 WHERE "Container" = 'Lamp';
)sql");

TEST(ShotScoreTest, TheRefreshScoresThePupilsStoredHouse)
{
    SceneDatabase scene(kScoreHouse);
    const auto set = scene.loadSet();
    // These baselines match ScoreTest's rows, so the boiler's extra ADR and the switch count
    // reproduce its scores through the database.
    gDefaultADRSum = 200;
    gDefaultStateCount = 12;
    struct Case {
        const char* boiler;
        int switchesOn;
        int16_t score;
    };
    // The win last: once won, the score stays 1.
    const Case cases[] = {
        {"B200", 12, 100}, {"B150", 9, 75}, {"B120", 7, 59}, {"B230", 14, 116}, {"Best", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boiler);
        // Position 7 of the name starts the two-digit number after "Switch", so switches 1 to
        // switchesOn are on and the state count equals switchesOn.
        scene.execute(QStringLiteral("UPDATE \"UserContainers\" SET \"CurrentObject\" = '%1' WHERE \"Container\" = 'Boiler';"
                                     "UPDATE \"UserContainers\" SET \"CurrentState\" = (CAST(substr(\"Container\", 7) AS INTEGER) <= %2)"
                                     " WHERE \"Container\" LIKE 'Switch%';")
                          .arg(QString::fromLatin1(c.boiler))
                          .arg(c.switchesOn));
        // No repaint is asked for, yet the score is still worked out.
        RefreshVisualElements(*set->Shot(0), false);
        EXPECT_EQ(gScore, c.score);
        EXPECT_EQ(gHasWonGame, c.score == 1);
        // The stored win on the kKate user row must match the global: set exactly when the score
        // is 1.
        EXPECT_EQ(scene.value(QStringLiteral("Users"), QStringLiteral("HasWonGame"), {{QStringLiteral("ID"), kKate}}).toInt(),
                  c.score == 1 ? 1 : 0);
    }
}

TEST(ShotScoreTest, AScoreQueryWithoutAValueCountsZeroForItsPart)
{
    struct Case {
        const char* query;
        const char* sql;
        int16_t score;
    };
    // In the -1 queries the WHERE clause rejects the bound user, so they return no row. The NULL
    // query returns a row with no value. Either way that part is 0, and the default house gives
    // the other part 99, matching ScoreTest's 63 and 38.
    const Case cases[] = {
        {"SelectionScore", "SELECT 5.0 AS \"SumOfADR\" WHERE :SelectUserID = -1", 63},
        {"SelectionScore", "SELECT NULL AS \"SumOfADR\" WHERE :SelectUserID = 7", 63},
        {"StateScore", "SELECT 3 AS \"CountOfCurrentState\" WHERE :SelectUserID = -1", 38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        SceneDatabase scene(QStringLiteral("UPDATE \"StoredQueries\" SET \"Sql\" = '%1' WHERE \"Name\" = '%2';")
                                .arg(QString::fromLatin1(c.sql), QString::fromLatin1(c.query)));
        const auto set = scene.loadSet();
        RefreshVisualElements(*set->Shot(0), false); // the default house: the other part is 99
        EXPECT_EQ(gScore, c.score);
        EXPECT_FALSE(gHasWonGame);
    }
}

TEST(ShotScoreTest, TheWinIsStoredOnce)
{
    // These three updates put the default house at its best, which scores 1 and wins.
    SceneDatabase scene(QStringLiteral(
        "UPDATE \"UserContainers\" SET \"CurrentObject\" = 'Star TV', \"CurrentState\" = 0 WHERE \"Container\" = 'TV';"
        "UPDATE \"UserContainers\" SET \"CurrentObject\" = 'Ultra Flow' WHERE \"Container\" = 'Toilet';"
        "UPDATE \"UserContainers\" SET \"CurrentState\" = 0 WHERE \"Container\" = 'Lamp';"));
    const auto set = scene.loadSet();
    const NamedValues kate{{QStringLiteral("ID"), kKate}};
    RefreshVisualElements(*set->Shot(0), false);
    EXPECT_EQ(gScore, 1);
    EXPECT_TRUE(gHasWonGame);
    EXPECT_EQ(scene.value(QStringLiteral("Users"), QStringLiteral("HasWonGame"), kate).toInt(), 1);

    // The stored flag is cleared by hand, so the next refresh shows whether the win is written
    // again on a second score of 1.
    scene.execute(QStringLiteral("UPDATE \"Users\" SET \"HasWonGame\" = 0"));
    RefreshVisualElements(*set->Shot(0), false);
    EXPECT_EQ(scene.value(QStringLiteral("Users"), QStringLiteral("HasWonGame"), kate).toInt(), 0) << "written only once";
}

TEST(ShotTitleTest, AShotIsTitledByItsShotsRowOrItsOwnName)
{
    // Rows exist for two of the four shots: Hall with a null title, and a name containing a quote.
    SceneDatabase scene(QStringLiteral("INSERT INTO \"Shots\" (\"Name\", \"Freindly Name\") VALUES "
                                       "('Hall', NULL), ('Kate''s Room', 'Where Kate sleeps');"));
    const auto set = scene.loadSet({QStringLiteral("KITCHEN"), QStringLiteral("Lounge"), QStringLiteral("Hall"),
                                    QStringLiteral("Kate's Room")});
    const std::pair<int, const char*> cases[] = {
        {0, "The kitchen"},      // matched without regard to case
        {1, "Lounge"},           // no row
        {2, "Hall"},             // a row without a title
        {3, "Where Kate sleeps"}, // the name is a bound value, quote and all
    };
    for (const auto& [shot, title] : cases)
        EXPECT_EQ(set->Shot(shot)->FriendlyName(), title);
    // With the database gone, the title falls back to the shot's name as loaded, case kept.
    gDB.reset();
    EXPECT_EQ(set->Shot(0)->FriendlyName(), "KITCHEN");
}

// The fixture runs on the default house, plus extraSql when a subclass passes it. SetUp loads
// three shots, kitchen, lounge and Attic, where sprite 0 is the tap and sprite 1 the screen.
class ShotRefreshTest : public ::testing::Test {
protected:
    explicit ShotRefreshTest(const QString& extraSql = {}) : scene(extraSql) {}
    void SetUp() override { set = scene.loadSet({QStringLiteral("KITCHEN"), QStringLiteral("Lounge"), QStringLiteral("Attic")}); }

    // The house as stored and as the loaded set holds it.
    void setTv(int state) const
    {
        set->GetContainer(QStringLiteral("tv")).M_CurrentState = int16_t(state);
        scene.execute(QStringLiteral("UPDATE \"UserContainers\" SET \"CurrentState\" = %1 WHERE \"Container\" = 'TV';").arg(state));
    }
    std::shared_ptr<cShot> kitchen() const { return set->Shot(0); }
    std::shared_ptr<cShot> lounge() const { return set->Shot(1); }
    std::shared_ptr<cSprite> tap() const { return set->GetSprite(0); }
    std::shared_ptr<cSprite> screen() const { return set->GetSprite(1); }

    PromptsWatchingTheHoverTest prompts;
    SceneDatabase scene;
    std::shared_ptr<cSet> set;
};

TEST_F(ShotRefreshTest, TheBackdropIsTheFirstWhoseConditionsHold)
{
    struct Case {
        const char* house;
        const char* backdrop;
    };
    const Case cases[] = {
        {"UPDATE \"UserContainers\" SET \"CurrentState\" = 1 WHERE \"Container\" = 'TV'", "lounge-tv-on.bmp"},
        {"UPDATE \"UserContainers\" SET \"CurrentState\" = 0 WHERE \"Container\" = 'TV'", "lounge.bmp"},
        {"UPDATE \"UserContainers\" SET \"CurrentState\" = 1, \"CurrentObject\" = 'Star TV' WHERE \"Container\" = 'TV'",
         "lounge-startv-on.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backdrop);
        scene.execute(QString::fromLatin1(c.house));
        // The hot-spot index is set beforehand so the refresh can be seen clearing it to -1.
        TheShotView().nCurrHS = 2;
        RefreshVisualElements(*lounge(), true);
        // Each backdrop file has its own colour, so one pixel tells which backdrop was chosen. The
        // third case shows the current object, not only the state, can change the choice.
        EXPECT_EQ(shownAt(QPoint(600, 380)), SceneDatabase::backdropColour(QString::fromLatin1(c.backdrop)));
        EXPECT_EQ(TheShotView().nCurrHS, -1);
        EXPECT_TRUE(TheShotView().GameClock()->isEnabled());
    }
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ShotRefreshTest, AShotWithoutBackdropKeepsTheSceneAndSaysSo)
{
    paintMarker();
    // Attic has no backdrop rows. The marker stays, and one Ok message without a title appears
    // while the hover test is off, which is back on afterwards.
    RefreshVisualElements(*set->Shot(2), true);
    ASSERT_EQ(prompts.texts(), QStringList({"Can't find any backdrops for Attic check VisualRegistry and try again."}));
    EXPECT_EQ(prompts.shown[0].buttons, Buttons::Ok);
    EXPECT_TRUE(prompts.shown[0].title.isEmpty());
    EXPECT_EQ(prompts.hoverOn, std::vector<bool>({false}));
    EXPECT_EQ(shownAt(QPoint(300, 300)), QColor(Qt::magenta));
    EXPECT_TRUE(TheShotView().GameClock()->isEnabled());
    EXPECT_EQ(gScore, 100) << "the score is still worked out";
}

TEST_F(ShotRefreshTest, TheShotsOwnSpritesAreShownAndAllOthersHidden)
{
    RefreshVisualElements(*kitchen(), true); // the shot's name differs in case from the sprite's
    EXPECT_EQ(tap()->CelSource(), "tap.bmp");
    EXPECT_EQ(tap()->nAnimationDelta, 1) << "a looping sprite starts";
    EXPECT_EQ(paintedFrame(QPoint(11, 21)), 3) << "painted where SetCels left it, the end frame";
    // Firing the tap's timer by hand advances it one frame, wrapping from end frame 3 to 0.
    TheShotView().SpriteTimer_Timer(tap()->nNumber);
    EXPECT_EQ(paintedFrame(QPoint(11, 21)), 0) << "then from the start";
    EXPECT_TRUE(screen()->CelSource().isEmpty());
    EXPECT_EQ(screen()->nAnimationDelta, 0);

    // Moving to the lounge repaints and hides the kitchen's sprite, stopping its timer.
    RefreshVisualElements(*lounge(), true);
    EXPECT_EQ(tap()->nAnimationDelta, 0) << "another shot's sprite is hidden";
    EXPECT_FALSE(TheShotView().SpriteTimer(tap()->nNumber)->isEnabled());
    EXPECT_EQ(screen()->CelSource(), "screenon.bmp");
    EXPECT_EQ(screen()->nAnimationDelta, 0) << "a sprite that does not loop stands";
    EXPECT_EQ(paintedFrame(QPoint(301, 41)), 0) << "on its end frame, running backwards";
    EXPECT_EQ(paintedFrame(QPoint(11, 21)), -1) << "the new backdrop covers the tap";
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ShotRefreshTest, ASpriteTakesTheFirstStripWhoseConditionHoldsOrHides)
{
    struct Case {
        int tvState;
        const char* strip; // empty: hidden with the strip it had
    };
    // TV state 5 matches no strip condition, so the screen hides but keeps the strip it had.
    // Returning to 1 brings back screenon.bmp.
    const Case cases[] = {{1, "screenon.bmp"}, {0, "screenoff.bmp"}, {5, ""}, {1, "screenon.bmp"}};
    QString had;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tvState);
        setTv(c.tvState);
        // The screen is started before every refresh, so its zero delta afterwards shows the
        // refresh halted it.
        screen()->Go();
        RefreshVisualElements(*lounge(), true);
        EXPECT_EQ(screen()->CelSource(), *c.strip ? QString::fromLatin1(c.strip) : had);
        EXPECT_EQ(screen()->nAnimationDelta, 0) << "no strip holds or a new strip: halted";
        had = screen()->CelSource();
    }
    EXPECT_TRUE(prompts.shown.empty());
}

class ShotRefreshWithGhostTest : public ShotRefreshTest {
protected:
    // Ghost's shot is written in lower case and it has no strips. Fish, whose ID is after it, has
    // one strip on a lamp condition and loops.
    ShotRefreshWithGhostTest()
        : ShotRefreshTest(QStringLiteral(
              "INSERT INTO \"Sprites\" (\"ID\", \"Name\", \"Shot\", \"NumFrames\", \"X\", \"Y\", \"FrameDelay\", \"Loop\")"
              " VALUES (3, 'Ghost', 'lounge', 2, 0, 0, 100, 1), (4, 'Fish', 'Lounge', 2, 50, 300, 100, 1);"
              "INSERT INTO \"SpriteCelSources\" (\"Sprite\", \"Condition\", \"CelSource\") VALUES ('Fish', 'lamp state 1', 'tap.bmp');"))
    {
    }
};

TEST_F(ShotRefreshWithGhostTest, ASpriteWithoutStripsIsNamedAndHiddenAndTheRefreshGoesOn)
{
    // Ghost is started first so that its halt by the refresh is visible.
    set->GetSprite(2)->Go();
    RefreshVisualElements(*lounge(), true);
    // The missing strips are reported by sprite name while the hover test is off, and the sprites
    // after it are still set up.
    EXPECT_EQ(prompts.texts(), QStringList({"Sprite Ghost does not exist!"}));
    EXPECT_EQ(prompts.hoverOn, std::vector<bool>({false}));
    EXPECT_EQ(set->GetSprite(2)->nAnimationDelta, 0);
    EXPECT_EQ(set->GetSprite(3)->nAnimationDelta, 1) << "the sprite after it still starts";
    EXPECT_EQ(screen()->CelSource(), "screenon.bmp");
    EXPECT_TRUE(TheShotView().GameClock()->isEnabled());
}

TEST_F(ShotRefreshTest, WithoutRepaintTheSceneStaysAndSpritesOnlyGetTheirStrips)
{
    RefreshVisualElements(*kitchen(), true);
    tap()->Hide();
    const QImage backdrop = TheShotView().Backdrop()->picture();
    // The kitchen's backdrop is kept and the marker painted over the display, so any repaint by
    // the later refreshes would show.
    paintMarker();
    const QImage shown = TheShotView().DisplayView()->shownImage();
    scene.execute(QStringLiteral("UPDATE \"UserContainers\" SET \"CurrentObject\" = 'Star TV' WHERE \"Container\" = 'TV';"));

    // Without repaint, neither the display nor the backdrop changes. The screen still gets its
    // strip, and the score is recomputed with Star TV.
    RefreshVisualElements(*lounge(), false);
    EXPECT_EQ(TheShotView().DisplayView()->shownImage(), shown);
    EXPECT_EQ(TheShotView().Backdrop()->picture(), backdrop);
    EXPECT_EQ(screen()->CelSource(), "screenon.bmp");
    EXPECT_EQ(screen()->nAnimationDelta, 0);
    EXPECT_EQ(gScore, 94) << "Star TV: 99 / 19 x 16 and 99";

    RefreshVisualElements(*kitchen(), false);
    // A looping sprite is not started by a refresh without repaint.
    EXPECT_EQ(tap()->nAnimationDelta, 0) << "a looping sprite waits for animatesprite";
    EXPECT_EQ(TheShotView().DisplayView()->shownImage(), shown);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ShotRefreshTest, AFailingConditionEndsTheRefreshWithTheHoverTestOn)
{
    // The bare word 'state' fails as a condition, so evaluating the tap's strip throws
    // ScriptError, and the hover test must still end up on.
    scene.execute(QStringLiteral("UPDATE \"SpriteCelSources\" SET \"Condition\" = 'state' WHERE \"Sprite\" = 'Tap';"));
    EXPECT_THROW(RefreshVisualElements(*kitchen(), true), ScriptError);
    EXPECT_TRUE(TheShotView().GameClock()->isEnabled());
}

TEST_F(ShotRefreshTest, WithoutADatabaseOnlyTheHoverStateIsReset)
{
    paintMarker();
    // Without gDB the refresh only resets the hot-spot index: the marker stays and the tap gets no
    // strip.
    gDB.reset();
    TheShotView().nCurrHS = 1;
    RefreshVisualElements(*kitchen(), true);
    EXPECT_EQ(TheShotView().nCurrHS, -1);
    EXPECT_EQ(shownAt(QPoint(5, 5)), QColor(Qt::magenta));
    EXPECT_TRUE(tap()->CelSource().isEmpty());
}

} // namespace
