// Game start and game end on a small house written by the test: the login
// driven through the real dialogs, the start-up script, the scene view, the
// playing time saved at the end, several games in one process, and starts
// that fail and must leave nothing half done.
#include "engine/app/EndOfSession.h"
#include "engine/app/GameFlow.h"
#include "engine/base/CdPrompt.h"
#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "engine/base/Process.h"
#include "engine/media/cSoundMgr.h"
#include "engine/model/cSet.h"
#include "engine/model/cShot.h"
#include "engine/script/Users.h"
#include "engine/view/ShotView.h"
#include "frontend/title/Splash.h"
#include "support/DatabaseLock.h"
#include "support/GameDriver.h"
#include "support/ReadOnlyFiles.h"
#include "support/SetupDialogDriver.h"
#include "support/TestHouse.h"
#include "support/TestSupport.h"

#include <QCloseEvent>
#include <QLabel>
#include <QtTest>
#include <csignal>
#include <functional>
#include <memory>

using namespace gamedriver;

namespace {

const QString kAnna = QStringLiteral("Anna");
const QString kAnnasPassword = QStringLiteral("Blue Sky");

struct UserRow {
    int16_t currentShot = -1;
    float elapsedTime = -1;
};

UserRow ReadUserRow(const testhouse::TestHouse& house, const QString& name)
{
    Recordset row = house.Open()->OpenTable(QStringLiteral("Users"), {{QStringLiteral("User Name"), name}});
    if (row.IsEOF())
        return {};
    return {row.Int16(QStringLiteral("Current Shot")), row.Single(QStringLiteral("ElapsedTime"))};
}

bool TitleShown() { return Splash::existing() && Splash::existing()->isVisible(); }
bool SceneViewShown() { return ShotViewLoaded() && TheShotView().isVisible(); }
QString CurrentShotName() { return gCurrShot ? gCurrShot->sName() : QString(); }

} // namespace

class GameFlowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testhouse::TestHouse> m_house;
    std::unique_ptr<FakePrompts> m_prompts;
    std::unique_ptr<FakeSoundBackend> m_sounds;

    void SetAnnasRow(int16_t currentShot, float elapsedTime)
    {
        m_house->Execute(QStringLiteral(R"(UPDATE "Users" SET "Current Shot" = %1, "ElapsedTime" = %2 WHERE "User Name" = 'Anna')")
                             .arg(currentShot)
                             .arg(double(elapsedTime)));
    }
    void SetStartUpScript(const QString& script)
    {
        m_house->Execute(QStringLiteral(R"(UPDATE "StartUp" SET "Script" = '%1')").arg(script));
    }

private slots:
    void init()
    {
        ResetGlobals();
        m_house = std::make_unique<testhouse::TestHouse>();
        m_prompts = std::make_unique<FakePrompts>();
        m_sounds = std::make_unique<FakeSoundBackend>();
        gDatabasePath = m_house->DatabaseFolder();
        gResourcePath = m_house->ResourceFolder();
        gDB = m_house->Open();
        MakeNewUser(kAnna, kAnnasPassword);
        gDB.reset();
        ShowSplash();
    }

    void cleanup()
    {
        StopWatchingForEndOfSession();
        if (gDB)
            EndGame();
        if (ShotViewLoaded())
            TheShotView().hide();
        SoundMgr().UnloadSounds();
        ResetGlobals();
        m_sounds.reset();
        m_prompts.reset();
        m_house.reset();
    }

    void startShowsThePupilsSavedShotWithTheGameReady()
    {
        SetAnnasRow(2, 0.125f);
        gClockPaused = true;
        gComputerActivity = 3;
        gDefaultStateCount = 99;
        gDefaultADRSum = 99;

        StartGameAs(kAnna, kAnnasPassword);

        QVERIFY2(m_prompts->shown.empty(), qPrintable(m_prompts->texts().join(u'|')));
        QVERIFY(gDB && gDB->IsOpen());
        QCOMPARE(gUserName, kAnna);
        QCOMPARE(gElapsedTime, 0.125f);
        QCOMPARE(gDefaultStateCount, int16_t(1));
        QCOMPARE(gDefaultADRSum, int16_t(3));
        QVERIFY(!gClockPaused);
        QCOMPARE(gComputerActivity, int16_t(0));
        QCOMPARE(gStartSetName, QStringLiteral("house.set"));
        // Shot numbers count from 0: a saved 2 is the third shot.
        QCOMPARE(CurrentShotName(), QStringLiteral("Study"));
        QVERIFY(SceneViewShown());
        QVERIFY(TheShotView().windowState() & Qt::WindowFullScreen);
        QVERIFY(!TitleShown());
        QCOMPARE(TheShotView().DisplayView()->cursor().shape(), Qt::BitmapCursor);
        // The start-up script registered the sounds the buttons and hot spots use.
        QCOMPARE(int(m_sounds->opened.size()), 3);
        QVERIFY(SoundMgr().PlayLocal(QStringLiteral("click"), 0, false));
    }

    // Without a "startset" line the start set of the game before is kept; in
    // the first game there is none, and the scene view shows no shot but the
    // welcome.
    void startUpScriptWithoutStartSet_data()
    {
        QTest::addColumn<QString>("startSetBefore");
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QString>("text");
        QTest::newRow("first game") << QString() << QString() << QStringLiteral("Welcome to Brimhollow Anna!");
        QTest::newRow("later game") << QStringLiteral("house.set") << QStringLiteral("Hall") << QStringLiteral("The hall");
    }
    void startUpScriptWithoutStartSet()
    {
        QFETCH(QString, startSetBefore);
        QFETCH(QString, shot);
        QFETCH(QString, text);
        SetStartUpScript(QStringLiteral("loadsound Click.wav Click"));
        gStartSetName = startSetBefore;

        StartGameAs(kAnna, kAnnasPassword);

        QVERIFY(m_prompts->shown.empty());
        QVERIFY(SceneViewShown());
        QCOMPARE(CurrentShotName(), shot);
        // The shot shown writes its title over the welcome.
        QVERIFY(TheShotView().Text().contains(text));
    }

    void cancelledLoginShowsTheTitleAndKeepsTheDatabase()
    {
        QueueCancelLogin();
        StartGame();
        QVERIFY(TitleShown());
        QVERIFY(!SceneViewShown());
        QVERIFY(gDB && gDB->IsOpen());
        QVERIFY(!gCurrSet);
        QVERIFY(m_prompts->shown.empty());
        const Database* leftOpen = gDB.get();

        StartGameAs(kAnna, kAnnasPassword);
        QVERIFY(gDB.get() != leftOpen);
        QCOMPARE(CurrentShotName(), QStringLiteral("Hall"));
        QVERIFY(SceneViewShown());
    }

    void endSavesThePlayingTimeAndTheNextGameStartsAfresh()
    {
        StartGameAs(kAnna, kAnnasPassword);
        QCOMPARE(CurrentShotName(), QStringLiteral("Hall"));
        ShotView* firstView = &TheShotView();
        gElapsedTime = 0.25f;

        EndGame();

        QVERIFY(m_prompts->shown.empty());
        QCOMPARE(ReadUserRow(*m_house, kAnna).elapsedTime, 0.25f);
        QVERIFY(!gDB);
        QVERIFY(!gCurrSet);
        QVERIFY(!gCurrShot);
        QVERIFY(NoSoundOpen(*m_sounds));
        QVERIFY(TitleShown());
        QCOMPARE(gUserName, kAnna); // kept until the next login

        // Between games: the content changes, and a sound failure turned digital sound off.
        m_house->Execute(QStringLiteral(R"(UPDATE "Objects" SET "ADR" = 9 WHERE "Name" = 'Old TV')"));
        SoundMgr().DisableDigital();

        StartGameAs(kAnna, kAnnasPassword);
        QCOMPARE(&TheShotView(), firstView);
        QCOMPARE(gElapsedTime, 0.25f);
        QCOMPARE(gDefaultADRSum, int16_t(7));
        QVERIFY(SoundMgr().m_bEnabled);
        QVERIFY(SoundMgr().PlayLocal(QStringLiteral("Click"), 0, false));
        QCOMPARE(CurrentShotName(), QStringLiteral("Hall"));
        QVERIFY(!TitleShown());
    }

    // What the game start does not handle by itself: each is reported, the
    // start is undone and the title screen comes back, with the pupil's row
    // untouched.
    void failedStartReportsAndLeavesNoHalfState_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<bool>("reachesLogin");
        QTest::addColumn<QString>("reported");
        QTest::newRow("database missing") << QStringLiteral("DROP DATABASE") << false << QStringLiteral("Brimhollow.db");
        QTest::newRow("no start-up script") << QStringLiteral(R"(DELETE FROM "StartUp")") << true
                                            << QStringLiteral("StartUp");
        QTest::newRow("start set missing")
            << QStringLiteral(R"(UPDATE "StartUp" SET "Script" = 'loadsound Click.wav Click' || char(13) || char(10) || 'startset gone.set')")
            << true << QStringLiteral("The start set \"gone.set\" has no shot to show.");
        QTest::newRow("baseline beyond 16 bits")
            << QStringLiteral(R"(UPDATE "Objects" SET "ADR" = 100000 WHERE "Name" = 'Old TV')") << true
            << QStringLiteral("SumOfADR");
        QTest::newRow("start-up script line too short")
            << QStringLiteral(R"(UPDATE "StartUp" SET "Script" = 'loadsound Click.wav Click' || char(13) || char(10) || 'loadsound')")
            << true << QStringLiteral("needs at least");
    }
    void failedStartReportsAndLeavesNoHalfState()
    {
        QFETCH(QString, breakage);
        QFETCH(bool, reachesLogin);
        QFETCH(QString, reported);
        SetAnnasRow(1, 0.5f);
        if (breakage == u"DROP DATABASE")
            QVERIFY(QFile::remove(m_house->DatabaseFile()));
        else
            m_house->Execute(breakage);
        TheShotView().show(); // as after an earlier game
        if (reachesLogin)
            QueueLogin(kAnna, kAnnasPassword);

        StartGame();

        QVERIFY(!m_prompts->shown.empty());
        const QString message = m_prompts->shown.back().text;
        QVERIFY2(message.startsWith(QString::fromLatin1(kGameCannotStart)), qPrintable(message));
        QVERIFY2(message.contains(reported), qPrintable(message));
        QVERIFY(!gDB);
        QVERIFY(!gCurrSet);
        QVERIFY(!gCurrShot);
        QVERIFY(!SceneViewShown());
        QVERIFY(TitleShown());
        QVERIFY(NoSoundOpen(*m_sounds));
        if (reachesLogin) {
            const UserRow row = ReadUserRow(*m_house, kAnna);
            QCOMPARE(row.currentShot, int16_t(1));
            QCOMPARE(row.elapsedTime, 0.5f);
        }
    }

    // Another program holds the database locked, so the pupil's room cannot
    // be saved: the start is undone and told once, as a database that is
    // busy for now, and not also as a room that a next game may start
    // before. Once the lock has gone, the next start works.
    void aStartOnALockedDatabaseSaysItIsBusyAndALaterStartWorks()
    {
        SetAnnasRow(1, 0.5f);
        QueueLogin(kAnna, kAnnasPassword);
        {
            DatabaseLock lock(m_house->DatabaseFile());
            QVERIFY(lock.locked());
            StartGame();
        }

        QCOMPARE(m_prompts->shown.size(), size_t(1));
        const QString message = m_prompts->shown[0].text;
        QVERIFY2(message.startsWith(QString::fromLatin1(kDatabaseBusyAtStart)), qPrintable(message));
        QVERIFY2(message.contains(QLatin1String("locked")), qPrintable(message));
        QVERIFY2(!message.contains(kShotNotSavedText), qPrintable(message));
        QVERIFY(!gDB);
        QVERIFY(!SceneViewShown());
        QVERIFY(TitleShown());
        const UserRow row = ReadUserRow(*m_house, kAnna);
        QCOMPARE(row.currentShot, int16_t(1));
        QCOMPARE(row.elapsedTime, 0.5f);

        StartGameAs(kAnna, kAnnasPassword);
        QCOMPARE(m_prompts->shown.size(), size_t(1));
        QCOMPARE(CurrentShotName(), QStringLiteral("Kitchen"));
        QVERIFY(SceneViewShown());
    }

    // A file beside the database left read-only (by a start on a read-only
    // database) would refuse every write: the start says which file must be
    // made writable, so that a teacher can put it right.
    void aStartWithAReadOnlyFileBesideTheDatabaseNamesIt()
    {
        const auto holder = m_house->Open(); // while open, the files beside it exist
        const QString shm = m_house->DatabaseFile() + QStringLiteral("-shm");
        QVERIFY(QFile::exists(shm));
        {
            const ReadOnlyFiles fake({shm});
            // Were the database opened, the login would show: it is cancelled then.
            QTimer cancelLogin;
            connect(&cancelLogin, &QTimer::timeout, [] {
                if (frmLogin::instance().isVisible())
                    ClickPictureButton(frmLogin::instance(), "btnCancel");
            });
            cancelLogin.start(10);
            StartGame();
        }
        QCOMPARE(m_prompts->shown.size(), size_t(1));
        const QString message = m_prompts->shown[0].text;
        QVERIFY2(message.startsWith(QString::fromLatin1(kGameCannotStart)), qPrintable(message));
        QVERIFY2(message.contains(u'"' + shm + QStringLiteral("\" is read-only")), qPrintable(message));
        QVERIFY(!gDB);
        QVERIFY(TitleShown());
    }

    // Every road that ends the program while a game runs keeps the pupil's
    // playing time, as the Exit button's game end does.
    void everyEndOfTheProgramSavesThePlayingTime_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("Cancel in the CD prompt") << QStringLiteral("cd prompt");
        QTest::newRow("Quit in the resource-directory dialog") << QStringLiteral("setup quit");
        QTest::newRow("SIGTERM") << QStringLiteral("SIGTERM");
        QTest::newRow("SIGINT") << QStringLiteral("SIGINT");
        QTest::newRow("the window closed from outside") << QStringLiteral("close");
    }
    void everyEndOfTheProgramSavesThePlayingTime()
    {
        QFETCH(QString, road);
        StartGameAs(kAnna, kAnnasPassword);
        gElapsedTime = 0.375f;
        CatchProgramEnd programEnd;
        bool ended = false;
        float timeAtTheEnd = -1; // the clock runs on in the test after the end
        const auto endHere = [&ended, &timeAtTheEnd](const std::function<void()>& step) {
            try {
                step();
            } catch (const ProgramEnded&) {
                ended = true;
                timeAtTheEnd = gElapsedTime;
            }
        };

        if (road == u"cd prompt") {
            m_prompts->answer(Answer::Cancel);
            endHere([] { RetryWithCdPrompt([] { throw ResourceError(QStringLiteral("The CD was taken out.")); }); });
        } else if (road == u"setup quit") {
            SetupDialogDriver quit; // with no action queued it answers Quit
            endHere([] { ShowSetupDialogModal(); });
        } else if (road == u"close") {
            QCloseEvent close;
            endHere([&close] { QCoreApplication::sendEvent(&TheShotView(), &close); });
        } else {
            WatchForEndOfSession([&endHere] { endHere([] { EndProgramNow(false); }); });
            ::raise(road == u"SIGTERM" ? SIGTERM : SIGINT);
            QTRY_VERIFY(ended);
        }

        QVERIFY(ended);
        // The clock may have counted on while a dialog was open.
        QVERIFY(timeAtTheEnd >= 0.375f);
        QCOMPARE(ReadUserRow(*m_house, kAnna).elapsedTime, timeAtTheEnd);
        QCOMPARE(m_prompts->shown.size(), size_t(road == u"cd prompt" ? 1 : 0));
    }

    void endWithThePupilsRowGoneReportsAndStillEnds()
    {
        StartGameAs(kAnna, kAnnasPassword);
        m_house->Execute(QStringLiteral(R"(DELETE FROM "UserContainers"; DELETE FROM "Users")"));

        EndGame();

        QCOMPARE(m_prompts->shown.size(), size_t(1));
        QVERIFY(m_prompts->shown.front().text.startsWith(QStringLiteral("Your playing time could not be saved.")));
        QVERIFY(!gDB);
        QVERIFY(!gCurrSet);
        QVERIFY(NoSoundOpen(*m_sounds));
        QVERIFY(TitleShown());
    }
};

QTEST_MAIN(GameFlowTest)
#include "GameFlowTest.moc"
