// The scene view's picture buttons in a running game on a small house:
// pressed and released pictures for every mouse button, the arrows with
// their click and a move the database refuses, the computer button's way in
// and back, Exit with and without an open activity, and a game with no shot
// on show.
#include "engine/app/GameFlow.h"
#include "engine/base/Globals.h"
#include "engine/media/cSoundMgr.h"
#include "engine/model/cSet.h"
#include "engine/model/cShot.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptHost.h"
#include "engine/script/Users.h"
#include "engine/view/ShotView.h"
#include "frontend/choosers/SelectMusic.h"
#include "frontend/title/Splash.h"
#include "support/DatabaseLock.h"
#include "support/GameDriver.h"
#include "support/TestHouse.h"
#include "support/TestSupport.h"

#include <QtTest>
#include <memory>

using namespace gamedriver;

namespace {

const QString kAnna = QStringLiteral("Anna");
const QString kPassword = QStringLiteral("pw");
const QString kClick = QStringLiteral("Click.wav");
const QString kExitFirst = QStringLiteral("You must exit the computer before you can exit the game...");

// Lets every script command run for real but records the computer's.
class ComputerSpy : public ScriptHost {
public:
    ComputerSpy() { SetScriptHost(this); }
    ~ComputerSpy() override { SetScriptHost(nullptr); }
    void computer(const QString& item) override { items << item; }
    QStringList items;
};

const ImagePair& Pair(const ShotView& view, const QString& name)
{
    if (name == u"computer")
        return view.btnComputer();
    if (name == u"exit")
        return view.btnExit();
    if (name == u"left")
        return view.btnLeft();
    if (name == u"right")
        return view.btnRight();
    return view.btnStereo();
}

// As the pupil does it: the press lands on the released picture, which then
// hides, so the release lands on the pressed picture at the same place.
void PressAndRelease(const ImagePair& pair, Qt::MouseButton mouse = Qt::LeftButton)
{
    QTest::mousePress(pair.element[0], mouse);
    QTest::mouseRelease(pair.element[1], mouse);
}

bool ShowsReleased(const ImagePair& pair) { return !pair.element[0]->isHidden() && pair.element[1]->isHidden(); }

QString CurrentShotName() { return gCurrShot ? gCurrShot->sName() : QString(); }

int StoredShot()
{
    return gDB->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), gUserID}}).Int16(QStringLiteral("Current Shot"));
}

int StoredTvState()
{
    return gDB->Open(QStringLiteral("GetContainer"),
                     {{QStringLiteral("SelectContainer"), QStringLiteral("tv")}, {QStringLiteral("SelectUserID"), gUserID}})
        .Int16(QStringLiteral("CurrentState"));
}

// The pointer comes from a bare corner of the scene to rest on the hall's TV
// spot (wherever the shot on show has it or not), the hover timer ticks, and
// the mouse is clicked there, all through the window; the text window after
// the tick is returned.
QString HoverAndClickTheTvSpot()
{
    ShotView& view = TheShotView();
    const auto moveTo = [&view](QPoint scene) {
        QTest::mouseMove(view.windowHandle(), view.DisplayView()->mapTo(&view, scene));
        view.GameClock_Timer();
    };
    moveTo(QPoint(5, 5));
    view.SetText(QString());
    moveTo(testhouse::kTVSpot.center());
    const QString hovered = view.Text();
    const QPoint at = view.DisplayView()->mapTo(&view, testhouse::kTVSpot.center());
    QTest::mousePress(view.windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view.windowHandle(), Qt::LeftButton, {}, at);
    return hovered;
}

} // namespace

class ShotViewButtonsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testhouse::TestHouse> m_house;
    std::unique_ptr<FakePrompts> m_prompts;
    std::unique_ptr<FakeSoundBackend> m_sounds;
    std::unique_ptr<ComputerSpy> m_computer;

    void SetStartShot(int16_t shot)
    {
        m_house->Execute(QStringLiteral(R"(UPDATE "Users" SET "Current Shot" = %1)").arg(shot));
    }
    void StartAtShot(int16_t shot)
    {
        SetStartShot(shot);
        StartGameAs(kAnna, kPassword);
        QVERIFY(gDB);
    }

private slots:
    void init()
    {
        ResetGlobals();
        m_house = std::make_unique<testhouse::TestHouse>();
        m_prompts = std::make_unique<FakePrompts>();
        m_sounds = std::make_unique<FakeSoundBackend>();
        m_computer = std::make_unique<ComputerSpy>();
        gDatabasePath = m_house->DatabaseFolder();
        gResourcePath = m_house->ResourceFolder();
        gDB = m_house->Open();
        MakeNewUser(kAnna, kPassword);
        gDB.reset();
        gPlayMode = 1; // as the scene view set it when it loaded
    }

    void cleanup()
    {
        if (gDB)
            EndGame();
        m_computer.reset();
        SoundMgr().UnloadSounds();
        ResetGlobals();
        m_sounds.reset();
        m_prompts.reset();
        m_house.reset();
    }

    // First, while no game has remembered a shot: at the computer with no
    // shot to go back to, the button does nothing.
    void computerButtonAtTheComputerWithNothingRememberedDoesNothing()
    {
        StartAtShot(3);
        PressAndRelease(TheShotView().btnComputer());
        QCOMPARE(CurrentShotName(), QStringLiteral("Computer"));
        QCOMPARE(PlaysOf(*m_sounds, kClick), 0);
        QVERIFY(m_computer->items.isEmpty());
    }

    void everyMouseButtonPressesAndReleases_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Qt::MouseButton>("mouse");
        QTest::addColumn<QString>("shotAfter");
        const std::pair<const char*, const char*> buttons[] = {
            {"left", "Study"}, {"right", "Kitchen"}, {"computer", "Computer"}, {"stereo", "Hall"}};
        const std::pair<const char*, Qt::MouseButton> mice[] = {
            {"left mouse", Qt::LeftButton}, {"right mouse", Qt::RightButton}, {"middle mouse", Qt::MiddleButton}};
        for (const auto& [button, shot] : buttons)
            for (const auto& [mouseName, mouse] : mice)
                QTest::addRow("%s, %s", button, mouseName) << QString::fromLatin1(button) << mouse << QString::fromLatin1(shot);
    }
    void everyMouseButtonPressesAndReleases()
    {
        QFETCH(QString, button);
        QFETCH(Qt::MouseButton, mouse);
        QFETCH(QString, shotAfter);
        StartAtShot(0);
        const ImagePair& pair = Pair(TheShotView(), button);
        QVERIFY(ShowsReleased(pair));

        QTest::mousePress(pair.element[0], mouse);
        QVERIFY(pair.element[0]->isHidden());
        QVERIFY(!pair.element[1]->isHidden());
        QCOMPARE(CurrentShotName(), QStringLiteral("Hall")); // nothing happens on the press

        bool chooserShown = false;
        if (button == u"stereo") {
            QTimer::singleShot(0, [&] {
                if (SelectMusic* chooser = SelectMusic::existing(); chooser && chooser->isVisible()) {
                    chooserShown = true;
                    chooser->btnOK()->click();
                }
            });
        }
        QTest::mouseRelease(pair.element[1], mouse);
        QCoreApplication::processEvents();
        QCOMPARE(chooserShown, button == u"stereo");
        QVERIFY(ShowsReleased(pair));
        QCOMPARE(CurrentShotName(), shotAfter);
        QVERIFY(m_prompts->shown.empty());
    }

    // Through the window, as the toolkit routes a real mouse: the press hides
    // the element it landed on, and the release, wherever it happens, must
    // still reach the button.
    void releaseThroughTheWindowActsWhereverItHappens_data()
    {
        QTest::addColumn<QPoint>("releaseOffset");
        QTest::newRow("on the button") << QPoint(0, 0);
        QTest::newRow("far off the button") << QPoint(-300, -200);
    }
    void releaseThroughTheWindowActsWhereverItHappens()
    {
        QFETCH(QPoint, releaseOffset);
        StartAtShot(0);
        ShotView& view = TheShotView();
        const ImagePair& right = view.btnRight();
        const QPoint at = right.element[0]->mapTo(&view, right.element[0]->rect().center());
        QTest::mousePress(view.windowHandle(), Qt::LeftButton, {}, at);
        QVERIFY(!right.element[1]->isHidden());
        QTest::mouseRelease(view.windowHandle(), Qt::LeftButton, {}, at + releaseOffset);
        QVERIFY(ShowsReleased(right));
        QCOMPARE(CurrentShotName(), QStringLiteral("Kitchen"));
    }

    // A release that follows no press (a second mouse button let go, the end
    // of a double click) does not act again.
    void releaseWithoutPressDoesNotActAgain()
    {
        StartAtShot(0);
        const ImagePair& right = TheShotView().btnRight();
        QTest::mousePress(right.element[0], Qt::LeftButton);
        QTest::mousePress(right.element[1], Qt::RightButton);
        QTest::mouseRelease(right.element[1], Qt::LeftButton);
        QTest::mouseRelease(right.element[1], Qt::RightButton);
        QCOMPARE(CurrentShotName(), QStringLiteral("Kitchen"));
        QCOMPARE(PlaysOf(*m_sounds, kClick), 1);
    }

    void arrowsClickAndTurnToTheNeighbours()
    {
        StartAtShot(0);
        const QString route[] = {QStringLiteral("Kitchen"), QStringLiteral("Study"), QStringLiteral("Hall")};
        int clicks = 0;
        for (const QString& next : route) {
            PressAndRelease(TheShotView().btnRight());
            QCOMPARE(CurrentShotName(), next);
            QCOMPARE(PlaysOf(*m_sounds, kClick), ++clicks);
        }
        PressAndRelease(TheShotView().btnLeft());
        QCOMPARE(CurrentShotName(), QStringLiteral("Study"));
        QCOMPARE(PlaysOf(*m_sounds, kClick), ++clicks);
    }

    // A move the database refuses (another program holds it locked) leaves
    // the pupil in the room on screen, in memory and in the database alike:
    // the pointer and the click find that room's hot spots, not the ones of
    // the room the arrow pointed to. The hall has the TV spot, the kitchen none.
    void aRefusedMoveLeavesThePupilInTheRoomOnScreen_data()
    {
        QTest::addColumn<int>("startShot");
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<QColor>("backdrop");
        QTest::addColumn<bool>("tvSpotLive");
        QTest::newRow("hall, right to the kitchen") << 0 << "right" << QColor(200, 180, 120) << true;
        QTest::newRow("kitchen, left to the hall") << 1 << "left" << QColor(120, 200, 120) << false;
    }
    void aRefusedMoveLeavesThePupilInTheRoomOnScreen()
    {
        QFETCH(int, startShot);
        QFETCH(QString, arrow);
        QFETCH(QColor, backdrop);
        QFETCH(bool, tvSpotLive);
        StartAtShot(int16_t(startShot));
        ShotView& view = TheShotView();
        const QString room = CurrentShotName();
        {
            DatabaseLock lock(m_house->DatabaseFile());
            QVERIFY(lock.locked());
            PressAndRelease(Pair(view, arrow));
        }
        QCOMPARE(m_prompts->shown.size(), size_t(1));
        QVERIFY2(m_prompts->shown[0].text.startsWith(kShotNotSavedText), qPrintable(m_prompts->shown[0].text));
        QCOMPARE(view.DisplayView()->shownImage().pixelColor(5, 5), backdrop);

        const int tvBefore = StoredTvState();
        QCOMPARE(HoverAndClickTheTvSpot(), tvSpotLive ? QStringLiteral("tv") : QString());
        QCOMPARE(StoredTvState(), tvSpotLive ? 1 - tvBefore : tvBefore);
        QCOMPARE(CurrentShotName(), room);
        QCOMPARE(int(gCurrSet->CurrShot), startShot);
        QCOMPARE(int(gCurrShotNum), startShot);
        QCOMPARE(StoredShot(), startShot);

        // With the lock gone the same arrow moves on.
        PressAndRelease(Pair(view, arrow));
        QVERIFY(CurrentShotName() != room);
        QCOMPARE(StoredShot(), int(gCurrShotNum));
        QCOMPARE(m_prompts->shown.size(), size_t(1));
    }

    void arrowsDoNothingWithoutANeighbourOrInAuthoringMode_data()
    {
        QTest::addColumn<int>("startShot");
        QTest::addColumn<int>("playMode");
        QTest::newRow("shot without neighbours") << 3 << 1;
        QTest::newRow("authoring mode") << 0 << 0;
    }
    void arrowsDoNothingWithoutANeighbourOrInAuthoringMode()
    {
        QFETCH(int, startShot);
        QFETCH(int, playMode);
        StartAtShot(int16_t(startShot));
        const QString before = CurrentShotName();
        gPlayMode = int16_t(playMode);
        PressAndRelease(TheShotView().btnLeft());
        PressAndRelease(TheShotView().btnRight());
        gPlayMode = 1;
        QCOMPARE(CurrentShotName(), before);
        QCOMPARE(PlaysOf(*m_sounds, kClick), 0);
        QVERIFY(ShowsReleased(TheShotView().btnLeft()));
        QVERIFY(m_prompts->shown.empty());
    }

    void computerButtonGoesInAndBackAcrossGames()
    {
        StartAtShot(1);
        gPlayMode = 0; // the computer button does not look at the mode
        PressAndRelease(TheShotView().btnComputer());
        gPlayMode = 1;
        QCOMPARE(CurrentShotName(), QStringLiteral("Computer"));
        QCOMPARE(m_computer->items, QStringList {QStringLiteral("howamidoing")});
        QCOMPARE(PlaysOf(*m_sounds, kClick), 1);

        PressAndRelease(TheShotView().btnComputer());
        QCOMPARE(CurrentShotName(), QStringLiteral("Kitchen"));
        QCOMPARE(PlaysOf(*m_sounds, kClick), 2);
        QCOMPARE(m_computer->items.size(), 1);

        // Entered from the study, then the game ends at the computer ...
        PressAndRelease(TheShotView().btnRight());
        PressAndRelease(TheShotView().btnComputer());
        QCOMPARE(CurrentShotName(), QStringLiteral("Computer"));
        EndGame();

        // ... and the next game, started there, goes back to the study.
        StartAtShot(3);
        PressAndRelease(TheShotView().btnComputer());
        QCOMPARE(CurrentShotName(), QStringLiteral("Study"));
    }

    // The name is compared with regard to case: a shot named "computer" is
    // "elsewhere", so every press enters it again and opens the summary.
    void computerShotNamedInOtherCapitalsIsEnteredOnEveryPress()
    {
        using namespace scenekit;
        m_house->WriteSetFile(setRecord("Lower", 2, 0) + shotRecord("computer", 0) + shotRecord("Hall", 0));
        StartAtShot(1);
        for (int press = 1; press <= 2; ++press) {
            PressAndRelease(TheShotView().btnComputer());
            QCOMPARE(CurrentShotName(), QStringLiteral("computer"));
            QCOMPARE(m_computer->items.size(), press);
        }
    }

    void exitRefusesWhileAnActivityIsOpen()
    {
        StartAtShot(3);
        gComputerActivity = 1;
        PressAndRelease(TheShotView().btnExit());
        QCOMPARE(m_prompts->texts(), QStringList {kExitFirst});
        QVERIFY(m_prompts->shown.front().title.isEmpty());
        QCOMPARE(m_prompts->shown.front().buttons, Buttons::Ok);
        QVERIFY(gDB);
        QCOMPARE(CurrentShotName(), QStringLiteral("Computer"));
        QVERIFY(TheShotView().isVisible());

        gComputerActivity = 0;
        PressAndRelease(TheShotView().btnExit());
        QCOMPARE(m_prompts->shown.size(), size_t(1));
        QVERIFY(!gDB);
        QVERIFY(!gCurrShot);
        QVERIFY(Splash::existing() && Splash::existing()->isVisible());
    }

    // After a set file failed to load there is no shot: the computer and the
    // arrows have nowhere to go, and Exit still ends the game.
    void withNoShotOnlyExitActs()
    {
        m_house->Execute(QStringLiteral(R"(UPDATE "StartUp" SET "Script" = 'loadsound Click.wav Click')"));
        StartAtShot(0);
        QVERIFY(!gCurrShot);
        for (const char* name : {"computer", "left", "right"}) {
            PressAndRelease(Pair(TheShotView(), QString::fromLatin1(name)));
            QVERIFY(!gCurrShot);
        }
        QCOMPARE(PlaysOf(*m_sounds, kClick), 0);
        QVERIFY(m_computer->items.isEmpty());
        QVERIFY(m_prompts->shown.empty());

        PressAndRelease(TheShotView().btnExit());
        QVERIFY(!gDB);
        QVERIFY(Splash::existing() && Splash::existing()->isVisible());
    }

};

QTEST_MAIN(ShotViewButtonsTest)
#include "ShotViewButtonsTest.moc"
