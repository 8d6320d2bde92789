// An author lays out a hot spot from start to finish: the first game's
// start-up script loads a small set before the scene view exists, so the game
// opens in authoring mode; a hot spot is created, resized and moved with the
// mouse through the window, named and scripted in its dialog, and the set is
// saved. Loaded again in play mode, the new hot spot lights under the pointer
// and its click script runs.
//
// The scene view must not exist before the game starts, so this case has a
// test program of its own.
#include "engine/app/GameFlow.h"
#include "engine/base/Globals.h"
#include "engine/media/cSoundMgr.h"
#include "engine/model/SetFile.h"
#include "engine/model/cSet.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/Users.h"
#include "engine/view/ShotView.h"
#include "frontend/title/Splash.h"
#include "support/GameDriver.h"
#include "support/TestHouse.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

using namespace gamedriver;

namespace {

const QString kAuthor = QStringLiteral("Author");
const QString kPassword = QStringLiteral("Pens");

// Set "Small": one shot, the hall, with the TV's hot spot.
QByteArray smallSet()
{
    using namespace scenekit;
    return setRecord("Small", 1, 0) + shotRecord("Hall", 1)
        + testhouse::hotSpotAt("TVSpot", testhouse::kTVSpot, "showdialogstring tv", {"togglecontainer tv"});
}

// Set "Small" with the hall's hot spots `names`, side by side.
QByteArray smallSetWith(const QList<QByteArray>& names)
{
    using namespace scenekit;
    QByteArray set = setRecord("Small", 1, 0) + shotRecord("Hall", int16_t(names.size()));
    for (int i = 0; i < names.size(); ++i)
        set += testhouse::hotSpotAt(names[i], QRect(20 + 100 * i, 50, 80, 60), "", {});
    return set;
}

void SetStartUp(testhouse::TestHouse& house, const QStringList& lines)
{
    house.Execute(QStringLiteral(R"(UPDATE "StartUp" SET "Script" = '%1')").arg(lines.join(QStringLiteral("\r\n"))));
}

// The game's folders are the house's, which has the author as its pupil and
// the start-up script `lines`.
void PrepareHouse(testhouse::TestHouse& house, const QStringList& lines)
{
    gDatabasePath = house.DatabaseFolder();
    gResourcePath = house.ResourceFolder();
    SetStartUp(house, lines);
    gDB = house.Open();
    MakeNewUser(kAuthor, kPassword);
    gDB.reset();
}

ShotView& View() { return TheShotView(); }
QWindow* Window() { return TheShotView().windowHandle(); }
QPoint InWindow(QPoint scene) { return View().DisplayView()->mapTo(&View(), scene); }

// The pointer moved through the window to a scene point, then a hover tick.
void MoveTo(QPoint scene)
{
    QTest::mouseMove(Window(), InWindow(scene));
    View().GameClock_Timer();
}

QRect RectOf(int n)
{
    const auto h = gCurrShot->HotSpot(n);
    return {h->nX, h->nY, h->nWidth, h->nHeight};
}

int StateOf(const QString& container)
{
    const cContainer* found = gCurrSet ? gCurrSet->FindContainer(container) : nullptr;
    return found ? found->M_CurrentState : -1;
}

// The captions of the authoring labels on show.
QStringList ShownLabels()
{
    QStringList captions;
    for (int16_t k = 0; k < View().HighlightCount(); ++k) {
        if (!View().Highlight(k)->isHidden())
            captions << View().Highlight(k)->text();
    }
    return captions;
}

QDialog* ShownDialog(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            return static_cast<QDialog*>(widget);
    return nullptr;
}

// Runs `step` on the dialog `name` once it shows.
void WhenDialogShown(const QString& name, std::function<void(QDialog&)> step)
{
    QTimer::singleShot(5, [name, step] {
        if (QDialog* dialog = ShownDialog(name))
            step(*dialog);
        else
            WhenDialogShown(name, step);
    });
}

} // namespace

class AuthoringPlayThroughTest : public QObject {
    Q_OBJECT

private slots:
    void anAuthorAddsAHotSpotThatThePupilThenUses()
    {
        testhouse::TestHouse house;
        FakePrompts prompts;
        FakeSoundBackend sounds;
        house.WriteSetFile(smallSet(), QStringLiteral("small.set"));
        PrepareHouse(house, {"loadsound LiteUp.wav LiteUp", "loadsound Click.wav Click", "goto set small.set", "startset small.set"});
        ShowSplash();
        QVERIFY(!ShotViewLoaded());

        StartGameAs(kAuthor, kPassword);
        QVERIFY2(prompts.shown.empty(), qPrintable(prompts.texts().join(u'|')));
        QCOMPARE(gPlayMode, int16_t(0));
        QVERIFY(View().DisplayView()->isHidden());
        QVERIFY(!View().Backdrop()->isHidden());
        QCOMPARE(View().Highlight(0)->text(), QStringLiteral("TVSpot"));
        QVERIFY(!View().Highlight(0)->isHidden());

        // A right press on empty space, then a slow drag with the button held.
        const QPoint press(300, 200);
        MoveTo(press);
        QTest::mousePress(Window(), Qt::RightButton, {}, InWindow(press));
        QCOMPARE(gCurrShot->NumHotSpots(), int16_t(2));
        QCOMPARE(gCurrShot->HotSpot(1)->sName, QStringLiteral("HotSpot2"));
        for (const QPoint step : {QPoint(305, 203), QPoint(310, 206)})
            MoveTo(step);
        QTest::mouseRelease(Window(), Qt::RightButton, {}, InWindow({310, 206}));
        QCOMPARE(RectOf(1), QRect(298, 198, 30, 26));

        // A left drag moves it.
        MoveTo({305, 205});
        QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow({305, 205}));
        MoveTo({310, 210});
        MoveTo({315, 215});
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow({315, 215}));
        QCOMPARE(RectOf(1), QRect(308, 208, 30, 26));
        QCOMPARE(View().Highlight(1)->geometry(), QRect(InWindow({308, 208}), QSize(30, 26)));

        // A double-click opens its dialog; Enter in the rollover box is OK.
        WhenDialogShown(QStringLiteral("frmHotSpotPopup"), [](QDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("txtName"));
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Lamp"));
            auto* script = dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtScript"));
            QTest::keyClicks(script, QStringLiteral("togglecontainer lamp"));
            QTest::keyClick(script, Qt::Key_Return, Qt::ControlModifier);
            QTest::keyClicks(script, QStringLiteral("showdialogstring switched"));
            auto* rollover = dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtRollover"));
            QTest::keyClicks(rollover, QStringLiteral("showdialogstring a lamp"));
            QTest::keyClick(rollover, Qt::Key_Return);
        });
        QTest::mouseDClick(Window(), Qt::LeftButton, {}, InWindow({320, 220}));
        QVERIFY(!ShownDialog(QStringLiteral("frmHotSpotPopup")));
        QCOMPARE(gCurrShot->HotSpot(1)->sName, QStringLiteral("Lamp"));
        QCOMPARE(View().Highlight(1)->text(), QStringLiteral("Lamp"));

        View().Save_Click();
        QVERIFY2(prompts.shown.empty(), qPrintable(prompts.texts().join(u'|')));

        // Loaded again in play mode.
        View().EditOff();
        GotoSet(QStringLiteral("small.set"));
        QCOMPARE(gPlayMode, int16_t(1));
        QVERIFY(!View().DisplayView()->isHidden());
        QCOMPARE(View().HighlightCount(), int16_t(1));
        QVERIFY(View().Highlight(0)->isHidden());
        QCOMPARE(gCurrShot->NumHotSpots(), int16_t(2));
        QCOMPARE(RectOf(1), QRect(308, 208, 30, 26));
        const auto lamp = gCurrShot->HotSpot(1);
        QCOMPARE(lamp->sName, QStringLiteral("Lamp"));
        QCOMPARE(lamp->NumScriptLines(), int16_t(2));
        QCOMPARE(lamp->Script(1), QStringLiteral("showdialogstring switched"));

        const int lampBefore = StateOf(QStringLiteral("Lamp"));
        const int litBefore = PlaysOf(sounds, QStringLiteral("LiteUp.wav"));
        MoveTo({320, 220});
        QCOMPARE(View().nCurrHS, int16_t(1));
        QCOMPARE(View().Text(), QStringLiteral("a lamp"));
        QCOMPARE(PlaysOf(sounds, QStringLiteral("LiteUp.wav")), litBefore + 1);
        QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow({320, 220}));
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow({320, 220}));
        QCOMPARE(StateOf(QStringLiteral("Lamp")), 1 - lampBefore);
        QVERIFY2(prompts.shown.empty(), qPrintable(prompts.texts().join(u'|')));

        EndGame();
        View().hide();
        SoundMgr().UnloadSounds();
        ResetGlobals();
    }

    // The games after the first keep the authoring mode, even once the
    // start-up script has no "goto set" left, and each shows the labels of
    // its own shot only, none that the game before left.
    void aLaterGameShowsOnlyTheLabelsOfItsOwnShot()
    {
        testhouse::TestHouse house;
        FakePrompts prompts;
        FakeSoundBackend sounds;
        house.WriteSetFile(smallSetWith({"AAA", "BBB", "CCC"}), QStringLiteral("small.set"));
        PrepareHouse(house, {"goto set small.set", "startset small.set"});
        ShowSplash();
        gPlayMode = 0; // as a first game leaves it where the scene view exists already

        StartGameAs(kAuthor, kPassword);
        QCOMPARE(gPlayMode, int16_t(0));
        QCOMPARE(ShownLabels(), QStringList({"AAA", "BBB", "CCC"}));
        EndGame();

        house.WriteSetFile(smallSetWith({"Only"}), QStringLiteral("small.set"));
        SetStartUp(house, {"startset small.set"});
        StartGameAs(kAuthor, kPassword);
        QVERIFY2(prompts.shown.empty(), qPrintable(prompts.texts().join(u'|')));
        QCOMPARE(gPlayMode, int16_t(0));
        QCOMPARE(ShownLabels(), QStringList({"Only"}));
        QCOMPARE(View().HighlightCount(), int16_t(1));

        EndGame();
        View().hide();
        SoundMgr().UnloadSounds();
        ResetGlobals();
    }
};

QTEST_MAIN(AuthoringPlayThroughTest)
#include "AuthoringPlayThroughTest.moc"
