/*
 * Exercises making, loading and removing pupils and recording a win, against a small content
 * database opened fresh for every test. The fixture resets the globals around each test and points
 * gDB at its TinyDatabase, so each test starts with no pupils; FakePrompts records every message
 * the code under test shows, which the tests then read from prompts.shown. Helpers count rows, add
 * answer rows, and install SQLite triggers through a second raw connection on the same file, so a
 * test can watch the order of deletions or make a chosen write fail. Each test checks both the
 * rows left in the database and the globals that LoadUser and SetUserHasWonGame fill.
 */
#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "engine/base/Passwords.h"
#include "engine/model/Database.h"
#include "engine/script/Users.h"
#include "support/DatabaseLock.h"
#include "support/TestSupport.h"
#include "support/TinyContent.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

class UsersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before gDB is set, so no pupil or state from an earlier test reaches this one;
        // TearDown clears them again afterwards.
        ResetGlobals();
        // All code under test reaches the tables through gDB, so pointing it here is what makes
        // every call below act on this test's copy.
        gDB = content.Open();
    }
    void TearDown() override { ResetGlobals(); }

    // Counts the rows of table whose field equals value, using OpenTable's one-field filter; zero
    // when nothing matches.
    int CountRows(const QString& table, const QString& field, const QVariant& value)
    {
        return gDB->OpenTable(table, {{field, value}}).RecordCount();
    }
    // Gives a pupil a HomeCheckupAnswers row, so removal has rows in a table beyond Users and
    // UserContainers to take.
    void AddAnswer(int32_t pupil, int question)
    {
        Recordset answers = gDB->OpenTable(QStringLiteral("HomeCheckupAnswers"));
        answers.AddNew();
        answers.SetValue(QStringLiteral("User ID"), pupil);
        answers.SetValue(QStringLiteral("Question ID"), question);
        answers.SetValue(QStringLiteral("Answer"), QStringLiteral("yes"));
        answers.Update();
    }

    // Records the order of deletions as the database sees them, in "DeletionLog"
    // (triggers hold semicolons, so they go in one statement at a time).
    void LogDeletions()
    {
        // A separately named connection on the same file, so adding and removing it does not touch
        // the default connection.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("deletion-log"));
        raw.setDatabaseName(content.Path());
        ASSERT_TRUE(raw.open());
        const char* statements[] = {
            R"sql(CREATE TABLE "DeletionLog" ("N" INTEGER PRIMARY KEY, "What" TEXT))sql",
            R"sql(CREATE TRIGGER "LogContainers" AFTER DELETE ON "UserContainers"
                BEGIN INSERT INTO "DeletionLog" ("What") VALUES ('containers ' || old."User ID"); END)sql",
            R"sql(CREATE TRIGGER "LogAnswers" AFTER DELETE ON "HomeCheckupAnswers"
                BEGIN INSERT INTO "DeletionLog" ("What") VALUES ('answers ' || old."User ID"); END)sql",
            R"sql(CREATE TRIGGER "LogUsers" AFTER DELETE ON "Users"
                BEGIN INSERT INTO "DeletionLog" ("What") VALUES ('user ' || old."ID"); END)sql",
        };
        // One exec per statement, because each trigger body holds its own semicolon.
        for (const char* sql : statements) {
            QSqlQuery query(raw);
            ASSERT_TRUE(query.exec(QString::fromUtf8(sql))) << query.lastError().text().toStdString();
        }
        // The handle is closed and emptied before removeDatabase, since Qt warns about removing a
        // connection that a live QSqlDatabase still refers to.
        raw.close();
        raw = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("deletion-log"));
    }

    TinyDatabase content;
    FakePrompts prompts;
};

TEST_F(UsersTest, NewPupilStartsFreshWithAHashedPasswordAndAllContainers)
{
    const int32_t id = MakeNewUser(QStringLiteral("Anna"), QStringLiteral("Blue Sky"));
    // MakeNewUser returns the new row's ID; a refused name returns -1, as the next test checks.
    ASSERT_GT(id, 0);
    EXPECT_TRUE(prompts.shown.empty());

    Recordset row = gDB->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), id}});
    ASSERT_FALSE(row.IsEOF());
    EXPECT_EQ(row.Text(QStringLiteral("User Name")), QStringLiteral("Anna"));
    EXPECT_EQ(row.Int16(QStringLiteral("Current Shot")), 0);
    EXPECT_EQ(row.Single(QStringLiteral("ElapsedTime")), 0.0f);
    EXPECT_FALSE(row.Flag(QStringLiteral("HasWonGame")));
    const QString stored = row.Text(QStringLiteral("Password"));
    // The password is stored as an Argon2id encoded hash, never as the text typed.
    EXPECT_TRUE(stored.startsWith(QLatin1String("$argon2id$")));
    // All three spellings match the one stored hash, so the password check ignores letter case.
    for (const char* typed : {"Blue Sky", "blue sky", "BLUE SKY"})
        EXPECT_TRUE(PasswordMatches(QString::fromUtf8(typed), stored)) << typed;
    // Every new pupil gets four UserContainers rows; the later tests count on exactly four per
    // pupil.
    EXPECT_EQ(CountRows(QStringLiteral("UserContainers"), QStringLiteral("User ID"), id), 4);

    // The pupil can enter at once.
    LoadUser(id);
    EXPECT_EQ(gUserID, id);
    EXPECT_EQ(gUserName, QStringLiteral("Anna"));
    EXPECT_EQ(gCurrShotNum, 0);
    EXPECT_EQ(gElapsedTime, 0.0f);
    EXPECT_FALSE(gHasWonGame);
}

TEST_F(UsersTest, NameTakenInAnyCaseIsRefused)
{
    ASSERT_GT(MakeNewUser(QStringLiteral("Anna"), QStringLiteral("pw")), 0);
    // A name holding a quote, to show that the duplicate lookup survives the quote and still
    // ignores case ("o'brien" below).
    ASSERT_GT(MakeNewUser(QStringLiteral("O'Brien"), QStringLiteral("pw")), 0);
    struct Case {
        const char* name;
        bool refused;
    } cases[] = {
        {"Anna", true},
        {"anna", true},
        {"ANNA", true},
        {"o'brien", true},
        {"Anna ", false}, // names are taken exactly as typed
        {"   ", false},
        {"Annabel", false},
        {"Kate's", false},
    };
    for (const Case& c : cases) {
        prompts.shown.clear();
        // Users is counted around each call: a refused name must add no row, an accepted one
        // exactly one.
        const int usersBefore = gDB->OpenTable(QStringLiteral("Users")).RecordCount();
        const int32_t id = MakeNewUser(QString::fromUtf8(c.name), QStringLiteral("pw"));
        const int usersAfter = gDB->OpenTable(QStringLiteral("Users")).RecordCount();
        if (c.refused) {
            EXPECT_EQ(id, -1) << c.name;
            EXPECT_EQ(usersAfter, usersBefore) << c.name;
            // A refusal shows exactly one message, with the duplicate-name text and title and an
            // OK button only.
            ASSERT_EQ(prompts.shown.size(), 1u) << c.name;
            EXPECT_EQ(prompts.shown[0].text, kDuplicateUserNameText);
            EXPECT_EQ(prompts.shown[0].title, QStringLiteral("Duplicate User Name"));
            EXPECT_EQ(prompts.shown[0].buttons, Buttons::Ok);
        } else {
            // Accepted names include one of spaces only and one that merely starts with a taken
            // name.
            EXPECT_GT(id, 0) << c.name;
            EXPECT_EQ(usersAfter, usersBefore + 1) << c.name;
            EXPECT_TRUE(prompts.shown.empty()) << c.name;
        }
    }
}

// The database reads a noncharacter or a lone surrogate back as U+FFFD: the
// login would list a name nobody has. Such a name is refused, naming the
// character; every other character, in any plane, is kept as typed and finds
// its pupil again.
TEST_F(UsersTest, ANameTheDatabaseWouldReadBackOtherwiseIsRefused)
{
    struct Case {
        const char* what;
        QString name;
        QString character; // empty: the pupil is made
    } const cases[] = {
        {"U+FFFF", QStringLiteral("Ann") + QChar(0xFFFF), QStringLiteral("U+FFFF")},
        {"U+FFFE", QChar(0xFFFE) + QStringLiteral("Ann"), QStringLiteral("U+FFFE")},
        {"the first of U+FDD0..U+FDEF", QStringLiteral("A") + QChar(0xFDD0) + QStringLiteral("n"), QStringLiteral("U+FDD0")},
        {"the last of U+FDD0..U+FDEF", QStringLiteral("An") + QChar(0xFDEF), QStringLiteral("U+FDEF")},
        {"U+1FFFE", QStringLiteral("Ann") + QString::fromUcs4(U"\U0001FFFE"), QStringLiteral("U+1FFFE")},
        {"U+10FFFF", QString::fromUcs4(U"\U0010FFFF") + QStringLiteral("Ann"), QStringLiteral("U+10FFFF")},
        {"a lone high surrogate", QStringLiteral("Ann") + QChar(0xD83D), QStringLiteral("U+D83D")},
        {"a lone low surrogate", QChar(0xDE00) + QStringLiteral("Ann"), QStringLiteral("U+DE00")},
        {"surrogates the wrong way round", QStringLiteral("A") + QChar(0xDE00) + QChar(0xD83D), QStringLiteral("U+DE00")},
        {"U+FFFD itself", QStringLiteral("Ann") + QChar(0xFFFD), {}},
        {"the characters either side of U+FDD0..U+FDEF", QChar(0xFDCF) + QStringLiteral("Ann") + QChar(0xFDF0), {}},
        {"a pair of surrogates", QStringLiteral("Ann ") + QString::fromUcs4(U"\U0001F600"), {}},
        {"U+1FFFD", QStringLiteral("Ann") + QString::fromUcs4(U"\U0001FFFD"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.shown.clear();
        const int usersBefore = gDB->OpenTable(QStringLiteral("Users")).RecordCount();
        const int32_t id = MakeNewUser(c.name, QStringLiteral("pw"));
        // A non-empty character marks a case that must be refused.
        if (!c.character.isEmpty()) {
            EXPECT_EQ(id, -1);
            EXPECT_EQ(gDB->OpenTable(QStringLiteral("Users")).RecordCount(), usersBefore);
            // Each existing pupil still has four container rows and none were added for the
            // refused name, so nothing of it was written.
            EXPECT_EQ(gDB->OpenTable(QStringLiteral("UserContainers")).RecordCount(), 4 * usersBefore);
            ASSERT_EQ(prompts.shown.size(), 1u);
            // The message names the character as "U+" and its hex digits; for the surrogates the
            // wrong way round it is the first one met, U+DE00.
            EXPECT_TRUE(prompts.shown[0].text.contains(c.character)) << prompts.shown[0].text.toStdString();
            EXPECT_EQ(prompts.shown[0].title, kUnusableUserNameTitle);
            EXPECT_EQ(prompts.shown[0].buttons, Buttons::Ok);
            continue;
        }
        ASSERT_GT(id, 0);
        EXPECT_TRUE(prompts.shown.empty());
        // The name the login lists finds the pupil, and is the name typed.
        const Recordset listed = gDB->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), id}});
        EXPECT_EQ(listed.Text(QStringLiteral("User Name")), c.name);
        // Looking the pupil up by the name as read back finds the same ID, so the stored name
        // survives the round trip unchanged.
        const Recordset found = gDB->OpenTable(QStringLiteral("Users"), {{QStringLiteral("User Name"), listed.Text(QStringLiteral("User Name"))}});
        ASSERT_FALSE(found.IsEOF());
        EXPECT_EQ(found.Int32(QStringLiteral("ID")), id);
    }
}

TEST_F(UsersTest, RemovingAPupilTakesItsOwnRowsFirstAndLeavesOthers)
{
    // The triggers go in before any pupil exists, so every deletion below is logged.
    LogDeletions();
    // A name with a quote that begins with the other pupil's whole name, so removal must match the
    // full name and not a prefix.
    const int32_t gone = MakeNewUser(QStringLiteral("Kate's Brother"), QStringLiteral("pw"));
    const int32_t stays = MakeNewUser(QStringLiteral("Kate"), QStringLiteral("pw"));
    AddAnswer(gone, 10);
    AddAnswer(stays, 10);
    AddAnswer(stays, 11);

    // The name is given in capitals, so removal matches names without regard to case.
    RemoveUser(QStringLiteral("KATE'S BROTHER"));

    EXPECT_EQ(CountRows(QStringLiteral("Users"), QStringLiteral("ID"), gone), 0);
    EXPECT_EQ(CountRows(QStringLiteral("UserContainers"), QStringLiteral("User ID"), gone), 0);
    EXPECT_EQ(CountRows(QStringLiteral("HomeCheckupAnswers"), QStringLiteral("User ID"), gone), 0);
    EXPECT_EQ(CountRows(QStringLiteral("Users"), QStringLiteral("ID"), stays), 1);
    EXPECT_EQ(CountRows(QStringLiteral("UserContainers"), QStringLiteral("User ID"), stays), 4);
    EXPECT_EQ(CountRows(QStringLiteral("HomeCheckupAnswers"), QStringLiteral("User ID"), stays), 2);

    QStringList order;
    for (Recordset log = gDB->OpenTable(QStringLiteral("DeletionLog")); !log.IsEOF(); log.MoveNext())
        order << log.Text(QStringLiteral("What"));
    // The four container rows each add their own identical line, so duplicates are dropped to
    // leave one line per table in the order first seen.
    order.removeDuplicates();
    // Containers go first, then answers, then the Users row itself.
    EXPECT_EQ(order, (QStringList {QStringLiteral("containers %1").arg(gone), QStringLiteral("answers %1").arg(gone),
                          QStringLiteral("user %1").arg(gone)}));

    // A name nobody has changes nothing.
    RemoveUser(QStringLiteral("Nobody"));
    // Only the second pupil remains after both removals.
    EXPECT_EQ(gDB->OpenTable(QStringLiteral("Users")).RecordCount(), 1);
}

// A pupil is added whole or not at all, and removed whole or not at all: a
// database that refuses part of it (locked by another program, a failing
// write half way) leaves no pupil without their own rows.
TEST_F(UsersTest, AddingOrRemovingAPupilIsAllOrNothing)
{
    const int32_t kate = MakeNewUser(QStringLiteral("Kate"), QStringLiteral("pw"));
    AddAnswer(kate, 10);
    // Runs one statement on a fresh raw connection; the inner block ends the query and the
    // connection before removeDatabase is called.
    const auto runRaw = [this](const char* sql) {
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
            raw.setDatabaseName(content.Path());
            EXPECT_TRUE(raw.open());
            QSqlQuery query(raw);
            EXPECT_TRUE(query.exec(QString::fromUtf8(sql))) << query.lastError().text().toStdString();
            query.finish();
            raw.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    };
    struct Case {
        const char* what;
        const char* refusal; // a trigger that fails the second step, or none for a lock
    } cases[] = {
        {"the pupil's own rows refused", R"sql(CREATE TRIGGER "Refuse" BEFORE INSERT ON "UserContainers"
            BEGIN SELECT RAISE(ABORT, 'disk full'); END)sql"},
        {"the answers refused", R"sql(CREATE TRIGGER "Refuse" BEFORE DELETE ON "HomeCheckupAnswers"
            BEGIN SELECT RAISE(ABORT, 'disk full'); END)sql"},
        {"the database locked", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Held in an optional so the lock is released at the end of each case, before the next
        // begins.
        std::optional<DatabaseLock> lock;
        if (c.refusal)
            runRaw(c.refusal);
        else
            ASSERT_TRUE(lock.emplace(content.Path()).locked());

        // A trigger refusing inserts into UserContainers fails after the Users row would be
        // written; no row under the new name, and still only four container rows, shows that the
        // whole addition was undone.
        if (c.refusal == nullptr || QByteArray(c.refusal).contains("INSERT")) {
            EXPECT_THROW(MakeNewUser(QStringLiteral("Anna"), QStringLiteral("pw")), DatabaseError);
            EXPECT_EQ(CountRows(QStringLiteral("Users"), QStringLiteral("User Name"), QStringLiteral("Anna")), 0);
            EXPECT_EQ(gDB->OpenTable(QStringLiteral("UserContainers")).RecordCount(), 4) << "Kate's only";
        }
        // Containers are deleted before answers, so container rows surviving a refusal of the
        // answers' deletion shows that the whole removal was undone.
        if (c.refusal == nullptr || QByteArray(c.refusal).contains("DELETE")) {
            EXPECT_THROW(RemoveUser(QStringLiteral("Kate")), DatabaseError);
            EXPECT_EQ(CountRows(QStringLiteral("Users"), QStringLiteral("ID"), kate), 1);
            EXPECT_EQ(CountRows(QStringLiteral("UserContainers"), QStringLiteral("User ID"), kate), 4);
            EXPECT_EQ(CountRows(QStringLiteral("HomeCheckupAnswers"), QStringLiteral("User ID"), kate), 1);
        }
        // Each trigger is dropped so the next case starts with none.
        if (c.refusal)
            runRaw(R"sql(DROP TRIGGER "Refuse")sql");
    }
    // The database free again, both work.
    const int32_t anna = MakeNewUser(QStringLiteral("Anna"), QStringLiteral("pw"));
    EXPECT_EQ(CountRows(QStringLiteral("UserContainers"), QStringLiteral("User ID"), anna), 4);
    RemoveUser(QStringLiteral("Kate"));
    EXPECT_EQ(CountRows(QStringLiteral("Users"), QStringLiteral("ID"), kate), 0);
    // No case showed a message: the failures surface only as thrown DatabaseErrors.
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(UsersTest, WonIsWrittenOncePerGame)
{
    // SetUserHasWonGame acts on the pupil in gUserID.
    gUserID = MakeNewUser(QStringLiteral("Anna"), QStringLiteral("pw"));
    const auto wonInRow = [] {
        return gDB->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), gUserID}})
            .Value(QStringLiteral("HasWonGame"))
            .toInt();
    };
    SetUserHasWonGame();
    EXPECT_TRUE(gHasWonGame);
    EXPECT_EQ(wonInRow(), 1);

    // Clear the row behind the game's back: a second win in the same game must not write again.
    Recordset row = gDB->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), gUserID}});
    row.Edit();
    row.SetValue(QStringLiteral("HasWonGame"), 0);
    row.Update();
    // With gHasWonGame already true the call writes nothing, so the row cleared above stays 0.
    SetUserHasWonGame();
    EXPECT_TRUE(gHasWonGame);
    EXPECT_EQ(wonInRow(), 0);
}

// A win the database refuses is told in the pupil's words, as every other
// refused write of the pupil's progress is, with the reason below; the win
// stays unrecorded in memory too, so the next score of 1 tries again.
TEST_F(UsersTest, ARefusedWinIsToldInThePupilsWordsAndTriedAgain)
{
    const int32_t anna = MakeNewUser(QStringLiteral("Anna"), QStringLiteral("pw"));
    struct Case {
        const char* what;
        int32_t pupil;
        bool locked;
        const char* reason;
    } const cases[] = {
        {"the database locked", anna, true, "locked"},
        {"the pupil's row gone", anna + 100, false, "no longer in the Users table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gUserID = c.pupil;
        std::optional<DatabaseLock> lock;
        if (c.locked) {
            ASSERT_TRUE(lock.emplace(content.Path()).locked());
        }
        try {
            SetUserHasWonGame();
            ADD_FAILURE() << "the win was not refused";
        } catch (const GameError& error) {
            // The message is kWinNotSavedText, a blank line, then the reason.
            EXPECT_TRUE(error.message().startsWith(kWinNotSavedText + QStringLiteral("\n\n"))) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QLatin1String(c.reason))) << error.message().toStdString();
        }
        // The flag in memory stays false after a refusal, so the next call tries the write again
        // instead of skipping it.
        EXPECT_FALSE(gHasWonGame);
    }
    EXPECT_FALSE(gDB->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), anna}}).Flag(QStringLiteral("HasWonGame")));

    // Back on the real pupil with the lock gone, the retry records the win both in memory and in
    // the row.
    gUserID = anna;
    SetUserHasWonGame();
    EXPECT_TRUE(gHasWonGame);
    EXPECT_TRUE(gDB->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), anna}}).Flag(QStringLiteral("HasWonGame")));
}

TEST_F(UsersTest, LoadUserReadsTheRowAndRefusesAMissingOne)
{
    const int32_t id = MakeNewUser(QStringLiteral("Anna"), QStringLiteral("pw"));
    Recordset row = gDB->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), id}});
    row.Edit();
    row.SetValue(QStringLiteral("Current Shot"), 7);
    // 0.25 is exact in a float, so the exact comparison below holds.
    row.SetValue(QStringLiteral("ElapsedTime"), 0.25);
    row.SetValue(QStringLiteral("HasWonGame"), -1); // any value but 0 is won
    row.Update();

    LoadUser(id);
    EXPECT_EQ(gUserID, id);
    EXPECT_EQ(gCurrShotNum, 7);
    EXPECT_EQ(gElapsedTime, 0.25f);
    EXPECT_TRUE(gHasWonGame);

    // A missing ID throws and leaves gUserID at the pupil loaded before.
    EXPECT_THROW(LoadUser(id + 100), DatabaseError);
    EXPECT_EQ(gUserID, id) << "a failed load leaves the previous pupil";
}

// A plain test with no fixture, so it resets the globals itself at the start and end.
TEST(UsersNullFieldsTest, EmptyFieldsLoadAsBlankZeroAndNotWon)
{
    // A Users table from older content whose fields may hold no value.
    ResetGlobals();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.db"));
    // Only ID is given a value, so every other field of row 5 is NULL.
    Database(path, Database::OpenMode::CreateNew)
        .ExecuteScript(QStringLiteral(R"sql(
            CREATE TABLE "Users" ("ID" INTEGER PRIMARY KEY, "User Name" TEXT, "Password" TEXT,
                "Current Shot" INTEGER, "ElapsedTime" REAL, "HasWonGame" INTEGER);
            INSERT INTO "Users" ("ID") VALUES (5)
        )sql"));
    gDB = std::make_shared<Database>(path);
    // Non-default values before the load, so each check below shows LoadUser overwrote them with
    // blank, zero or not won.
    gUserName = QStringLiteral("previous");
    gCurrShotNum = 3;
    gElapsedTime = 1.5f;
    gHasWonGame = true;

    LoadUser(5);
    EXPECT_EQ(gUserID, 5);
    EXPECT_EQ(gUserName, QString());
    EXPECT_EQ(gCurrShotNum, 0);
    EXPECT_EQ(gElapsedTime, 0.0f);
    EXPECT_FALSE(gHasWonGame);
    ResetGlobals();
}

} // namespace
