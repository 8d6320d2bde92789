// The authoring mode of the scene view and its three dialogs, over a set in
// memory: hot spots added, moved and resized through the window hook's
// messages and the hover tick, the dialogs driven through their own widgets,
// and the set saved and read back.
#include "engine/base/Globals.h"
#include "engine/model/SetFile.h"
#include "engine/model/cSet.h"
#include "engine/view/MessageHook.h"
#include "engine/view/ShotView.h"
#include "frontend/authoring/frmHotSpotPopup.h"
#include "frontend/authoring/frmSetPopup.h"
#include "frontend/authoring/frmShotPopup.h"
#include "support/TestSupport.h"
#include "unit/SceneTestKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

constexpr int16_t kLamp = 0;
constexpr int16_t kShelf = 1; // disabled
const QRect kLampRect(10, 10, 50, 50);
const QRect kShelfRect(300, 10, 30, 30);

// Whether `dialog` is still one of the three dialogs (a close box deletes it).
bool FormSlotHolds(QDialog* dialog)
{
    return dialog == FormSlot<frmHotSpotPopup>() || dialog == FormSlot<frmShotPopup>() || dialog == FormSlot<frmSetPopup>();
}

// Steps queued by one test case are dropped once the next case starts.
int gCase = 0;

// The dialog `name` once it shows (inside its modal loop), then `step` on it.
void WhenDialogShown(const QString& name, std::function<void(QDialog&)> step, int triesLeft = 400, int forCase = -1)
{
    if (forCase == -1)
        forCase = gCase;
    QTimer::singleShot(5, [name, step, triesLeft, forCase] {
        if (forCase != gCase)
            return;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == name && widget->isVisible()) {
                auto* dialog = static_cast<QDialog*>(widget);
                step(*dialog);
                // A step that failed half way leaves the dialog open: close
                // it, so that the case ends with its failure instead of hanging.
                if (FormSlotHolds(dialog) && dialog->isVisible())
                    dialog->close();
                return;
            }
        }
        if (triesLeft > 0)
            WhenDialogShown(name, step, triesLeft - 1, forCase);
    });
}

template <typename Widget>
Widget* Child(QWidget& dialog, const char* name)
{
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    Q_ASSERT_X(widget, "Child", name);
    return widget;
}

void Click(QWidget& dialog, const char* button) { QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton); }

// Whether a dialog named `name` showed between now and `act` returning;
// one that shows is closed with its close box.
bool DialogShows(const QString& name, const std::function<void()>& act)
{
    auto shown = std::make_shared<bool>(false);
    auto over = std::make_shared<bool>(false);
    // Polls until `act` has returned; a dialog can only show inside it.
    auto check = std::make_shared<std::function<void()>>();
    *check = [name, shown, over, weak = std::weak_ptr(check)] {
        const auto self = weak.lock();
        if (!self || *over)
            return;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == name && widget->isVisible()) {
                *shown = true;
                widget->close();
                return;
            }
        }
        QTimer::singleShot(5, *self);
    };
    QTimer::singleShot(5, *check);
    act();
    *over = true;
    return *shown;
}

QStringList ScriptLines(const cHotSpot& h)
{
    QStringList lines;
    for (int i = 0; i < h.NumScriptLines(); ++i)
        lines << h.Script(i);
    return lines;
}

} // namespace

class AuthoringTest : public QObject {
    Q_OBJECT

private:
    ShotView& view = scenekit::shotView();
    std::unique_ptr<FakePrompts> prompts;
    std::shared_ptr<cSet> set;
    std::shared_ptr<cShot> hall;
    std::shared_ptr<cShot> kitchen;
    QTemporaryDir folder;

    // The hook's report of a message at a point given in scene pixels.
    void hook(int32_t msg, QPoint scene)
    {
        int32_t result = 0;
        view.MsgBlaster1_Message(msg, 0, PackPosition(scene + view.DisplayView()->pos()), result);
    }
    // The pointer moved to `scene`, then a tick of the hover timer.
    void moveAndTick(QPoint scene)
    {
        hook(WindowMessage::kMouseMove, scene);
        view.GameClock_Timer();
    }
    QRect rectOf(int16_t n) const
    {
        const auto h = gCurrShot->HotSpot(n);
        return {h->nX, h->nY, h->nWidth, h->nHeight};
    }
    QRect highlightInScene(int16_t n) const
    {
        return view.Highlight(n)->geometry().translated(-view.DisplayView()->pos());
    }
    // The captions of the labels on show, in element order.
    QStringList shownLabels() const
    {
        QStringList captions;
        for (int16_t k = 0; k < view.HighlightCount(); ++k) {
            if (!view.Highlight(k)->isHidden())
                captions << view.Highlight(k)->text();
        }
        return captions;
    }
    void enterAuthoring()
    {
        view.nCurrHS = -1;
        view.modeDebug();
    }

private slots:
    void initTestCase() { QVERIFY(folder.isValid()); }

    void init()
    {
        ++gCase;
        ResetGlobals();
        prompts = std::make_unique<FakePrompts>();
        gDatabasePath = folder.path() + u'/';
        set = std::make_shared<cSet>();
        set->setSName(QStringLiteral("House"));
        hall = set->Shot(set->AddShot(QStringLiteral("Hall")));
        kitchen = set->Shot(set->AddShot(QStringLiteral("Kitchen")));
        for (const auto& [name, rect] : {std::pair{"Lamp", kLampRect}, std::pair{"Shelf", kShelfRect}}) {
            const auto h = hall->HotSpot(hall->AddHotSpot(int16_t(rect.x()), int16_t(rect.y()), int16_t(rect.width()),
                                                          int16_t(rect.height())));
            h->sName = QString::fromLatin1(name);
        }
        hall->HotSpot(kShelf)->bEnabled = kFlagFalse;
        gCurrSet = set;
        set->ShowShot(0);
        hook(WindowMessage::kLeftUp, {600, 380});
        hook(WindowMessage::kRightUp, {600, 380});
        gPlayMode = 1;
    }

    void cleanup()
    {
        view.EditOff();
        view.UnSetHighlights();
        ResetGlobals();
        prompts.reset();
    }

    // --- The mode -----------------------------------------------------------

    void enteringShowsALabelledRectangleOverEachHotSpotOnThePlainBackdrop()
    {
        enterAuthoring();
        QCOMPARE(gPlayMode, int16_t(0));
        QCOMPARE(view.nCurrHS, int16_t(0)); // -1 becomes hot spot 0
        QVERIFY(view.DisplayView()->isHidden());
        QVERIFY(!view.Backdrop()->isHidden());
        QCOMPARE(view.HighlightCount(), int16_t(2));
        QCOMPARE(highlightInScene(kLamp), kLampRect);
        QCOMPARE(highlightInScene(kShelf), kShelfRect);
        QCOMPARE(view.Highlight(kShelf)->text(), QStringLiteral("Shelf"));
        QVERIFY(!view.Highlight(kLamp)->isHidden());
        // Each label is filled with the window colour, the first one too.
        for (int16_t k : {kLamp, kShelf}) {
            const QImage shown = view.Highlight(k)->grab().toImage();
            QCOMPARE(shown.pixelColor(1, shown.height() - 2), QApplication::palette().color(QPalette::Base));
        }

        view.EditOff();
        QCOMPARE(gPlayMode, int16_t(1));
        QCOMPARE(view.HighlightCount(), int16_t(1));
        QVERIFY(view.Highlight(0)->isHidden());
        QVERIFY(!view.DisplayView()->isHidden());
        QVERIFY(view.Backdrop()->isHidden());
    }

    // However a shot comes on screen, the labels stand for its hot spots: a
    // shot reached by "goto shot" or the computer button, and the set of a
    // next game started while the mode stays authoring.
    void theLabelsFollowTheShotOnScreen()
    {
        enterAuthoring();
        QCOMPARE(shownLabels(), QStringList({"Lamp", "Shelf"}));
        set->ShowShot(1);
        QCOMPARE(shownLabels(), QStringList());
        kitchen->HotSpot(kitchen->AddHotSpot(100, 100, 40, 40))->sName = QStringLiteral("Sink");
        set->ShowShot(0);
        QCOMPARE(shownLabels(), QStringList({"Lamp", "Shelf"}));
        set->ShowShot(1);
        QCOMPARE(shownLabels(), QStringList({"Sink"}));
        QCOMPARE(highlightInScene(0), QRect(100, 100, 40, 40));

        // The game ends with the set released; the next one loads its own, as
        // a set load does in authoring mode (no shot to leave, then the shot
        // shown, then the mode entered again).
        set->ShowShot(0);
        gCurrSet.reset();
        set.reset();
        auto next = std::make_shared<cSet>();
        const auto porch = next->Shot(next->AddShot(QStringLiteral("Porch")));
        porch->HotSpot(porch->AddHotSpot(50, 60, 30, 30))->sName = QStringLiteral("Only");
        gCurrSet = next;
        view.EditOff();
        next->ShowShot(0);
        view.modeDebug();
        QCOMPARE(shownLabels(), QStringList({"Only"}));
        QCOMPARE(view.HighlightCount(), int16_t(1));
        QCOMPARE(highlightInScene(0), QRect(50, 60, 30, 30));
    }

    // --- Gestures -----------------------------------------------------------

    void aRightPressOnEmptySpaceCreatesAHotSpotAndASlowDragResizesIt()
    {
        set->ShowShot(1); // the kitchen has no hot spots
        enterAuthoring();
        hook(WindowMessage::kMouseMove, {100, 80});
        hook(WindowMessage::kRightDown, {100, 80});
        QCOMPARE(kitchen->NumHotSpots(), int16_t(1));
        QCOMPARE(view.nCurrHS, int16_t(0));
        QCOMPARE(kitchen->HotSpot(0)->sName, QStringLiteral("HotSpot1"));
        QCOMPARE(rectOf(0), QRect(98, 78, 20, 20));
        QCOMPARE(highlightInScene(0), QRect(98, 78, 20, 20));
        QCOMPARE(view.Highlight(0)->text(), QStringLiteral("HotSpot1"));

        for (const QPoint step : {QPoint(104, 83), QPoint(110, 86), QPoint(107, 84)})
            moveAndTick(step);
        QCOMPARE(rectOf(0), QRect(98, 78, 27, 24));
        QCOMPARE(highlightInScene(0), rectOf(0));
        hook(WindowMessage::kRightUp, {107, 84});
        moveAndTick({109, 85});
        QCOMPARE(rectOf(0), QRect(98, 78, 27, 24));
    }

    void aRightPressOnAHotSpotResizesItAndAddsNothing()
    {
        enterAuthoring();
        moveAndTick({30, 30});
        hook(WindowMessage::kRightDown, {30, 30});
        moveAndTick({40, 35});
        QCOMPARE(hall->NumHotSpots(), int16_t(2));
        QCOMPARE(rectOf(kLamp), QRect(10, 10, 60, 55));
    }

    void theTwentiethHotSpotIsRefused()
    {
        for (int i = 2; i < 19; ++i)
            hall->AddHotSpot(int16_t(10 * i), 300, 5, 5);
        enterAuthoring();
        hook(WindowMessage::kRightDown, {500, 200});
        QCOMPARE(hall->NumHotSpots(), int16_t(19));
        QCOMPARE(view.HighlightCount(), int16_t(19));
        QCOMPARE(prompts->shown.size(), size_t(1));
        QCOMPARE(prompts->shown[0].text, QStringLiteral("Maximum number of hotspots reached."));
        QCOMPARE(prompts->shown[0].title, QStringLiteral("Whoa there little fella!"));
    }

    // The drag table: which buttons are held while the pointer goes from the
    // lamp's (30, 30) by (+4, +3) and then by (+2, -1), one tick each.
    void dragsMoveAndResizeTheCurrentHotSpot_data()
    {
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("rightReleasedBetween");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("left drag moves") << true << false << false << QRect(16, 12, 50, 50);
        QTest::newRow("right drag resizes") << false << true << false << QRect(10, 10, 56, 52);
        QTest::newRow("both move and resize") << true << true << false << QRect(16, 12, 56, 52);
        QTest::newRow("right released while left held keeps resizing")
            << true << true << true << QRect(16, 12, 56, 52);
        QTest::newRow("no button changes nothing") << false << false << false << kLampRect;
    }
    void dragsMoveAndResizeTheCurrentHotSpot()
    {
        QFETCH(bool, left);
        QFETCH(bool, right);
        QFETCH(bool, rightReleasedBetween);
        QFETCH(QRect, expected);
        enterAuthoring();
        moveAndTick({30, 30});
        QCOMPARE(view.nCurrHS, kLamp);
        if (left)
            hook(WindowMessage::kLeftDown, {30, 30});
        if (right)
            hook(WindowMessage::kRightDown, {30, 30});
        moveAndTick({34, 33});
        if (rightReleasedBetween)
            hook(WindowMessage::kRightUp, {34, 33});
        moveAndTick({36, 32});
        QCOMPARE(rectOf(kLamp), expected);
        QCOMPARE(highlightInScene(kLamp), expected);
        QVERIFY(prompts->shown.empty());
        if (rightReleasedBetween) {
            // Up with the left button first, then the right release counts.
            hook(WindowMessage::kLeftUp, {36, 32});
            hook(WindowMessage::kRightUp, {36, 32});
            moveAndTick({38, 34});
            QCOMPARE(rectOf(kLamp), expected);
        }
    }

    // A drag that reaches a hot spot from empty space applies the whole
    // movement since the anchor at once, but no side gets shorter than 2
    // pixels: the hot spot keeps a point inside it that lights it and opens
    // its dialog.
    void aDragThatEntersAHotSpotAppliesTheMovementSinceTheAnchorDownToTwoPixels()
    {
        enterAuthoring();
        moveAndTick({200, 200});
        QCOMPARE(view.nCurrHS, int16_t(-1));
        hook(WindowMessage::kRightDown, {200, 200}); // creates HotSpot3 at (198, 198)
        QCOMPARE(hall->NumHotSpots(), int16_t(3));
        moveAndTick({150, 150}); // out of the new rectangle: the drag rests
        moveAndTick({30, 30}); // into the lamp
        QCOMPARE(rectOf(kLamp), QRect(10, 10, 2, 2));
        QCOMPARE(highlightInScene(kLamp), QRect(10, 10, 2, 2));
        moveAndTick({11, 11});
        QCOMPARE(rectOf(kLamp), QRect(10, 10, 2, 2));
        hook(WindowMessage::kRightUp, {11, 11});

        moveAndTick({200, 300});
        moveAndTick({11, 11});
        QCOMPARE(view.nCurrHS, kLamp);
        QVERIFY(DialogShows(QStringLiteral("frmHotSpotPopup"), [&] { hook(WindowMessage::kLeftDoubleClick, {11, 11}); }));
        QCOMPARE(view.nCurrHS, kLamp);
    }

    // Each side on its own: one may grow while the other stops at 2.
    void aResizeStopsOnlyTheShrinkingSideAtTwoPixels()
    {
        enterAuthoring();
        moveAndTick({0, 200});
        hook(WindowMessage::kRightDown, {0, 200}); // creates HotSpot3, the anchor
        moveAndTick({5, 250}); // out of it: the drag rests
        moveAndTick({30, 30}); // into the lamp: +30 across, -170 down
        QCOMPARE(rectOf(kLamp), QRect(10, 10, 80, 2));
        QCOMPARE(highlightInScene(kLamp), QRect(10, 10, 80, 2));
    }

    void doubleClicksOpenTheDialogOnlyOverAHotSpot()
    {
        enterAuthoring();
        moveAndTick({200, 300});
        QVERIFY(!DialogShows(QStringLiteral("frmHotSpotPopup"), [&] { hook(WindowMessage::kLeftDoubleClick, {200, 300}); }));
        QCOMPARE(view.nCurrHS, int16_t(-1));
        // The pointer is where it double-clicks: the hover timer, which runs
        // while the dialog is open, must find it there.
        const QPoint onShelf = kShelfRect.center();
        moveAndTick(onShelf);
        QVERIFY(DialogShows(QStringLiteral("frmHotSpotPopup"), [&] { hook(WindowMessage::kLeftDoubleClick, onShelf); }));
        QCOMPARE(view.nCurrHS, kShelf);
    }

    // --- The hot-spot dialog ------------------------------------------------

    void theHotSpotDialogWritesWhatWasTypedAndOkIsTheDefault()
    {
        const auto lamp = hall->HotSpot(kLamp);
        lamp->SetNumScriptLines(3);
        for (int i = 0; i < 3; ++i)
            lamp->SetScriptLine(i, QStringLiteral("showdialogstring line%1").arg(i));
        lamp->sRolloverEvent = QStringLiteral("showdialogstring over lamp");
        lamp->nIcon = 2;
        enterAuthoring();
        moveAndTick({500, 300});
        moveAndTick(kLampRect.center());
        QCOMPARE(view.DisplayView()->cursor().shape(), Qt::CrossCursor); // lit with its own pointer

        QString scriptShown;
        WhenDialogShown(QStringLiteral("frmHotSpotPopup"), [&](QDialog& dialog) {
            scriptShown = Child<QPlainTextEdit>(dialog, "txtScript")->toPlainText();
            QCOMPARE(Child<QLineEdit>(dialog, "txtName")->text(), QStringLiteral("Lamp"));
            QCOMPARE(Child<QLineEdit>(dialog, "txtIcon")->text(), QStringLiteral("2"));
            QVERIFY(Child<QCheckBox>(dialog, "chkEnabled")->isChecked());
            QVERIFY(!Child<QCheckBox>(dialog, "ChkQuiet")->isChecked());
            auto* name = Child<QLineEdit>(dialog, "txtName");
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Big Lamp")); // the blank is refused at once
            QCOMPARE(name->text(), QStringLiteral("BigLamp"));
            auto* icon = Child<QLineEdit>(dialog, "txtIcon");
            icon->setText(QStringLiteral("3.5"));
            Child<QCheckBox>(dialog, "ChkQuiet")->setChecked(true);
            Child<QCheckBox>(dialog, "chkEnabled")->setChecked(false);
            auto* script = Child<QPlainTextEdit>(dialog, "txtScript");
            script->moveCursor(QTextCursor::End);
            QTest::keyClicks(script, QStringLiteral("goto shot kitchen"));
            QTest::keyClick(script, Qt::Key_Return, Qt::ControlModifier); // a line break
            QTest::keyClicks(script, QStringLiteral("togglecontainer tv"));
            QVERIFY(dialog.isVisible());
            QTest::keyClick(script, Qt::Key_Return); // presses OK
        });
        hook(WindowMessage::kLeftDoubleClick, kLampRect.center());

        QCOMPARE(scriptShown, QStringLiteral("showdialogstring line0\nshowdialogstring line1\nshowdialogstring line2\n"));
        QCOMPARE(lamp->sName, QStringLiteral("BigLamp"));
        QCOMPARE(view.Highlight(kLamp)->text(), QStringLiteral("BigLamp"));
        QCOMPARE(lamp->nIcon, int16_t(4));
        QCOMPARE(lamp->bQuiet, kFlagTrue);
        QCOMPARE(lamp->bEnabled, kFlagFalse);
        QCOMPARE(ScriptLines(*lamp),
                 (QStringList{"showdialogstring line0", "showdialogstring line1", "showdialogstring line2",
                              "goto shot kitchen", "togglecontainer tv"}));
        QCOMPARE(lamp->sRolloverEvent, QStringLiteral("showdialogstring over lamp"));
        // It went dark before it was disabled: the game's pointer is back.
        QCOMPARE(view.DisplayView()->cursor().shape(), Qt::BitmapCursor);
    }

    // A dark teal window; check boxes light teal like the text boxes.
    void theHotSpotDialogLook()
    {
        enterAuthoring();
        moveAndTick(kLampRect.center());
        QString caption;
        QList<QColor> colours;
        WhenDialogShown(QStringLiteral("frmHotSpotPopup"), [&](QDialog& dialog) {
            caption = dialog.windowTitle();
            const auto corner = [](QWidget* widget) { return widget->grab().toImage().pixelColor(1, 1); };
            colours << corner(&dialog) << corner(Child<QCheckBox>(dialog, "chkEnabled"));
            dialog.close();
        });
        hook(WindowMessage::kLeftDoubleClick, kLampRect.center());
        QCOMPARE(caption, QStringLiteral("HotSpot"));
        QCOMPARE(colours, (QList<QColor>{QColor(0, 64, 64), QColor(0, 192, 192)}));
    }

    void theScriptBoxOpenedAndClosedUnchangedKeepsTheLines_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("three lines") << QStringList{"a", "b", "c"};
        QTest::newRow("an empty line inside") << QStringList{"a", "", "c"};
        QTest::newRow("no lines") << QStringList{};
    }
    void theScriptBoxOpenedAndClosedUnchangedKeepsTheLines()
    {
        QFETCH(QStringList, lines);
        const auto lamp = hall->HotSpot(kLamp);
        lamp->SetNumScriptLines(int(lines.size()));
        for (int i = 0; i < lines.size(); ++i)
            lamp->SetScriptLine(i, lines[i]);
        enterAuthoring();
        moveAndTick(kLampRect.center());
        WhenDialogShown(QStringLiteral("frmHotSpotPopup"), [](QDialog& dialog) { Click(dialog, "btnOK"); });
        hook(WindowMessage::kLeftDoubleClick, kLampRect.center());
        QCOMPARE(ScriptLines(*lamp), lines);
    }

    void emptyingTheScriptBoxLeavesNoLines()
    {
        const auto lamp = hall->HotSpot(kLamp);
        lamp->SetNumScriptLines(2);
        enterAuthoring();
        moveAndTick(kLampRect.center());
        WhenDialogShown(QStringLiteral("frmHotSpotPopup"), [](QDialog& dialog) {
            Child<QPlainTextEdit>(dialog, "txtScript")->clear();
            Click(dialog, "btnOK");
        });
        hook(WindowMessage::kLeftDoubleClick, kLampRect.center());
        QCOMPARE(lamp->NumScriptLines(), int16_t(0));
    }

    // A script longer than a hot spot can hold is refused with a message, and
    // nothing else of the dialog is applied either.
    void aScriptTooLongForAHotSpotAppliesNothingOfTheDialog()
    {
        const auto lamp = hall->HotSpot(kLamp);
        lamp->SetNumScriptLines(1);
        lamp->SetScriptLine(0, QStringLiteral("showdialogstring kept"));
        lamp->nIcon = 2;
        enterAuthoring();
        moveAndTick(kLampRect.center());
        WhenDialogShown(QStringLiteral("frmHotSpotPopup"), [](QDialog& dialog) {
            Child<QLineEdit>(dialog, "txtName")->setText(QStringLiteral("Renamed"));
            Child<QLineEdit>(dialog, "txtIcon")->setText(QStringLiteral("7"));
            Child<QCheckBox>(dialog, "ChkQuiet")->setChecked(true);
            Child<QCheckBox>(dialog, "chkEnabled")->setChecked(false);
            Child<QPlainTextEdit>(dialog, "txtScript")->setPlainText(QStringLiteral("x\n").repeated(32768));
            Child<QPlainTextEdit>(dialog, "txtRollover")->setPlainText(QStringLiteral("showdialogstring new"));
            Click(dialog, "btnOK");
        });
        hook(WindowMessage::kLeftDoubleClick, kLampRect.center());
        QCOMPARE(prompts->texts().size(), qsizetype(1));
        QVERIFY2(prompts->texts()[0].contains(QStringLiteral("32768")), qPrintable(prompts->texts()[0]));
        QCOMPARE(lamp->sName, QStringLiteral("Lamp"));
        QCOMPARE(view.Highlight(kLamp)->text(), QStringLiteral("Lamp"));
        QCOMPARE(lamp->nIcon, int16_t(2));
        QCOMPARE(lamp->bQuiet, kFlagFalse);
        QCOMPARE(lamp->bEnabled, kFlagTrue);
        QCOMPARE(ScriptLines(*lamp), QStringList{"showdialogstring kept"});
        QCOMPARE(lamp->sRolloverEvent, QString());
    }

    void delRemovesTheHotSpotAndRebuildsTheHighlights()
    {
        hall->AddHotSpot(400, 200, 20, 20);
        hall->HotSpot(2)->sName = QStringLiteral("Last");
        enterAuthoring();
        moveAndTick(kLampRect.center());
        WhenDialogShown(QStringLiteral("frmHotSpotPopup"), [](QDialog& dialog) { Click(dialog, "btnDel"); });
        hook(WindowMessage::kLeftDoubleClick, kLampRect.center());
        QCOMPARE(hall->NumHotSpots(), int16_t(2));
        QCOMPARE(hall->HotSpot(0)->sName, QStringLiteral("Last")); // the last took the freed number
        QCOMPARE(view.nCurrHS, int16_t(-1));
        QCOMPARE(view.HighlightCount(), int16_t(2));
        QCOMPARE(view.Highlight(0)->text(), QStringLiteral("Last"));
        QCOMPARE(highlightInScene(0), QRect(400, 200, 20, 20));

        // A new hot spot is named by its number, even when a name repeats.
        hook(WindowMessage::kRightDown, {500, 300});
        QCOMPARE(hall->HotSpot(2)->sName, QStringLiteral("HotSpot3"));
        QCOMPARE(view.HighlightCount(), int16_t(3));
    }

    // The close box writes nothing and discards the dialog: the next one
    // starts with no accepted name, so a stored name with a blank shows empty.
    void theCloseBoxWritesNothingAndTheNextDialogStartsAfresh()
    {
        const auto lamp = hall->HotSpot(kLamp);
        enterAuthoring();
        moveAndTick(kLampRect.center());
        WhenDialogShown(QStringLiteral("frmHotSpotPopup"), [](QDialog& dialog) {
            Child<QLineEdit>(dialog, "txtName")->setText(QStringLiteral("Changed"));
            Child<QLineEdit>(dialog, "txtIcon")->setText(QStringLiteral("12abc"));
            dialog.close();
        });
        hook(WindowMessage::kLeftDoubleClick, kLampRect.center());
        QCOMPARE(lamp->sName, QStringLiteral("Lamp"));
        QCOMPARE(lamp->nIcon, int16_t(5));
        QCOMPARE(FormSlot<frmHotSpotPopup>(), nullptr);

        lamp->sName = QStringLiteral("Old Lamp");
        QString nameShown = QStringLiteral("not shown");
        WhenDialogShown(QStringLiteral("frmHotSpotPopup"), [&](QDialog& dialog) {
            nameShown = Child<QLineEdit>(dialog, "txtName")->text();
            Child<QLineEdit>(dialog, "txtIcon")->setText(QStringLiteral("12abc"));
            Click(dialog, "btnOK");
        });
        hook(WindowMessage::kLeftDoubleClick, kLampRect.center());
        QCOMPARE(nameShown, QString());
        QCOMPARE(lamp->sName, QString());
        QCOMPARE(lamp->nIcon, int16_t(12));
    }

    // --- The shot and set dialogs and their buttons ------------------------

    void theShotDialogWritesNameNeighboursAndFlag()
    {
        WhenDialogShown(QStringLiteral("frmShotPopup"), [](QDialog& dialog) {
            QCOMPARE(Child<QLineEdit>(dialog, "sName")->text(), QStringLiteral("Hall"));
            QTest::keyClicks(Child<QLineEdit>(dialog, "sName"), QStringLiteral(" way"));
            Child<QLineEdit>(dialog, "ShotToLeft")->setText(QStringLiteral("Back Yard"));
            Child<QLineEdit>(dialog, "ShotToRight")->setText(QStringLiteral("Kitchen"));
            Child<QCheckBox>(dialog, "chkGoElapsedTime")->setChecked(true);
            QTest::keyClick(Child<QLineEdit>(dialog, "ShotToRight"), Qt::Key_Return);
        });
        view.btnShotEdit_Click();
        QCOMPARE(hall->sName(), QStringLiteral("Hallway"));
        QCOMPARE(hall->m_ShotToLeft, QStringLiteral("Back Yard")); // blanks are allowed there
        QCOMPARE(hall->m_ShotToRight, QStringLiteral("Kitchen"));
        QCOMPARE(hall->m_bGoElapsedTime, kFlagTrue);
    }

    void theSetButtonRunsTheDialogInPlayModeAndReturnsToAuthoring()
    {
        enterAuthoring();
        int16_t modeInDialog = -2;
        int16_t highlightsInDialog = -2;
        WhenDialogShown(QStringLiteral("frmSetPopup"), [&](QDialog& dialog) {
            modeInDialog = gPlayMode;
            highlightsInDialog = view.HighlightCount();
            auto* shots = Child<QListWidget>(dialog, "Shots");
            QCOMPARE(shots->count(), 2);
            QCOMPARE(shots->currentRow(), 0);
            const QPoint entry = shots->viewport()->mapTo(&dialog, shots->visualItemRect(shots->item(1)).center());
            QTest::mouseDClick(dialog.windowHandle(), Qt::LeftButton, {}, entry);
        });
        view.btnSetForm_Click();
        QCOMPARE(modeInDialog, int16_t(1));
        QCOMPARE(highlightsInDialog, int16_t(1));
        QCOMPARE(gCurrShot, kitchen); // the double-clicked entry is shown
        QCOMPARE(gPlayMode, int16_t(0));
        QVERIFY(view.DisplayView()->isHidden());
    }

    void addWithACancelledInputBoxAddsAShotWithNoName()
    {
        prompts->cancelInput();
        WhenDialogShown(QStringLiteral("frmSetPopup"), [](QDialog& dialog) { Click(dialog, "btnAdd"); });
        view.btnSetForm_Click();
        QCOMPARE(prompts->inputPrompts, QStringList{"Enter name for new shot"});
        QCOMPARE(set->nNumShots(), int16_t(3));
        QCOMPARE(set->Shot(2)->sName(), QString());
        QCOMPARE(gCurrShot, set->Shot(2));
    }

    void deletingTheOnlyShotEmptiesTheListAndDisablesDel()
    {
        set->DeleteShot(1);
        bool delEnabled = true;
        int entries = -1;
        WhenDialogShown(QStringLiteral("frmSetPopup"), [&](QDialog& dialog) {
            Click(dialog, "btnDel");
            delEnabled = Child<QPushButton>(dialog, "btnDel")->isEnabled();
            entries = Child<QListWidget>(dialog, "Shots")->count();
            QVERIFY(dialog.isVisible());
            Click(dialog, "btnOK");
        });
        view.btnSetForm_Click();
        QCOMPARE(entries, 0);
        QVERIFY(!delEnabled);
        QCOMPARE(set->nNumShots(), int16_t(0));
        QCOMPARE(gCurrShot, nullptr);
    }

    void withNoSetTheDialogMakesNewSetAndOkShowsNothing()
    {
        ResetGlobals();
        QString nameShown;
        WhenDialogShown(QStringLiteral("frmSetPopup"), [&](QDialog& dialog) {
            nameShown = Child<QLineEdit>(dialog, "sName")->text();
            QVERIFY(!Child<QPushButton>(dialog, "btnDel")->isEnabled());
            Click(dialog, "btnOK");
        });
        view.btnSetForm_Click();
        QCOMPARE(nameShown, QStringLiteral("NewSet"));
        QVERIFY(gCurrSet);
        QCOMPARE(gCurrSet->sName(), QStringLiteral("NewSet"));
        QCOMPARE(gCurrShot, nullptr);
        QVERIFY(prompts->shown.empty());
    }

    // What the dialogs stored is what the saved file gives back, its text
    // fields cut to 64 characters and trimmed.
    void savedEditsComeBackFromTheFile()
    {
        const QString longLine = QStringLiteral("showdialogstring ") + QString(60, u'x');
        enterAuthoring();
        moveAndTick(kLampRect.center());
        WhenDialogShown(QStringLiteral("frmHotSpotPopup"), [&](QDialog& dialog) {
            Child<QLineEdit>(dialog, "txtName")->setText(QStringLiteral("Lamp2"));
            Child<QPlainTextEdit>(dialog, "txtScript")->setPlainText(longLine + QStringLiteral("\r\n  togglecontainer lamp  \rend"));
            Child<QPlainTextEdit>(dialog, "txtRollover")->setPlainText(QStringLiteral("showdialogstring lamp"));
            Click(dialog, "btnOK");
        });
        hook(WindowMessage::kLeftDoubleClick, kLampRect.center());
        WhenDialogShown(QStringLiteral("frmSetPopup"), [](QDialog& dialog) {
            Child<QLineEdit>(dialog, "sName")->setText(QStringLiteral("Saved"));
            Click(dialog, "btnOK");
        });
        view.btnSetForm_Click();
        view.Save_Click();
        QVERIFY(prompts->shown.empty());

        QFile file(folder.filePath(QStringLiteral("Saved.set")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto loaded = ParseSetFile(file.readAll(), QStringLiteral("Saved.set"));
        QCOMPARE(loaded->sName(), QStringLiteral("Saved"));
        const auto lamp = loaded->Shot(0)->HotSpot(kLamp);
        QCOMPARE(lamp->sName, QStringLiteral("Lamp2"));
        QCOMPARE(ScriptLines(*lamp), (QStringList{longLine.left(64), "togglecontainer lamp", "end"}));
        QCOMPARE(lamp->sRolloverEvent, QStringLiteral("showdialogstring lamp"));
        QCOMPARE(loaded->Shot(0)->HotSpot(kShelf)->bEnabled, kFlagFalse);
    }
};

QTEST_MAIN(AuthoringTest)
#include "AuthoringTest.moc"
