// The computer's activities over the scene view, driven with the mouse and the
// keyboard through the window: a click on the scene behind an open activity
// runs the hot spot there and the activity comes back in front, unless that
// click closed it or opened another; clicks and keys inside an activity never
// reach the scene; Exit and Stereo refuse while an activity is open; leaving
// the computer's shot shuts the computer down.
#include "activities/CleanAir/Comp_CleanAir.h"
#include "activities/HomeCheckup/Comp_HomeCheckup.h"
#include "activities/HowAmIDoing/Comp_HowAmIDoing.h"
#include "engine/base/Errors.h"
#include "engine/model/cHotSpot.h"
#include "engine/model/cShot.h"
#include "engine/script/ComputerCommands.h"
#include "engine/script/ScriptHost.h"
#include "engine/view/ShotView.h"

#include "support/FakePrinter.h"
#include "unit/PupilHouse.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

namespace {

// Hot spots of the shot on show, in scene pixels. The open activity covers
// the scene from 22 to 342 pixels down; the first three lie below it.
struct Spot {
    const char* name;
    QRect place;
    const char* line;
};
const Spot kSpots[] = {
    {"say", {10, 350, 40, 30}, "showdialogstring clicked"},
    {"calc", {60, 350, 40, 30}, "computer cleanair"},
    {"off", {110, 350, 40, 30}, "computer shutdown"},
    {"under", {300, 150, 100, 100}, "showdialogstring underneath"},
};

// Text lines run for real; each one also brings the scene picture to the
// top of the window, as a window manager raises the window clicked, so that
// the activity has to come back in front by itself.
class RaisingHost : public ScriptHost {
public:
    RaisingHost() { SetScriptHost(this); }
    ~RaisingHost() override { SetScriptHost(nullptr); }
    void showDialogString(const QString& text) override
    {
        ScriptHost::showDialogString(text);
        TheShotView().DisplayView()->raise();
    }
};

QPoint InWindow(QPoint scene) { return TheShotView().DisplayView()->mapTo(&TheShotView(), scene); }

QPoint CentreOf(const char* name)
{
    for (const Spot& spot : kSpots) {
        if (qstrcmp(spot.name, name) == 0)
            return InWindow(spot.place.center());
    }
    return {};
}

// The pointer moves there, the hover timer ticks, and the mouse is pressed
// and released, all through the window as the pupil's mouse does it.
void ClickWindowAt(QPoint at)
{
    QWindow* window = TheShotView().windowHandle();
    QTest::mouseMove(window, at);
    TheShotView().GameClock_Timer();
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    for (int settle = 0; settle < 5; ++settle)
        QCoreApplication::processEvents();
}

// The activity window the pupil sees at a point of the scene view window, or null.
ActivityWindow* ActivityAt(QPoint at)
{
    QWidget* widget = TheShotView().childAt(at);
    while (widget && !qobject_cast<ActivityWindow*>(widget))
        widget = widget->parentWidget();
    return qobject_cast<ActivityWindow*>(widget);
}

QPoint ActivityMiddle() { return ActivityWindow::PlaceOverScene() + QPoint(315, 160); }

// A point of the scene below the activity where no hot spot lies.
QPoint BareScene() { return InWindow(QPoint(400, 370)); }

// The scene picture comes to the top, as a window manager raises what is
// clicked; the activity is then behind it until it comes back by itself.
void SceneOnTop()
{
    TheShotView().DisplayView()->raise();
    QVERIFY(!ActivityAt(ActivityMiddle()));
}

// The window's focus widget is the one that its keys go to.
bool HasTheKeyboard(const QWidget& activity)
{
    const QWidget* focus = TheShotView().focusWidget();
    return focus && (focus == &activity || activity.isAncestorOf(focus));
}

// How often the scene view's S key opened the resource-folder dialog while alive.
struct SetupDialogCount {
    SetupDialogCount() { ShotView::SetSetupDialog([this] { ++shown; }); }
    ~SetupDialogCount() { ShotView::SetSetupDialog({}); }
    int shown = 0;
};

// Tab and Shift+Tab, each pressed more often than the activity has controls.
bool TabsStayIn(const QWidget& activity)
{
    for (const auto& [key, modifiers] : {std::pair(Qt::Key_Tab, Qt::NoModifier), std::pair(Qt::Key_Backtab, Qt::ShiftModifier)}) {
        for (int press = 0; press < 20; ++press) {
            QTest::keyClick(TheShotView().windowHandle(), key, modifiers);
            if (!HasTheKeyboard(activity))
                return false;
        }
    }
    return true;
}

void TypeSIntoTheWindow()
{
    QTest::keyClick(TheShotView().windowHandle(), 's');
    QTest::keyClick(TheShotView().windowHandle(), 'S', Qt::ShiftModifier);
}

} // namespace

class ComputerFrontTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_house = std::make_unique<PupilHouse>();
        gPlayMode = 1;
        gCurrSet->CurrShot = 0;
        for (const Spot& spot : kSpots) {
            gCurrShot->AddHotSpot(int16_t(spot.place.x()), int16_t(spot.place.y()), int16_t(spot.place.width()),
                                  int16_t(spot.place.height()));
            const auto hs = gCurrShot->HotSpot(gCurrShot->NumHotSpots() - 1);
            hs->sName = QString::fromLatin1(spot.name);
            hs->bQuiet = kFlagTrue;
            hs->SetNumScriptLines(1);
            hs->SetScriptLine(0, QString::fromLatin1(spot.line));
        }
        TheShotView().show();
        QVERIFY(QTest::qWaitForWindowExposed(&TheShotView()));
        m_host = std::make_unique<RaisingHost>();
    }

    void cleanup()
    {
        ComputerShutdown();
        m_host.reset();
        TheShotView().hide();
        m_house.reset();
    }

    void aClickOnTheSceneRunsTheHotSpotAndTheActivityComesBack_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("inFront");
        QTest::addColumn<int>("activity");
        QTest::newRow("summary, text line") << "howamidoing" << "say" << "clicked" << "Comp_HowAmIDoing" << 1;
        QTest::newRow("calculator, text line") << "cleanair" << "say" << "clicked" << "Comp_CleanAir" << 3;
        QTest::newRow("summary, another activity") << "howamidoing" << "calc" << "" << "Comp_CleanAir" << 3;
        QTest::newRow("summary, shutdown") << "howamidoing" << "off" << "" << "" << 0;
    }

    void aClickOnTheSceneRunsTheHotSpotAndTheActivityComesBack()
    {
        QFETCH(QString, opened);
        QFETCH(QString, clicked);
        QFETCH(QString, text);
        QFETCH(QString, inFront);
        QFETCH(int, activity);
        ComputerCommand(opened);
        QVERIFY(ActivityAt(ActivityMiddle()));
        TheShotView().SetText(QString());

        ClickWindowAt(CentreOf(qPrintable(clicked)));
        QCOMPARE(TheShotView().Text(), text);
        QCOMPARE(int(gComputerActivity), activity);
        ActivityWindow* front = ActivityAt(ActivityMiddle());
        QCOMPARE(front ? front->objectName() : QString(), inFront);
        QCOMPARE(Comp_HowAmIDoing::instance().isVisible(), inFront == u"Comp_HowAmIDoing");
    }

    // A click inside the activity stays there, even where the scene behind it
    // has a hot spot or where a hot spot is still lit from the last tick.
    void clicksInsideAnActivityNeverReachTheScene()
    {
        ComputerCommand(QStringLiteral("cleanair"));
        Comp_CleanAir& calculator = Comp_CleanAir::instance();
        QWindow* window = TheShotView().windowHandle();
        QTest::mouseMove(window, CentreOf("say"));
        TheShotView().GameClock_Timer();
        QVERIFY(TheShotView().nCurrHS >= 0);
        TheShotView().SetText(QString());

        const QPoint blankCorner = calculator.mapTo(&TheShotView(), QPoint(625, 315));
        const QPoint onTitle = calculator.mapTo(&TheShotView(), QPoint(315, 10));
        for (const QPoint at : {blankCorner, onTitle, CentreOf("under")}) {
            QTest::mousePress(window, Qt::LeftButton, {}, at);
            QTest::mouseRelease(window, Qt::LeftButton, {}, at);
            QCoreApplication::processEvents();
            QCOMPARE(TheShotView().Text(), QString());
        }
        QCOMPARE(int(gComputerActivity), 3);
        QVERIFY(ActivityAt(ActivityMiddle()) == &calculator);

        const bool before = calculator.Check1(0)->isChecked();
        const QPoint onBox = calculator.Check1(0)->mapTo(&TheShotView(), QPoint(8, 8));
        QTest::mouseClick(window, Qt::LeftButton, {}, onBox);
        QCOMPARE(calculator.Check1(0)->isChecked(), !before);
        QCOMPARE(TheShotView().Text(), QString());
    }

    // The scene view takes S for the resource-folder dialog; in an activity
    // the key belongs to the activity.
    void keysInsideAnActivityStayThere()
    {
        int setupShown = 0;
        ShotView::SetSetupDialog([&] { ++setupShown; });
        ComputerCommand(QStringLiteral("cleanair"));
        QCheckBox* box = Comp_CleanAir::instance().Check1(3);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_S);
        QTest::keyClick(box, Qt::Key_S, Qt::ShiftModifier);
        ShotView::SetSetupDialog({});
        QCOMPARE(setupShown, 0);
    }

    // The keyboard goes with the activity when it opens and when it comes back
    // in front after a click on the scene, and Tab keeps it there, so an S
    // typed then stays with the activity.
    void anActivityInFrontHasTheKeyboard_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::newRow("summary") << "howamidoing";
        QTest::newRow("calculator") << "cleanair";
        QTest::newRow("checkup") << "homecheckup";
    }
    void anActivityInFrontHasTheKeyboard()
    {
        QFETCH(QString, opened);
        SetupDialogCount setup;
        TheShotView().activateWindow();
        TheShotView().setFocus();
        ComputerCommand(opened);
        ActivityWindow* activity = ActivityAt(ActivityMiddle());
        QVERIFY(activity);
        QVERIFY(HasTheKeyboard(*activity));
        QVERIFY(TabsStayIn(*activity));
        TypeSIntoTheWindow();
        QCOMPARE(setup.shown, 0);

        ClickWindowAt(BareScene());
        QCOMPARE(ActivityAt(ActivityMiddle()), activity);
        QVERIFY(HasTheKeyboard(*activity));
        TypeSIntoTheWindow();
        QCOMPARE(setup.shown, 0);
    }

    // The calculator prints nothing: its print only brings it to the front.
    void theCalculatorsPrintBringsItToTheFront()
    {
        FakePrinter printer;
        ComputerCommand(QStringLiteral("cleanair"));
        SceneOnTop();
        TheShotView().setFocus();
        ComputerCommand(QStringLiteral("print"));
        QCOMPARE(ActivityAt(ActivityMiddle()), &Comp_CleanAir::instance());
        QVERIFY(HasTheKeyboard(Comp_CleanAir::instance()));
        QVERIFY(printer.texts.empty() && printer.images.empty());
    }

    // While the checkup's printout is being made its keep-in-front rule does
    // nothing at all; once the printout has ended, failed or not, it holds again.
    void theCheckupStaysBehindWhilePrintingAndKeepsInFrontAfterwards_data()
    {
        QTest::addColumn<bool>("printFails");
        QTest::newRow("printed") << false;
        QTest::newRow("printer fails") << true;
    }
    void theCheckupStaysBehindWhilePrintingAndKeepsInFrontAfterwards()
    {
        QFETCH(bool, printFails);
        Comp_HomeCheckup& checkup = Comp_HomeCheckup::instance();
        FakePrinter printer;
        bool inFrontWhilePrinting = true;
        printer.whilePrinting = [&] {
            SceneOnTop();
            ClickWindowAt(BareScene());
            inFrontWhilePrinting = ActivityAt(ActivityMiddle()) == &checkup;
            if (printFails)
                throw DatabaseError(QStringLiteral("paper jam"));
        };
        ComputerCommand(QStringLiteral("homecheckup"));
        ComputerCommand(QStringLiteral("print"));
        QCOMPARE(printer.texts.size(), size_t(1));
        QVERIFY(!inFrontWhilePrinting);
        QCOMPARE(m_house->prompts.shown.size(), size_t(printFails ? 1 : 0));

        SceneOnTop();
        ClickWindowAt(BareScene());
        QCOMPARE(ActivityAt(ActivityMiddle()), &checkup);
    }

    // The summary keeps no scroll position from one opening to the next.
    void theSummaryOpensAtItsFirstRow()
    {
        for (int n = 0; n < 40; ++n) {
            m_house->sql(QStringLiteral(R"(INSERT INTO "Containers" ("Name", "Friendly Name", "State 0 Verbage", "State 1 Verbage", "GridOrder")
                VALUES ('Extra%1', 'Extra %1', 'off', 'on', 100);
                INSERT INTO "UserContainers" ("User ID", "Container", "CurrentState") VALUES (%2, 'Extra%1', 0))").arg(n).arg(gUserID));
        }
        QTableWidget* grid = Comp_HowAmIDoing::instance().Grid1();
        ComputerCommand(QStringLiteral("howamidoing"));
        QCoreApplication::processEvents();
        QVERIFY(grid->verticalScrollBar()->maximum() > 0);
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        QVERIFY(grid->rowAt(0) > 0);
        ComputerCommand(QStringLiteral("shutdown"));

        ComputerCommand(QStringLiteral("howamidoing"));
        QCoreApplication::processEvents();
        QCOMPARE(grid->verticalScrollBar()->value(), 0);
        QCOMPARE(grid->rowAt(0), 0);
    }

    // Whichever way the pupil leaves the computer's shot, the computer shuts
    // down as the computer button does it: no activity stays over the next
    // shot, covering its hot spots and holding Exit. Showing the computer's
    // shot again leaves the activity open.
    void leavingTheComputersShotShutsTheComputerDown_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("road"); // an arrow, or the line of a hot spot of the computer's shot
        QTest::addColumn<bool>("leaves");
        QTest::newRow("summary, right arrow") << "howamidoing" << "right" << true;
        QTest::newRow("calculator, left arrow") << "cleanair" << "left" << true;
        QTest::newRow("checkup, a hot spot's goto shot") << "homecheckup" << "goto shot kitchen" << true;
        QTest::newRow("summary, the computer's shot again") << "howamidoing" << "goto shot computer" << false;
    }
    void leavingTheComputersShotShutsTheComputerDown()
    {
        QFETCH(QString, opened);
        QFETCH(QString, road);
        QFETCH(bool, leaves);
        const auto computer = gCurrSet->Shot(gCurrSet->AddShot(QStringLiteral("Computer")));
        computer->m_ShotToLeft = computer->m_ShotToRight = QStringLiteral("Kitchen");
        const QRect taskBar(200, 350, 40, 30); // below the activity
        const auto hs = computer->HotSpot(computer->AddHotSpot(int16_t(taskBar.x()), int16_t(taskBar.y()),
                                                               int16_t(taskBar.width()), int16_t(taskBar.height())));
        hs->bQuiet = kFlagTrue;
        hs->SetNumScriptLines(1);
        hs->SetScriptLine(0, road);
        gCurrSet->CurrShot = 1;
        gCurrShot = computer;
        ComputerCommand(opened);
        QVERIFY(ActivityAt(ActivityMiddle()));

        if (road == u"left" || road == u"right") {
            const ImagePair& arrow = road == u"left" ? TheShotView().btnLeft() : TheShotView().btnRight();
            QTest::mousePress(arrow.element[0], Qt::LeftButton);
            QTest::mouseRelease(arrow.element[1], Qt::LeftButton);
            for (int settle = 0; settle < 5; ++settle)
                QCoreApplication::processEvents();
        } else {
            ClickWindowAt(InWindow(taskBar.center()));
        }
        QCOMPARE(gCurrShot->sName(), leaves ? QStringLiteral("Kitchen") : QStringLiteral("Computer"));
        QCOMPARE(gComputerActivity != 0, !leaves);
        QCOMPARE(ActivityAt(ActivityMiddle()) != nullptr, !leaves);
        if (!leaves)
            return;
        // What lay under the activity takes the click now.
        ClickWindowAt(CentreOf("under"));
        QCOMPARE(TheShotView().Text(), QStringLiteral("underneath"));
        QVERIFY(ActivityAt(ActivityMiddle()) == nullptr);
    }

    void exitAndStereoRefuseWhileAnActivityIsOpen()
    {
        ComputerCommand(QStringLiteral("howamidoing"));
        for (const ImagePair* button : {&TheShotView().btnExit(), &TheShotView().btnStereo()}) {
            QTest::mousePress(button->element[0], Qt::LeftButton);
            QTest::mouseRelease(button->element[1], Qt::LeftButton);
        }
        QCOMPARE(m_house->prompts.texts(),
                 QStringList {QStringLiteral("You must exit the computer before you can exit the game...")});
        QVERIFY(gDB);
        QVERIFY(TheShotView().isVisible());
        QCOMPARE(int(gComputerActivity), 1);
        QVERIFY(Comp_HowAmIDoing::instance().isVisible());
    }

private:
    std::unique_ptr<PupilHouse> m_house;
    std::unique_ptr<RaisingHost> m_host;
};

QTEST_MAIN(ComputerFrontTest)
#include "ComputerFrontTest.moc"
