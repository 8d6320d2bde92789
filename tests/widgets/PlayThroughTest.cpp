// A whole game as a pupil plays it, on the program's own road: start-up
// (settings, resource check, title screen), a new pupil, the walk through the
// house with the scene view's buttons clicked through its window, Exit, a
// second visit with the password typed in other capitals, and the teacher
// removing the pupil with the master password. The database is checked after
// each visit.
#include "engine/app/GameFlow.h"
#include "engine/app/Globals.h"
#include "engine/app/MasterPassword.h"
#include "engine/app/Settings.h"
#include "engine/app/WinMain.h"
#include "engine/media/cSoundMgr.h"
#include "engine/model/cShot.h"
#include "engine/view/ShotView.h"
#include "frontend/title/Splash.h"
#include "support/GameDriver.h"
#include "support/TestHouse.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace gamedriver;

namespace {

const QString kKate = QStringLiteral("Kate");
const QString kKatesPassword = QStringLiteral("Secret Word");
const QString kMasterPassword = QStringLiteral("Teacher1");

// A click on a scene-view button through the window, at the button's
// centre: the press reaches the released picture, the release the pressed one.
void ClickThroughWindow(const ImagePair& pair)
{
    ShotView& view = TheShotView();
    const QPoint at = pair.element[0]->mapTo(&view, pair.element[0]->rect().center());
    QTest::mousePress(view.windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view.windowHandle(), Qt::LeftButton, {}, at);
}

void PressStart() { ClickPictureButton(Splash::instance(), "btnStart"); }

bool TitleShown() { return Splash::existing() && Splash::existing()->isVisible(); }
QString CurrentShotName() { return gCurrShot ? gCurrShot->sName() : QString(); }

} // namespace

class PlayThroughTest : public QObject {
    Q_OBJECT

private slots:
    void aPupilsVisitsFromFirstLoginToRemoval()
    {
        TemporarySettings settings;
        FakePrompts prompts;
        FakeSoundBackend sounds;
        CatchProgramEnd programEnd;
        ResetGlobals();
        testhouse::TestHouse house;
        Settings::Write(QStringLiteral("ResourcePath"), house.ResourceFolder());
        StoreMasterPassword(kMasterPassword);

        Main();
        QVERIFY(TitleShown());
        QVERIFY(prompts.shown.empty());
        gDatabasePath = house.DatabaseFolder(); // the house lives outside the program's folder

        // First visit: a new pupil, straight into the hall.
        QueueNewPupil(kKate, kKatesPassword);
        PressStart();
        QVERIFY2(prompts.shown.empty(), qPrintable(prompts.texts().join(u'|')));
        QCOMPARE(gUserName, kKate);
        QCOMPARE(CurrentShotName(), QStringLiteral("Hall"));
        QVERIFY(TheShotView().isVisible());
        QVERIFY(!TitleShown());
        const int32_t kateId = gUserID;

        // The walk: right to the kitchen and the study, left back to the kitchen.
        ClickThroughWindow(TheShotView().btnRight());
        QCOMPARE(CurrentShotName(), QStringLiteral("Kitchen"));
        ClickThroughWindow(TheShotView().btnRight());
        QCOMPARE(CurrentShotName(), QStringLiteral("Study"));
        ClickThroughWindow(TheShotView().btnLeft());
        QCOMPARE(CurrentShotName(), QStringLiteral("Kitchen"));
        QCOMPARE(PlaysOf(sounds, QStringLiteral("Click.wav")), 3);
        QVERIFY(ShowsReleased(TheShotView().btnLeft()));

        // Into the computer and back to the kitchen.
        ClickThroughWindow(TheShotView().btnComputer());
        QCOMPARE(CurrentShotName(), QStringLiteral("Computer"));
        ClickThroughWindow(TheShotView().btnComputer());
        QCOMPARE(CurrentShotName(), QStringLiteral("Kitchen"));

        gElapsedTime = 5.0f / 86400; // five seconds of play
        ClickThroughWindow(TheShotView().btnExit());
        QVERIFY(TitleShown());
        QVERIFY(!gDB);
        {
            const auto db = house.Open();
            Recordset kate = db->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), kateId}});
            QVERIFY(!kate.IsEOF());
            QCOMPARE(kate.Single(QStringLiteral("ElapsedTime")), 5.0f / 86400);
            Recordset containers = db->OpenTable(QStringLiteral("UserContainers"), {{QStringLiteral("User ID"), kateId}});
            QCOMPARE(containers.RecordCount(), 2); // every container of the house, in its default state
        }

        // Second visit: the password in other capitals, the time carried over.
        QueueLogin(kKate, kKatesPassword.toUpper());
        PressStart();
        QVERIFY2(prompts.shown.empty(), qPrintable(prompts.texts().join(u'|')));
        QCOMPARE(gUserID, kateId);
        QCOMPARE(gElapsedTime, 5.0f / 86400);
        QVERIFY(gCurrShot);
        ClickThroughWindow(TheShotView().btnExit());
        QVERIFY(TitleShown());

        // The teacher removes the pupil: the master password is asked for, masked.
        prompts.type(kMasterPassword.toLower());
        QueueRemovePupilThenCancel(kKate);
        PressStart();
        QCOMPARE(prompts.inputPrompts, QStringList {QStringLiteral("Please enter Master Password")});
        QVERIFY(TitleShown());
        {
            const auto db = house.Open();
            QVERIFY(db->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), kateId}}).IsEOF());
            QVERIFY(db->OpenTable(QStringLiteral("UserContainers"), {{QStringLiteral("User ID"), kateId}}).IsEOF());
        }

        if (ShotViewLoaded())
            TheShotView().hide();
        SoundMgr().UnloadSounds();
        ResetGlobals();
    }

private:
    static bool ShowsReleased(const ImagePair& pair)
    {
        return !pair.element[0]->isHidden() && pair.element[1]->isHidden();
    }
};

QTEST_MAIN(PlayThroughTest)
#include "PlayThroughTest.moc"
