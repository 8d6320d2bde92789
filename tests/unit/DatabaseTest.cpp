/*
 * Tests the Database wrapper over a small game file: stored queries and tables opened by name with
 * named parameters, Recordset rows read, edited and added, and the DatabaseError messages raised
 * when something is missing or refused. A fixture opens a TinyDatabase for each test, adds pupils
 * through the Users table followed by the "Make New User" action query, and edits that pupil's
 * container rows through GetContainer before reading the scoring and backdrop queries back. Later
 * tests cover cursor movement, names matched without regard to case, writes refused under another
 * program's lock, a failed rollback's warning, and file-level behaviour: reopening, two
 * connections, and read-only files beside the database.
 */
#include "engine/base/Errors.h"
#include "engine/model/Database.h"
#include "engine/model/ProgressRows.h"
#include "support/DatabaseLock.h"
#include "support/ReadOnlyFiles.h"
#include "support/TestSupport.h"
#include "support/TinyContent.h"

#include <QFile>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Runs `action` and returns the DatabaseError's message (empty when none was thrown).
template <typename Action>
QString DatabaseErrorOf(Action&& action)
{
    // Only DatabaseError is caught here, so any other exception thrown by the action still escapes
    // into the test and fails it.
    try {
        action();
    } catch (const DatabaseError& e) {
        return e.message();
    }
    return {};
}

// googletest builds a new fixture object for every test, so each test gets its own TinyDatabase
// member and its own open Database.
class GameDatabaseTest : public ::testing::Test {
protected:
    // The Database comes from the TinyDatabase member, which is declared first and therefore
    // outlives it: members are destroyed in reverse order, so db goes before content.
    void SetUp() override { db = content.Open(); }

    // Adds a Users row and then runs "Make New User" for the new ID; the test at 112 shows that
    // this second step gives the pupil four container rows with their defaults.
    int32_t AddPupil(const QString& name)
    {
        Recordset users = db->OpenTable(QStringLiteral("Users"), {{QStringLiteral("User Name"), name}});
        users.AddNew();
        users.SetValue(QStringLiteral("User Name"), name);
        users.SetValue(QStringLiteral("Password"), QStringLiteral("secret"));
        users.SetValue(QStringLiteral("Current Shot"), 0);
        // Update returns the new row's ID as a 64-bit value (see 471), narrowed here to the 32-bit
        // ID the queries are given.
        const auto id = static_cast<int32_t>(users.Update());
        db->Run(QStringLiteral("Make New User"), {{QStringLiteral("User ID"), id}});
        return id;
    }

    // Opens one container row of one pupil through GetContainer, edits a single field and writes
    // it back through the same Recordset.
    void SetContainer(int32_t pupil, const QString& container, const QString& field, const QVariant& value)
    {
        Recordset row = db->Open(QStringLiteral("GetContainer"),
            {{QStringLiteral("SelectContainer"), container}, {QStringLiteral("SelectUserID"), pupil}});
        // On failure this ASSERT leaves only this helper, not the calling test, which then goes on
        // with its next checks.
        ASSERT_FALSE(row.IsEOF()) << container.toStdString();
        row.Edit();
        row.SetValue(field, value);
        row.Update();
    }

    // Reads a per-pupil score query as a float; each such query must give exactly one row for the
    // pupil.
    float Score(const char* query, const char* field, int32_t pupil)
    {
        Recordset rs = db->Open(QString::fromLatin1(query), {{QStringLiteral("SelectUserID"), pupil}});
        EXPECT_EQ(rs.RecordCount(), 1);
        return rs.Single(QString::fromLatin1(field));
    }

    // Declared before db, so the database content outlives the connection opened on it.
    TinyDatabase content;
    // Owned connection, opened in SetUp and destroyed with the fixture.
    std::unique_ptr<Database> db;
};

// A pupil who has changed nothing matches the pupil-independent baselines: 2 counted states and an
// ADR sum of 19.
TEST_F(GameDatabaseTest, ANewPupilsHouseScoresExactlyTheBaselines)
{
    const int32_t pupil = AddPupil(QStringLiteral("Ann"));

    // Both baseline queries take no parameters, so they describe the defaults rather than any
    // pupil's rows.
    Recordset states = db->Open(QStringLiteral("ContainerDefaulStateADR"));
    Recordset objects = db->Open(QStringLiteral("ContainerDefaultObjectlADR"));
    EXPECT_EQ(states.Int16(QStringLiteral("CountOfName")), 2);
    EXPECT_EQ(objects.Int16(QStringLiteral("SumOfADR")), 19);

    EXPECT_EQ(Score("SelectionScore", "SumOfADR", pupil), 19.0f);
    EXPECT_EQ(Score("StateScore", "CountOfCurrentState", pupil), 2.0f);
}

// Each case lists container edits and the SelectionScore and StateScore expected after them. The
// "container holding no object" case drops the sum from 19 to 16, so the TV's default object
// accounts for 3 of it. "a better toilet" expects 3 + 2: the unchanged TV's 3 plus 2 for Low Flow.
// Turning the lamp off takes the state count from 2 to 1. Setting CleanAir's state to 1 leaves the
// count at 2, so that container's state is not counted.
TEST_F(GameDatabaseTest, ChoicesMoveTheScoresDownToZero)
{
    struct Change {
        const char* container;
        const char* field;
        QVariant value;
    };
    struct Case {
        const char* what;
        std::vector<Change> changes;
        float selection;
        float state;
    } cases[] = {
        {"a better toilet", {{"Toilet", "CurrentObject", QStringLiteral("Low Flow")}}, 3 + 2, 2},
        {"the best TV and toilet", {{"TV", "CurrentObject", QStringLiteral("Star TV")}, {"Toilet", "CurrentObject", QStringLiteral("Ultra Flow")}}, 0, 2},
        {"the lamp off", {{"Lamp", "CurrentState", 0}}, 19, 1},
        {"a state that does not count", {{"CleanAir", "CurrentState", 1}}, 19, 2},
        {"a container holding no object", {{"TV", "CurrentObject", QVariant()}}, 16, 2},
        {"the best house", {{"TV", "CurrentObject", QStringLiteral("Star TV")}, {"Toilet", "CurrentObject", QStringLiteral("Ultra Flow")},
                               {"TV", "CurrentState", 0}, {"Lamp", "CurrentState", 0}}, 0, 0},
    };
    // A fresh pupil for each case keeps the edits of one case from adding to the next; the case
    // text doubles as a distinct user name.
    for (const auto& c : cases) {
        const int32_t pupil = AddPupil(QString::fromLatin1(c.what));
        for (const auto& change : c.changes)
            SetContainer(pupil, QString::fromLatin1(change.container), QString::fromLatin1(change.field), change.value);
        EXPECT_EQ(Score("SelectionScore", "SumOfADR", pupil), c.selection) << c.what;
        EXPECT_EQ(Score("StateScore", "CountOfCurrentState", pupil), c.state) << c.what;
    }
}

// The four containers come back in this order, each with a current state and object and a "Zell"
// state and object. Those are the values reached in the "best house" case above.
TEST_F(GameDatabaseTest, MakeNewUserGivesEveryContainerItsDefaults)
{
    const int32_t pupil = AddPupil(QStringLiteral("Ann"));
    Recordset rs = db->Open(QStringLiteral("GetAllContainers"), {{QStringLiteral("SelectUserID"), pupil}});

    struct Row {
        const char* name;
        QVariant state;
        QVariant object;
        QVariant zellState;
        QVariant zellObject;
    } expected[] = {
        {"TV", 1, QStringLiteral("Old TV"), 0, QStringLiteral("Star TV")},
        {"Toilet", 0, QStringLiteral("Old Toilet"), QVariant(), QStringLiteral("Ultra Flow")},
        {"Lamp", 1, QVariant(), 0, QVariant()},
        {"CleanAir", 0, QVariant(), 1, QVariant()},
    };
    ASSERT_EQ(rs.RecordCount(), 4);
    for (const auto& row : expected) {
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_EQ(rs.Text(QStringLiteral("Name")), QString::fromLatin1(row.name));
        // Nullness is compared first and text only when a value is expected, so an expected int
        // such as 1 matches whatever numeric type the column stores.
        for (const auto& [field, value] : {std::pair{"CurrentState", row.state}, {"CurrentObject", row.object},
                 {"ZellState", row.zellState}, {"ZellObject", row.zellObject}}) {
            const QVariant stored = rs.Value(QString::fromLatin1(field));
            EXPECT_EQ(stored.isNull(), value.isNull()) << row.name << " " << field;
            if (!value.isNull()) {
                EXPECT_EQ(stored.toString(), value.toString()) << row.name << " " << field;
            }
        }
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.IsEOF());

    // AddPupil sets only "Current Shot", so the zero ElapsedTime and false HasWonGame are already
    // there when the row is stored or after "Make New User" runs.
    Recordset user = db->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), pupil}});
    EXPECT_EQ(user.Int16(QStringLiteral("Current Shot")), 0);
    EXPECT_EQ(user.Single(QStringLiteral("ElapsedTime")), 0.0f);
    EXPECT_FALSE(user.Flag(QStringLiteral("HasWonGame")));
}

// GetContainer joins a pupil's container row with the shared container text ("Friendly Name",
// "Help Text") and can be edited in place. Only the selected pupil's row changes.
TEST_F(GameDatabaseTest, GetContainerEditedInPlaceWritesThatPupilsRowOnly)
{
    const int32_t ann = AddPupil(QStringLiteral("Ann"));
    const int32_t bob = AddPupil(QStringLiteral("Bob"));
    // The container is asked for as "tv" here and as "TV" for Bob below; both find the row.
    const NamedValues annTv = {{QStringLiteral("SelectContainer"), QStringLiteral("tv")}, {QStringLiteral("SelectUserID"), ann}};

    Recordset row = db->Open(QStringLiteral("GetContainer"), annTv);
    ASSERT_EQ(row.RecordCount(), 1);
    EXPECT_EQ(row.Text(QStringLiteral("Friendly Name")), QStringLiteral("The TV"));
    EXPECT_EQ(row.Text(QStringLiteral("Help Text")), QStringLiteral("Pick a thrifty TV."));
    row.Edit();
    // Default state 1 plus one gives the 2 checked after the update; the field name
    // "currentobject" is matched without regard to case as well.
    row.SetValue(QStringLiteral("CurrentState"), row.Int16(QStringLiteral("CurrentState")) + 1);
    row.SetValue(QStringLiteral("currentobject"), QStringLiteral("Star TV"));
    row.Update();
    // Read back through the same result, as the object chooser does after OK.
    EXPECT_EQ(row.Int16(QStringLiteral("CurrentState")), 2);
    EXPECT_EQ(row.Text(QStringLiteral("CurrentObject")), QStringLiteral("Star TV"));

    // A fresh query confirms the write reached the file, not just the cached row; Bob still has
    // the defaults 1 and "Old TV".
    Recordset again = db->Open(QStringLiteral("GetContainer"), annTv);
    EXPECT_EQ(again.Int16(QStringLiteral("CurrentState")), 2);
    EXPECT_EQ(again.Text(QStringLiteral("CurrentObject")), QStringLiteral("Star TV"));
    Recordset other = db->Open(QStringLiteral("GetContainer"),
        {{QStringLiteral("SelectContainer"), QStringLiteral("TV")}, {QStringLiteral("SelectUserID"), bob}});
    EXPECT_EQ(other.Int16(QStringLiteral("CurrentState")), 1);
    EXPECT_EQ(other.Text(QStringLiteral("CurrentObject")), QStringLiteral("Old TV"));
}

// Writes are refused at different points. A field from the joined Containers table is refused by
// SetValue at once, naming it. An object that does not belong to the TV is refused only by Update.
// A query that cannot be edited is refused by Edit, naming the query. A user name differing only
// in case from "Ann" is refused by Update.
TEST_F(GameDatabaseTest, WritesThatTheTablesRefuseAreErrors)
{
    const int32_t ann = AddPupil(QStringLiteral("Ann"));
    Recordset row = db->Open(QStringLiteral("GetContainer"),
        {{QStringLiteral("SelectContainer"), QStringLiteral("TV")}, {QStringLiteral("SelectUserID"), ann}});
    row.Edit();
    // "Friendly Name" comes from Containers, not from the table the row is written to.
    EXPECT_TRUE(DatabaseErrorOf([&] { row.SetValue(QStringLiteral("Friendly Name"), QStringLiteral("x")); })
                    .contains(QStringLiteral("Friendly Name")));
    row.SetValue(QStringLiteral("CurrentObject"), QStringLiteral("Not an object of the TV"));
    EXPECT_FALSE(DatabaseErrorOf([&] { row.Update(); }).isEmpty());
    // CancelUpdate drops the refused edit, and the row again reads the stored "Old TV".
    row.CancelUpdate();
    EXPECT_EQ(row.Text(QStringLiteral("CurrentObject")), QStringLiteral("Old TV"));

    Recordset sprites = db->Open(QStringLiteral("GetAllSprites"));
    EXPECT_TRUE(DatabaseErrorOf([&] { sprites.Edit(); }).contains(QStringLiteral("GetAllSprites")));

    Recordset duplicate = db->OpenTable(QStringLiteral("Users"));
    duplicate.AddNew();
    duplicate.SetValue(QStringLiteral("User Name"), QStringLiteral("ANN"));
    duplicate.SetValue(QStringLiteral("Password"), QStringLiteral("x"));
    EXPECT_FALSE(DatabaseErrorOf([&] { duplicate.Update(); }).isEmpty());
}

// A write refused because another program holds the database is told apart
// from one that the tables refuse: only the first may work when tried again.
TEST_F(GameDatabaseTest, OnlyAWriteRefusedUnderAnotherProgramsLockIsBusy)
{
    // busyOf gives true or false from a ProgressNotSaved refusal, and nullopt when the write went
    // through. storeShot edits Ann's existing row; addAnnAgain starts from an empty result (no ID
    // -1) and adds a user whose name clashes with Ann's.
    const int32_t ann = AddPupil(QStringLiteral("Ann"));
    // Whether the refusal of `write` says the database was busy; none when it was stored.
    const auto busyOf = [](const std::function<void()>& write) -> std::optional<bool> {
        try {
            write();
        } catch (const ProgressNotSaved& refused) {
            return refused.databaseBusy();
        }
        return std::nullopt;
    };
    const auto storeShot = [&] {
        Recordset pupil = db->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), ann}});
        StoreProgressRow(pupil, {{QStringLiteral("Current Shot"), 2}}, QStringLiteral("not kept"));
    };
    const auto addAnnAgain = [&] {
        Recordset none = db->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), -1}});
        StoreProgressRow(none, {{QStringLiteral("User Name"), QStringLiteral("ANN")}, {QStringLiteral("Password"), QStringLiteral("x")}},
                         QStringLiteral("not kept"));
    };
    {
        // The lock lives only in this block. While it is held, storeShot is refused as busy, and
        // AllOrNothing throws DatabaseBusy even for empty work. Once the block ends, the clashing
        // name is refused as not busy and storeShot is stored.
        DatabaseLock lock(db->FilePath());
        ASSERT_TRUE(lock.locked());
        EXPECT_EQ(busyOf(storeShot), std::optional(true));
        EXPECT_THROW(db->AllOrNothing([] {}), DatabaseBusy);
    }
    EXPECT_EQ(busyOf(addAnnAgain), std::optional(false));
    EXPECT_EQ(busyOf(storeShot), std::nullopt);
}

// A rollback that fails is passed over, since the error that led to it goes
// on to the caller; it leaves one line naming the database, so that whoever
// looks into the file afterwards has something to go on.
TEST_F(GameDatabaseTest, ARollbackThatFailsLeavesOneWarning)
{
    // The warnings checked below are the lines CapturedWarnings has gathered while it exists.
    CapturedWarnings warnings;
    // The work ends the transaction itself, so the rollback finds none to end.
    const QString error = DatabaseErrorOf([&] {
        db->AllOrNothing([&] {
            db->ExecuteScript(QStringLiteral("ROLLBACK"));
            throw DatabaseError(QStringLiteral("the work failed"));
        });
    });
    EXPECT_EQ(error, QStringLiteral("the work failed"));
    ASSERT_EQ(warnings.lines().size(), 1) << warnings.lines().join(u'|').toStdString();
    EXPECT_TRUE(warnings.lines()[0].contains(db->FilePath())) << warnings.lines()[0].toStdString();
    EXPECT_TRUE(warnings.lines()[0].contains(QLatin1String("roll back"))) << warnings.lines()[0].toStdString();
}

// Each pupil gets one HomeCheckupAnswers row beside their four container rows, so the checks can
// tell Ann's rows from Bob's.
TEST_F(GameDatabaseTest, RemovingAPupilRemovesOnlyThatPupilsRows)
{
    const int32_t ann = AddPupil(QStringLiteral("Ann"));
    const int32_t bob = AddPupil(QStringLiteral("Bob"));
    for (const int32_t pupil : {ann, bob}) {
        Recordset answer = db->OpenTable(QStringLiteral("HomeCheckupAnswers"));
        answer.AddNew();
        answer.SetValue(QStringLiteral("User ID"), pupil);
        answer.SetValue(QStringLiteral("Question ID"), 10);
        answer.SetValue(QStringLiteral("Answer"), QStringLiteral("Yes"));
        answer.Update();
    }

    // Found as "ann" although stored as "Ann", since name lookups ignore case.
    Recordset user = db->OpenTable(QStringLiteral("Users"), {{QStringLiteral("User Name"), QStringLiteral("ann")}});
    ASSERT_EQ(user.RecordCount(), 1);
    // The pupil's own rows must go first: the database refuses to orphan them.
    EXPECT_FALSE(DatabaseErrorOf([&] { user.Delete(); }).isEmpty());

    // The ID is read from the open row before it is deleted.
    const NamedValues who = {{QStringLiteral("SelectUserID"), user.Int32(QStringLiteral("ID"))}};
    // The counts returned, 4 and 1, match Ann's four container rows and her single answer; after
    // both steps Delete no longer fails.
    EXPECT_EQ(db->Run(QStringLiteral("Remove User Step 1"), who), 4);
    EXPECT_EQ(db->Run(QStringLiteral("Remove User Step 2"), who), 1);
    user.Delete();
    // The result held only Ann's row, so deleting it leaves the Recordset at EOF.
    EXPECT_TRUE(user.IsEOF());

    EXPECT_EQ(db->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), ann}}).RecordCount(), 0);
    EXPECT_EQ(db->Open(QStringLiteral("GetAllContainers"), {{QStringLiteral("SelectUserID"), ann}}).RecordCount(), 0);
    EXPECT_EQ(db->OpenTable(QStringLiteral("HomeCheckupAnswers"), {{QStringLiteral("User ID"), ann}}).RecordCount(), 0);
    // Bob still has his four containers and his one answer.
    EXPECT_EQ(db->Open(QStringLiteral("GetAllContainers"), {{QStringLiteral("SelectUserID"), bob}}).RecordCount(), 4);
    EXPECT_EQ(db->OpenTable(QStringLiteral("HomeCheckupAnswers"), {{QStringLiteral("User ID"), bob}}).RecordCount(), 1);

    // IDs of removed pupils are not given out again.
    EXPECT_GT(AddPupil(QStringLiteral("Cid")), bob);
}

// Table, field, query and parameter names are written in mixed case across the cases, and the
// values searched for include apostrophes. Rows defaults to 1; only the toilet's objects give
// three rows, with "Old Toilet" first.
TEST_F(GameDatabaseTest, NamesMatchWithoutRegardToCaseAndMayHoldApostrophes)
{
    const int32_t pupil = AddPupil(QStringLiteral("O'Neil"));
    struct Case {
        const char* what;
        std::function<Recordset()> open;
        const char* field;
        const char* expected; // in the first row
        int rows = 1;
    } cases[] = {
        {"dialog", [&] { return db->OpenTable(QStringLiteral("Dialogs"), {{QStringLiteral("name"), QStringLiteral("WELCOME")}}); }, "Text", "Hello there!"},
        {"dialog with apostrophe", [&] { return db->OpenTable(QStringLiteral("dialogs"), {{QStringLiteral("Name"), QStringLiteral("kate's hello")}}); }, "text", "Hi from Kate."},
        {"pupil with apostrophe", [&] { return db->OpenTable(QStringLiteral("Users"), {{QStringLiteral("User Name"), QStringLiteral("o'neil")}}); }, "User Name", "O'Neil"},
        {"info box", [&] { return db->OpenTable(QStringLiteral("InfoBoxes"), {{QStringLiteral("Name"), QStringLiteral("demoversion")}}); }, "Title", "Demo"},
        {"shot", [&] { return db->OpenTable(QStringLiteral("Shots"), {{QStringLiteral("Name"), QStringLiteral("KITCHEN")}}); }, "Freindly Name", "The kitchen"},
        {"container", [&] { return db->Open(QStringLiteral("getcontainer"), {{QStringLiteral("selectcontainer"), QStringLiteral("cleanair")}, {QStringLiteral("SELECTUSERID"), pupil}}); }, "FRIENDLY NAME", "Clean air calculator"},
        {"objects", [&] { return db->Open(QStringLiteral("GetObjects"), {{QStringLiteral("Containers.Name"), QStringLiteral("toilet")}}); }, "Objects.Name", "Old Toilet", 3},
        {"backdrop", [&] { return db->Open(QStringLiteral("SelectBackdrop"), {{QStringLiteral("TargetShot"), QStringLiteral("kitchen")}, {QStringLiteral("SelectUserID"), pupil}}); }, "ImageSource", "kitchen.bmp"},
        {"cel sources", [&] { return db->Open(QStringLiteral("GetSpriteCelSources"), {{QStringLiteral("Sprite"), QStringLiteral("TAP")}}); }, "CelSource", "tap.bmp"},
    };
    for (const auto& c : cases) {
        Recordset rs = c.open();
        ASSERT_EQ(rs.RecordCount(), c.rows) << c.what;
        EXPECT_EQ(rs.Text(QString::fromLatin1(c.field)), QString::fromLatin1(c.expected)) << c.what;
    }
}

// The lounge backdrop depends on the TV's state, the TV's object and the lamp. With the TV off it
// is plain "lounge.bmp". With the Old TV on it is the tv-on picture. With the Star TV on it is the
// startv picture, but only while the lamp is on; with the lamp off the tv-on picture is shown.
TEST_F(GameDatabaseTest, BackdropFollowsThePupilsContainers)
{
    struct Case {
        const char* what;
        QVariant tvState;
        QVariant tvObject;
        QVariant lampState;
        const char* backdrop;
    } cases[] = {
        {"TV off", 0, QStringLiteral("Old TV"), 1, "lounge.bmp"},
        {"TV on", 1, QStringLiteral("Old TV"), 1, "lounge-tv-on.bmp"},
        {"star TV on, lamp on", 1, QStringLiteral("Star TV"), 1, "lounge-startv-on.bmp"},
        {"star TV on, lamp off", 1, QStringLiteral("Star TV"), 0, "lounge-tv-on.bmp"},
    };
    for (const auto& c : cases) {
        const int32_t pupil = AddPupil(QString::fromLatin1(c.what));
        SetContainer(pupil, QStringLiteral("TV"), QStringLiteral("CurrentState"), c.tvState);
        SetContainer(pupil, QStringLiteral("TV"), QStringLiteral("CurrentObject"), c.tvObject);
        SetContainer(pupil, QStringLiteral("Lamp"), QStringLiteral("CurrentState"), c.lampState);
        Recordset rs = db->Open(QStringLiteral("SelectBackdrop"),
            {{QStringLiteral("TargetShot"), QStringLiteral("Lounge")}, {QStringLiteral("SelectUserID"), pupil}});
        ASSERT_FALSE(rs.IsEOF()) << c.what;
        EXPECT_EQ(rs.Text(QStringLiteral("ImageSource")), QString::fromLatin1(c.backdrop)) << c.what;
    }
    // An "Attic" backdrop gives no row at all, so a caller must check IsEOF before reading
    // ImageSource.
    Recordset none = db->Open(QStringLiteral("SelectBackdrop"),
        {{QStringLiteral("TargetShot"), QStringLiteral("Attic")}, {QStringLiteral("SelectUserID"), 1}});
    EXPECT_TRUE(none.IsEOF());
}

// Rows come in the query's order: IDs 12, 11, 10 forwards and the reverse from MoveLast. Moving
// past either end, or reading at EOF, throws.
TEST_F(GameDatabaseTest, ResultsWalkForwardsAndBackwardsInQueryOrder)
{
    Recordset questions = db->Open(QStringLiteral("GetHomeCheckupQuestions"));
    ASSERT_EQ(questions.RecordCount(), 3);
    EXPECT_TRUE(!questions.IsBOF() && !questions.IsEOF());
    QList<int> forwards, backwards;
    for (; !questions.IsEOF(); questions.MoveNext())
        forwards << questions.Int32(QStringLiteral("ID"));
    EXPECT_EQ(forwards, (QList<int>{12, 11, 10}));
    EXPECT_FALSE(DatabaseErrorOf([&] { questions.MoveNext(); }).isEmpty());
    EXPECT_FALSE(DatabaseErrorOf([&] { questions.Value(QStringLiteral("ID")); }).isEmpty());
    for (questions.MoveLast(); !questions.IsBOF(); questions.MovePrevious())
        backwards << questions.Int32(QStringLiteral("ID"));
    EXPECT_EQ(backwards, (QList<int>{10, 11, 12}));
    EXPECT_FALSE(DatabaseErrorOf([&] { questions.MovePrevious(); }).isEmpty());
    // After the backward walk the cursor is at BOF, so one MoveNext lands on the first row, ID 12.
    questions.MoveNext();
    EXPECT_EQ(questions.Int16(QStringLiteral("Sub Number")), 1);
    EXPECT_TRUE(questions.IsNull(QStringLiteral("List4")));

    // The sprites: static copy, last row for the count, in "ID" order; flags and 16-bit numbers.
    Recordset sprites = db->Open(QStringLiteral("GetAllSprites"));
    // Position is zero-based, so at the last row Position() + 1 is the row count: 2 sprites.
    sprites.MoveLast();
    EXPECT_EQ(sprites.Position() + 1, 2);
    EXPECT_EQ(sprites.Text(QStringLiteral("Name")), QStringLiteral("Screen"));
    EXPECT_TRUE(sprites.Flag(QStringLiteral("Backwards")));
    EXPECT_FALSE(sprites.Flag(QStringLiteral("Loop")));
    EXPECT_EQ(sprites.Int16(QStringLiteral("X")), 300);

    Recordset cels = db->Open(QStringLiteral("GetSpriteCelSources"), {{QStringLiteral("Sprite"), QStringLiteral("Screen")}});
    ASSERT_EQ(cels.RecordCount(), 2);
    EXPECT_EQ(cels.Text(QStringLiteral("CelSource")), QStringLiteral("screenon.bmp"));
    cels.MoveNext();
    EXPECT_TRUE(cels.IsNull(QStringLiteral("Sound")));
    // A Null text field is reported by IsNull but reads as an empty string, not as an error.
    EXPECT_EQ(cels.Text(QStringLiteral("Sound")), QString());

    // The lamp holds no objects, so the result is both BOF and EOF. MoveFirst and MoveLast on it
    // throw nothing and leave it that way.
    Recordset empty = db->Open(QStringLiteral("GetObjects"), {{QStringLiteral("Containers.Name"), QStringLiteral("Lamp")}});
    EXPECT_TRUE(empty.IsEOF() && empty.IsBOF());
    empty.MoveFirst();
    empty.MoveLast();
    EXPECT_TRUE(empty.IsEOF() && empty.IsBOF());
}

// A pupil paging through rows (the chooser's objects, the checkup's
// questions): one row on or back, and at the end round to the other end or
// staying put.
TEST_F(GameDatabaseTest, AStepPastTheEndGoesRoundOrStays)
{
    using End = Recordset::AtTheEnd;
    // Positions run 0 to 2 over three questions. A step within the rows returns true. At an end
    // the step returns false, whether GoRound wrapped to the other end (2 to 0 forwards, 0 to 2
    // backwards) or Stay kept the position.
    struct Case {
        int from;
        bool forward;
        End atTheEnd;
        bool stepped;
        int to;
    } const cases[] = {
        {0, true, End::GoRound, true, 1},  {2, true, End::GoRound, false, 0}, {2, true, End::Stay, false, 2},
        {1, false, End::Stay, true, 0},    {0, false, End::GoRound, false, 2}, {0, false, End::Stay, false, 0},
    };
    for (const Case& c : cases) {
        Recordset questions = db->Open(QStringLiteral("GetHomeCheckupQuestions"));
        ASSERT_EQ(questions.RecordCount(), 3);
        // MoveNext from the first row reaches the starting position for the case.
        for (int row = 0; row < c.from; ++row)
            questions.MoveNext();
        const bool stepped = c.forward ? questions.StepForward(c.atTheEnd) : questions.StepBack(c.atTheEnd);
        EXPECT_EQ(stepped, c.stepped) << c.from << (c.forward ? " on" : " back");
        EXPECT_EQ(questions.Position(), c.to) << c.from << (c.forward ? " on" : " back");
    }
}

// Each failing action's message must contain the name at fault. The query "GetContainers" does not
// exist. SelectUserID is bound to a query that takes no parameters. A needed parameter is left
// unbound. The field and the table do not exist. A lookup is made by a field Users lacks. A Null
// field is read as a 16-bit number.
TEST_F(GameDatabaseTest, MissingQueriesParametersFieldsAndTablesAreNamed)
{
    struct Case {
        const char* what;
        std::function<void()> action;
        const char* named;
    } cases[] = {
        {"query", [&] { db->Query(QStringLiteral("GetContainers")); }, "GetContainers"},
        {"extra parameter", [&] { db->Query(QStringLiteral("GetAllSprites")).Bind(QStringLiteral("SelectUserID"), 1); }, "SelectUserID"},
        {"unbound parameter", [&] { db->Open(QStringLiteral("GetContainer"), {{QStringLiteral("SelectUserID"), 1}}); }, "SelectContainer"},
        {"unbound action parameter", [&] { db->Run(QStringLiteral("Make New User")); }, "UserID"},
        {"field", [&] { db->Open(QStringLiteral("GetAllSprites")).Value(QStringLiteral("Frames")); }, "Frames"},
        {"table", [&] { db->OpenTable(QStringLiteral("Pupils")); }, "Pupils"},
        {"lookup field", [&] { db->OpenTable(QStringLiteral("Users"), {{QStringLiteral("Name"), QStringLiteral("x")}}); }, "Name"},
        {"Null number", [&] {
             Recordset q = db->Open(QStringLiteral("GetHomeCheckupQuestions"));
             q.Int16(QStringLiteral("List1"));
         }, "List1"},
    };
    for (const auto& c : cases) {
        const QString message = DatabaseErrorOf(c.action);
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.named))) << c.what << ": " << message.toStdString();
    }

    // A stored query whose SQL names a table that is not there.
    db->ExecuteScript(QStringLiteral("INSERT INTO StoredQueries (Name, Sql) VALUES ('Broken', 'SELECT * FROM Nowhere')"));
    EXPECT_TRUE(DatabaseErrorOf([&] { db->Query(QStringLiteral("broken")); }).contains(QStringLiteral("Nowhere")));
}

// A path that does not exist, a directory, and a 4096-byte file of 'x' each fail to open with the
// path in the message. The missing file is not created, and no Qt SQL connection is left
// registered.
TEST(GameDatabaseFile, AFileThatCannotBeOpenedIsNamed)
{
    QTemporaryDir dir;
    QFile text(dir.filePath(QStringLiteral("notes.db")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    for (const QString& path : {dir.filePath(QStringLiteral("missing.db")), dir.path(), text.fileName()}) {
        const QString message = DatabaseErrorOf([&] { Database db(path); });
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.db"))));
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());

    // An existing file is never overwritten by a new schema.
    EXPECT_FALSE(DatabaseErrorOf([&] { CreateDatabaseFromSchema(text.fileName()); }).isEmpty());
    EXPECT_EQ(QFile(text.fileName()).size(), 4096);
}

// Values written through one connection are read back after closing and reopening the same file:
// the ID, the 16-bit shot, the float time and the flag.
TEST(GameDatabaseFile, RowsSurviveClosingAndReopening)
{
    TinyDatabase content;
    int64_t id = 0;
    {
        auto db = content.Open();
        Recordset users = db->OpenTable(QStringLiteral("Users"));
        users.AddNew();
        users.SetValue(QStringLiteral("User Name"), QStringLiteral("Ann"));
        users.SetValue(QStringLiteral("Password"), QStringLiteral("x"));
        id = users.Update();
        Recordset row = db->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), qint64(id)}});
        row.Edit();
        row.SetValue(QStringLiteral("Current Shot"), 3);
        row.SetValue(QStringLiteral("ElapsedTime"), 0.25f);
        row.SetValue(QStringLiteral("HasWonGame"), 1);
        row.Update();
        // A result outliving its database can still be read, but no longer written.
        StoredQuery kept = db->Query(QStringLiteral("GetAllSprites"));
        // After Close, the kept StoredQuery cannot be opened, and the row can still be read and
        // put into Edit, but SetValue on it throws.
        db->Close();
        EXPECT_FALSE(DatabaseErrorOf([&] { kept.Open(); }).isEmpty());
        EXPECT_EQ(row.Int16(QStringLiteral("Current Shot")), 3);
        row.Edit();
        EXPECT_FALSE(DatabaseErrorOf([&] { row.SetValue(QStringLiteral("Current Shot"), 4); }).isEmpty());
    }
    // With the connection closed and its Recordsets gone at the end of the block, no Qt SQL
    // connection remains.
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());

    Database again(content.Path());
    Recordset row = again.OpenTable(QStringLiteral("Users"), {{QStringLiteral("User Name"), QStringLiteral("ann")}});
    ASSERT_EQ(row.RecordCount(), 1);
    EXPECT_EQ(row.Int32(QStringLiteral("ID")), id);
    EXPECT_EQ(row.Int16(QStringLiteral("Current Shot")), 3);
    EXPECT_EQ(row.Single(QStringLiteral("ElapsedTime")), 0.25f);
    EXPECT_TRUE(row.Flag(QStringLiteral("HasWonGame")));
    // The StartUp table's script survives too; only its first 8 characters are compared.
    EXPECT_EQ(again.OpenTable(QStringLiteral("StartUp")).Text(QStringLiteral("Script")).left(8), QStringLiteral("loadsoun"));
}

// Two Database objects on one file: a row added through the first is found by the second, matched
// without regard to case, with the field that was never set read as Null.
TEST(GameDatabaseFile, TwoConnectionsToOneFileSeeEachOthersWrites)
{
    TinyDatabase content;
    auto first = content.Open();
    auto second = content.Open();
    Recordset add = first->OpenTable(QStringLiteral("Shots"));
    add.AddNew();
    add.SetValue(QStringLiteral("Name"), QStringLiteral("Attic"));
    add.Update();
    Recordset seen = second->OpenTable(QStringLiteral("Shots"), {{QStringLiteral("Name"), QStringLiteral("attic")}});
    ASSERT_EQ(seen.RecordCount(), 1);
    EXPECT_TRUE(seen.IsNull(QStringLiteral("Freindly Name")));
}

// A start on a read-only database leaves "-wal" and "-shm" read-only beside
// it, and SQLite then refuses every write even once the database is
// writable again: opening says which files must be made writable. A
// read-only database alone still opens, for reading.
TEST(GameDatabaseFile, ReadOnlyFilesBesideTheDatabaseAreNamedWhenItOpens)
{
    TinyDatabase content;
    const QString db = content.Path();
    const QString wal = db + QStringLiteral("-wal");
    const QString shm = db + QStringLiteral("-shm");
    // The holder stays open for the whole test so that the "-wal" and "-shm" files keep existing
    // while each case reopens the database.
    const auto holder = content.Open(); // while open, the files beside it exist
    ASSERT_TRUE(QFile::exists(wal) && QFile::exists(shm));
    struct Case {
        const char* what;
        QStringList readOnly;
    } cases[] = {
        {"none", {}},
        {"the database alone", {db}},
        {"the shared memory", {shm}},
        {"the log", {wal}},
        {"all three", {db, wal, shm}},
    };
    for (const Case& c : cases) {
        // For each case the listed files are made read-only while the fake lives, then the
        // database is opened again.
        const ReadOnlyFiles fake(c.readOnly);
        const QString message = DatabaseErrorOf([&] { Database again(db); });
        // Opening is refused exactly when the log or shared-memory file is read-only; a read-only
        // database alone still opens.
        const bool refused = c.readOnly.contains(wal) || c.readOnly.contains(shm);
        EXPECT_EQ(!message.isEmpty(), refused) << c.what << ": " << message.toStdString();
        if (!refused)
            continue;
        // Only the text after "because" is searched, so the database path at the start of the
        // message is not counted as a named read-only file.
        const QString named = message.section(QStringLiteral("because"), 1); // after the database it opens
        for (const QString& file : {db, wal, shm})
            EXPECT_EQ(named.contains(u'"' + file + u'"'), c.readOnly.contains(file)) << c.what << ": " << message.toStdString();
        EXPECT_TRUE(named.contains(QLatin1String("read-only"))) << message.toStdString();
    }
    // The single connection left is the holder's: every refused open released its own.
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), 1);
}

} // namespace
