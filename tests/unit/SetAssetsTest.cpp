/*
 * Tests for loading a set's sprites and containers from the SceneDatabase data, and for loading,
 * showing and saving sets through .set files in the database folder. Sprites are numbered in row
 * order, and each one gets a timer in the shot view. Containers combine the pupil's rows with
 * defaults for Null fields. Content outside the limits stops the load with a DatabaseError that
 * names the field. Showing a shot stores its number in the pupil's Users row, and SerializeSet
 * adds or updates a Shots row for each shot.
 */
#include "engine/base/Errors.h"
#include "engine/media/cSprite.h"
#include "engine/model/SetFile.h"
#include "engine/script/ScriptCommands.h"

#include "unit/SceneDatabaseKit.h"

#include <QFile>

using namespace scenekit;

namespace {

// Builds an UPDATE that replaces one stored query's SQL. Single quotes are doubled so that the SQL
// can sit inside a quoted literal, for example it's becomes it''s.
QString replaceQuery(const QString& name, const QString& sql)
{
    return QStringLiteral("UPDATE \"StoredQueries\" SET \"Sql\" = '%1' WHERE \"Name\" = '%2';")
        .arg(QString(sql).replace(u'\'', QStringLiteral("''")), name);
}

// After the insert there are three sprite rows, and every one of them loads whatever its shot.
// Each gets nNumber equal to its row position and a timer in the view, but no cel strip yet.
TEST(SetAssetsTest, EverySpriteOfTheGameIsNumberedInRowOrder)
{
    SceneDatabase scene(QStringLiteral(
        "INSERT INTO \"Sprites\" (\"ID\", \"Name\", \"Shot\", \"NumFrames\", \"X\", \"Y\", \"FrameDelay\", \"Loop\", \"Backwards\")"
        " VALUES (3, 'Clock', 'Hall', 12, -5, 7, 1000, 7, 0);"));
    auto set = scene.loadSet({QStringLiteral("Kitchen")});
    ASSERT_EQ(set->NumSprites(), 3);
    EXPECT_EQ(TheShotView().nNumSprites, 3);

    struct Expected {
        const char* name;
        const char* shot;
        int16_t frames, x, y, delay, loop, backwards;
    };
    const Expected expected[] = {
        {"Tap", "Kitchen", 4, 10, 20, 100, kFlagTrue, kFlagFalse},
        {"Screen", "Lounge", 6, 300, 40, 250, kFlagFalse, kFlagTrue},
        {"Clock", "Hall", 12, -5, 7, 1000, kFlagTrue, kFlagFalse}, // any non-zero "Loop" loops
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        const auto sprite = set->GetSprite(i);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->nNumber, i);
        EXPECT_EQ(sprite->sName, expected[i].name);
        EXPECT_EQ(sprite->sShot, expected[i].shot);
        EXPECT_EQ(sprite->nNumFrames, expected[i].frames);
        EXPECT_EQ(sprite->nX, expected[i].x);
        EXPECT_EQ(sprite->nY, expected[i].y);
        EXPECT_EQ(sprite->nFrameDelay, expected[i].delay);
        EXPECT_EQ(sprite->bLoop, expected[i].loop);
        EXPECT_EQ(sprite->bBackwards, expected[i].backwards);
        EXPECT_TRUE(sprite->CelSource().isEmpty()) << "strips wait for the shot's refresh";
        EXPECT_EQ(sprite->nAnimationDelta, 0);
        EXPECT_NE(TheShotView().SpriteTimer(int16_t(i)), nullptr);
    }
    EXPECT_EQ(set->GetSprite(3), nullptr);
    // A load that succeeds leaves the game clock running.
    EXPECT_TRUE(TheShotView().GameClock()->isEnabled());

    // Releasing the set releases the sprite elements.
    gCurrSet.reset();
    // Both owners are now released, so the set is destroyed and the view's sprite elements are
    // emptied.
    set.reset();
    EXPECT_EQ(TheShotView().nNumSprites, 0);
}

// With no sprite rows, the load still succeeds, with no sprites and no view elements.
TEST(SetAssetsTest, NoSpriteRowsLeaveTheSetWithoutSprites)
{
    SceneDatabase scene(QStringLiteral("DELETE FROM \"SpriteCelSources\"; DELETE FROM \"Sprites\";"));
    const auto set = scene.loadSet();
    EXPECT_EQ(set->NumSprites(), 0);
    EXPECT_EQ(TheShotView().nNumSprites, 0);
    EXPECT_EQ(set->GetSprite(0), nullptr);
    EXPECT_EQ(set->GetContainer(QStringLiteral("tv")).M_Name, "TV") << "the containers still load";
}

// Null fields fall back to defaults: a Null CurrentState gives 0 (Toilet), and Null object fields
// give empty strings (Lamp). Only the rows of user kKate count, so Shower, which is held only by
// user 8, is not found.
TEST(SetAssetsTest, ThePupilsContainersKeepStartingValuesForNullFields)
{
    SceneDatabase scene(QStringLiteral(
        "UPDATE \"UserContainers\" SET \"CurrentState\" = NULL WHERE \"Container\" = 'Toilet';"
        "UPDATE \"UserContainers\" SET \"CurrentObject\" = 'Star TV' WHERE \"Container\" = 'TV';"
        "INSERT INTO \"Containers\" (\"Name\", \"Friendly Name\", \"State 0 Verbage\", \"State 1 Verbage\", \"DefaultState\")"
        " VALUES ('Shower', 'The shower', 'off', 'on', 1);"
        // Another pupil's rows are not Kate's containers.
        "INSERT INTO \"Users\" (\"ID\", \"User Name\", \"Password\") VALUES (8, 'Sam', 'x');"
        "INSERT INTO \"UserContainers\" (\"User ID\", \"Container\", \"CurrentState\") VALUES (8, 'Shower', 1);"));
    const auto set = scene.loadSet();

    struct Expected {
        const char* asked;
        const char* name;
        int16_t zellState;
        const char* zellObject;
        const char* currentObject;
        int16_t currentState;
    };
    const Expected expected[] = {
        {"tv", "TV", 0, "Star TV", "Star TV", 1},
        {"TOILET", "Toilet", 0, "Ultra Flow", "Old Toilet", 0}, // Null ZellState and CurrentState
        {"Lamp", "Lamp", 0, "", "", 1},                         // Null ZellObject and CurrentObject
        {"cleanair", "CleanAir", 1, "", "", 0},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.asked);
        const cContainer& c = set->GetContainer(QString::fromLatin1(e.asked));
        EXPECT_EQ(c.M_Name, e.name);
        EXPECT_EQ(c.M_ZellState, e.zellState);
        EXPECT_EQ(c.M_ZellObject, e.zellObject);
        EXPECT_EQ(c.M_CurrentObject, e.currentObject);
        EXPECT_EQ(c.M_CurrentState, e.currentState);
    }
    EXPECT_EQ(set->FindContainer(QStringLiteral("shower")), nullptr);
}

// Each case swaps one stored query for SQL that gives bad content: a Null frame count, an X of
// 40000 (beyond int16), a Null container name, or a "tv" that clashes with "TV" once case is
// ignored. LoadAssets must throw a DatabaseError whose message names the field or value, and the
// game clock must be running again afterwards.
TEST(SetAssetsTest, ContentBreakingTheLimitsStopsTheLoadWithAMessageAndTheHoverTestComesBack)
{
    struct Case {
        const char* broken;
        QString sql;
        const char* named;
    };
    const Case cases[] = {
        {"a Null number of frames",
         replaceQuery("GetAllSprites", "SELECT \"Name\", \"Shot\", NULL AS \"NumFrames\", \"X\", \"Y\", \"FrameDelay\", "
                                       "\"Loop\", \"Backwards\" FROM \"Sprites\""),
         "\"NumFrames\""},
        {"a position beyond 16 bits",
         replaceQuery("GetAllSprites", "SELECT \"Name\", \"Shot\", \"NumFrames\", 40000 AS \"X\", \"Y\", \"FrameDelay\", "
                                       "\"Loop\", \"Backwards\" FROM \"Sprites\""),
         "\"X\""},
        {"a container without a name",
         replaceQuery("GetAllContainers", "SELECT NULL AS \"Name\", 0 AS \"ZellState\", NULL AS \"ZellObject\", "
                                          "NULL AS \"CurrentObject\", 0 AS \"CurrentState\" WHERE :SelectUserID = 7"),
         "\"Name\""},
        {"two containers named alike",
         replaceQuery("GetAllContainers", "SELECT \"Name\", \"ZellState\", \"ZellObject\", NULL AS \"CurrentObject\", "
                                          "0 AS \"CurrentState\" FROM \"Containers\" WHERE :SelectUserID = 7 "
                                          "UNION ALL SELECT 'tv', 0, NULL, NULL, 0"),
         "\"tv\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.broken);
        SceneDatabase scene(c.sql);
        auto set = std::make_shared<cSet>();
        try {
            set->LoadAssets();
            // Reached only if LoadAssets threw nothing.
            ADD_FAILURE() << "loaded";
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(error.message().contains(QString::fromLatin1(c.named))) << error.what();
        }
        EXPECT_TRUE(TheShotView().GameClock()->isEnabled());
    }
}

// With gDB released, the load gives an empty set instead of failing.
TEST(SetAssetsTest, WithoutADatabaseASetHasNoAssets)
{
    SceneDatabase scene;
    gDB.reset();
    const auto set = scene.loadSet();
    EXPECT_EQ(set->NumSprites(), 0);
    EXPECT_EQ(set->FindContainer(QStringLiteral("tv")), nullptr);
}

// Set files in the database folder, loaded the way a script does.
class SetLoadTest : public ::testing::Test {
protected:
    // Points the database folder at the directory that holds the tiny database file, with a
    // trailing slash: "/d/tiny.db" gives "/d/". writeSet and GotoSet then both use that folder.
    void SetUp() override { gDatabasePath = scene.tiny.Path().section(u'/', 0, -2) + u'/'; }
    void writeSet(const QString& file, const QByteArray& bytes)
    {
        QFile out(gDatabasePath + file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // Reads the "Current Shot" column of the Users row whose ID is kKate.
    int currentShotStored() const
    {
        return scene.value(QStringLiteral("Users"), QStringLiteral("Current Shot"), {{QStringLiteral("ID"), kKate}}).toInt();
    }

    FakePrompts prompts;
    SceneDatabase scene;
};

// Every sprite of the game loads with each set, so Upstairs also has two. They are numbered from 0
// again, and the view holds 2 elements, not 4. Attic is given an image row, and the load must
// raise no message.
TEST_F(SetLoadTest, ASecondSetStartsItsSpritesAgainAtElementZero)
{
    writeSet(QStringLiteral("Downstairs.set"), setRecord("Downstairs", 2, 0) + shotRecord("Kitchen", 0) + shotRecord("Lounge", 0));
    writeSet(QStringLiteral("Upstairs.set"), setRecord("Upstairs", 1, 0) + shotRecord("Attic", 0));
    scene.execute(QStringLiteral("INSERT INTO \"VisualRegistry\" (\"Shot\", \"ImageSource\") VALUES ('Attic', 'kitchen.bmp');"));

    GotoSet(QStringLiteral("downstairs.set"));
    ASSERT_EQ(gCurrSet->NumSprites(), 2);
    EXPECT_NE(gCurrSet->GetSprite(0)->nAnimationDelta, 0) << "the kitchen's tap runs";

    GotoSet(QStringLiteral("upstairs.set"));
    ASSERT_EQ(gCurrSet->sName(), "Upstairs");
    ASSERT_EQ(gCurrSet->NumSprites(), 2);
    EXPECT_EQ(gCurrSet->GetSprite(0)->nNumber, 0);
    EXPECT_EQ(gCurrSet->GetSprite(1)->nNumber, 1);
    EXPECT_EQ(TheShotView().nNumSprites, 2);
    // Attic has no title in Shots, so its name is shown.
    EXPECT_EQ(TheShotView().Text(), "Attic");
    EXPECT_TRUE(prompts.shown.empty()) << prompts.texts().join(" | ").toStdString();
}

// GotoSet shows shot gCurrShotNum, which is 1 (Lounge), and stores 1. Every ShowShot stores its
// number, even when it repeats, while -1 stores nothing. Once the pupil's row is deleted, the
// write throws DatabaseError.
TEST_F(SetLoadTest, EveryShotShownIsStoredAsThePupilsCurrentShot)
{
    writeSet(QStringLiteral("Downstairs.set"), setRecord("Downstairs", 2, 0) + shotRecord("Kitchen", 0) + shotRecord("Lounge", 0));
    gCurrShotNum = 1;
    GotoSet(QStringLiteral("downstairs.set"));
    EXPECT_EQ(currentShotStored(), 1);
    EXPECT_EQ(TheShotView().Text(), "Lounge");

    gCurrSet->ShowShot(0);
    EXPECT_EQ(currentShotStored(), 0);
    EXPECT_EQ(TheShotView().Text(), "The kitchen");

    scene.execute(QStringLiteral("UPDATE \"Users\" SET \"Current Shot\" = 5"));
    gCurrSet->ShowShot(-1);
    EXPECT_EQ(currentShotStored(), 5) << "no shot, no write";
    gCurrSet->ShowShot(0);
    EXPECT_EQ(currentShotStored(), 0) << "the same shot again is stored again";

    // The pupil's row gone: the error reaches the caller.
    scene.execute(QStringLiteral("DELETE FROM \"UserContainers\"; DELETE FROM \"Users\";"));
    EXPECT_THROW(gCurrSet->ShowShot(1), DatabaseError);
}

// Existing rows are matched by name with case ignored. KITCHEN updates the Kitchen row, keeping
// its title but taking the shot's spelling. Lounge keeps its Null title, and Attic is added with
// only its name. Three rows in total shows there are no duplicates.
TEST_F(SetLoadTest, SavingASetAddsOrUpdatesEachShotsRow)
{
    scene.execute(QStringLiteral("INSERT INTO \"Shots\" (\"Name\", \"Freindly Name\") VALUES ('Lounge', NULL);"));
    cSet set;
    set.setSName(QStringLiteral("House"));
    for (const char* shot : {"KITCHEN", "Attic", "Lounge"})
        set.AddShot(QString::fromLatin1(shot));
    SerializeSet(set);

    struct Expected {
        const char* name;
        const char* title; // nullptr: Null
    };
    const Expected expected[] = {
        {"KITCHEN", "The kitchen"}, // the name as the shot has it; the title kept
        {"Attic", nullptr},         // added, holding only its name
        {"Lounge", nullptr},
    };
    Recordset shots = gDB->OpenTable(QStringLiteral("Shots"));
    ASSERT_EQ(shots.RecordCount(), 3);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        Recordset row = gDB->OpenTable(QStringLiteral("Shots"), {{QStringLiteral("Name"), QString::fromLatin1(e.name)}});
        ASSERT_EQ(row.RecordCount(), 1);
        EXPECT_EQ(row.Text(QStringLiteral("Name")), e.name);
        if (e.title)
            EXPECT_EQ(row.Text(QStringLiteral("Freindly Name")), e.title);
        else
            EXPECT_TRUE(row.IsNull(QStringLiteral("Freindly Name")));
    }

    // Without a database the file is still written.
    gDB.reset();
    // Even with no gDB, SerializeSet still returns the set's bytes.
    EXPECT_FALSE(SerializeSet(set).isEmpty());
}

} // namespace
