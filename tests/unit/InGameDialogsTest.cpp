// The information box, the object chooser and the object help, opened by
// script lines and answered by the test while they wait modally.
#include "engine/base/CdPrompt.h"
#include "engine/script/Script.h"
#include "engine/view/PictureControl.h"
#include "engine/view/ShotView.h"
#include "frontend/choosers/ObjectHelp.h"
#include "frontend/choosers/SelectObject.h"
#include "frontend/infobox/InfoBox.h"

#include "engine/script/ContainerRows.h"
#include "support/DatabaseLock.h"
#include "unit/PupilHouse.h"

#include <QFile>
#include <QLabel>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `whileOpen` inside the modal loop of the next dialog, then presses its
// OK button (when the steps have not closed it already).
template <typename Dialog>
void answer(Dialog& dialog, std::function<void(Dialog&)> whileOpen)
{
    // A zero-delay timer fires only when control reaches an event loop, here the modal loop of the
    // dialog that the next script line opens. Because the dialog is the context object, the call
    // is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&dialog, whileOpen] {
        whileOpen(dialog);
        if (dialog.isVisible())
            dialog.btnOK()->click();
    });
}

class InGameDialogsTest : public ::testing::Test {
protected:
    // The chooser is one shared instance, so state left by one opening could show in the next; the
    // last test checks that a failed opening shows none of it.
    SelectObject& chooser() { return SelectObject::instance(); }
    // Opens the chooser for `container` and runs `whileOpen` before OK.
    void choose(const QString& container, std::function<void(SelectObject&)> whileOpen)
    {
        // The answer must be queued before the script line, because showcontainer blocks in the
        // chooser's modal loop until OK is pressed.
        answer<SelectObject>(chooser(), std::move(whileOpen));
        RunScriptLine(QStringLiteral("showcontainer ") + container);
    }
    QString shown() { return chooser().ObjectName()->text(); }

    PupilHouse house;
};

// --- Information box ------------------------------------------------------

TEST_F(InGameDialogsTest, TheInfoBoxShowsTheRowNamedWithoutRegardToCaseOrSaysNotFound)
{
    // The row name matches in any letter case. A missing row shows its own name as title and a
    // not-found text. Each opening pauses the clock while the box is up, restarts it afterwards
    // and asks the house for one repaint.
    struct Case {
        const char* line;
        const char* title;
        const char* text;
    } cases[] = {
        {"showinfobox demoversion", "Demo", "Only in the full version."},
        {"showinfobox DEMOVERSION", "Demo", "Only in the full version."},
        {"showinfobox nothing", "nothing", "< NOT FOUND >"},
    };
    for (const Case& c : cases) {
        house.refreshes.clear();
        QString title, body;
        bool pausedWhileOpen = false;
        answer<InfoBox>(InfoBox::instance(), [&](InfoBox& box) {
            title = box.Title()->text();
            body = box.Content()->toPlainText();
            pausedWhileOpen = gClockPaused;
        });
        RunScriptLine(QString::fromLatin1(c.line));
        EXPECT_EQ(title, QString::fromLatin1(c.title)) << c.line;
        EXPECT_EQ(body, QString::fromLatin1(c.text)) << c.line;
        EXPECT_TRUE(pausedWhileOpen) << c.line;
        EXPECT_FALSE(gClockPaused) << c.line;
        EXPECT_FALSE(InfoBox::instance().isVisible()) << c.line;
        EXPECT_EQ(house.refreshed(), "repaint") << c.line;
    }
    EXPECT_TRUE(house.prompts.shown.empty());
}

// The body follows the table between openings while the instance stays the same, so the box reads
// its row at every opening.
TEST_F(InGameDialogsTest, EveryOpeningOfTheInfoBoxReadsTheRowAgain)
{
    InfoBox* first = &InfoBox::instance();
    QStringList bodies;
    for (const char* text : {"First words.", "Second words."}) {
        house.sql(QStringLiteral("UPDATE InfoBoxes SET Text = '%1' WHERE Name = 'DemoVersion'").arg(QLatin1String(text)));
        answer<InfoBox>(InfoBox::instance(), [&](InfoBox& box) { bodies << box.Content()->toPlainText(); });
        ShowInfoBox(QStringLiteral("demoversion"));
    }
    EXPECT_EQ(bodies, QStringList({"First words.", "Second words."}));
    EXPECT_EQ(&InfoBox::instance(), first);
}

// Neither Esc nor close hides the box or restarts the clock. answer then finds the box still
// visible and presses OK, and after that the clock runs again.
TEST_F(InGameDialogsTest, OnlyOkClosesTheInfoBox)
{
    bool stillOpen = false;
    answer<InfoBox>(InfoBox::instance(), [&](InfoBox& box) {
        box.reject(); // Esc
        box.close();
        stillOpen = box.isVisible() && gClockPaused;
    });
    ShowInfoBox(QStringLiteral("demoversion"));
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(gClockPaused);
}

// --- Look and placing -----------------------------------------------------

TEST_F(InGameDialogsTest, TheDialogsSitOverTheSceneWithTheirButtonsAndTips)
{
    // Positions are measured from a point 4 left of and 48 above the display view's top-left. The
    // info box and chooser sit at 160,123 from it and the help at 120,83; all three are 320 by 240
    // with no frame.
    const QPoint frame = TheShotView().DisplayView()->mapToGlobal(QPoint(0, 0)) - QPoint(4, 48);
    struct Case {
        QDialog* dialog;
        QPoint onFrame;
    } cases[] = {{&InfoBox::instance(), {160, 123}}, {&chooser(), {160, 123}}, {&ObjectHelp::instance(), {120, 83}}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.dialog->pos() - frame, c.onFrame) << c.dialog->objectName().toStdString();
        EXPECT_EQ(c.dialog->size(), QSize(320, 240));
        EXPECT_TRUE(c.dialog->windowFlags() & Qt::FramelessWindowHint);
    }
    struct Button {
        QPushButton* button;
        QRect place;
        const char* tip;
    } buttons[] = {
        {chooser().btnLeft(), {9, 158, 64, 48}, "Previous Object"},
        {chooser().btnRight(), {73, 158, 64, 48}, "Next Object"},
        {chooser().btnInformation(), {140, 169, 115, 31}, "Show Object Information"},
        {chooser().btnSavings(), {140, 202, 115, 31}, "Show Savings Calculation"},
        {chooser().btnHelp(), {43, 204, 57, 29}, "Show Help Screen"},
        {chooser().btnOK(), {259, 168, 53, 64}, "Select this object"},
        {ObjectHelp::instance().btnOK(), {259, 168, 53, 64}, "Close Help Screen"},
        {InfoBox::instance().btnOK(), {259, 168, 53, 64}, "Close Info Box"},
    };
    // Each button's geometry is in its own dialog's coordinates and is checked together with its
    // tooltip.
    for (const Button& b : buttons) {
        EXPECT_EQ(b.button->geometry(), b.place) << b.tip;
        EXPECT_EQ(b.button->toolTip(), QString::fromLatin1(b.tip));
    }
    // OK is the default button in all three dialogs, so Enter presses it.
    EXPECT_TRUE(chooser().btnOK()->isDefault());
    EXPECT_TRUE(InfoBox::instance().btnOK()->isDefault());
    EXPECT_TRUE(ObjectHelp::instance().btnOK()->isDefault());
}

TEST_F(InGameDialogsTest, ADialogTakesTheColoursOfA256ColourScene)
{
    // The scene is 8-bit with three colours, and every sampled pixel of the drawn background,
    // every 13th column of every 17th row, must be one of them. The OR sets full alpha, so the
    // pixel compares equal to the opaque qRgb entries.
    QImage scene(8, 8, QImage::Format_Indexed8);
    scene.setColorTable({qRgb(200, 0, 0), qRgb(0, 0, 120), qRgb(250, 250, 250)});
    scene.fill(0);
    InfoBox& box = InfoBox::instance();
    box.SetPaletteFrom(scene);
    const QImage drawn = box.Background().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < drawn.height(); y += 17)
        for (int x = 0; x < drawn.width(); x += 13)
            ASSERT_TRUE(scene.colorTable().contains(drawn.pixel(x, y) | 0xFF000000u)) << x << "," << y;

    // A true-colour scene has no colour table to take, so the box keeps a light background of its
    // own, with lightness above 150 of 255.
    QImage trueColour(8, 8, QImage::Format_RGB32);
    trueColour.fill(Qt::red);
    box.SetPaletteFrom(trueColour);
    EXPECT_GT(box.Background().convertToFormat(QImage::Format_RGB32).pixelColor(5, 5).lightness(), 150) << "its own paper";
}

// --- Object chooser -------------------------------------------------------

TEST_F(InGameDialogsTest, TheChooserOpensOnTheHeldObjectOrElseOnTheFirst)
{
    // The held object is matched with exact letter case. Otherwise, and also for NULL or an empty
    // name, the chooser starts on the first object, Old Toilet. The clock is paused only while the
    // chooser is open.
    struct Case {
        const char* what;
        const char* held; // nullptr: Null
        const char* shown;
    } cases[] = {
        {"held and listed", "Low Flow", "Low Flow"},
        {"not among the objects", "Gold Toilet", "Old Toilet"},
        {"other letter case", "low flow", "Old Toilet"},
        {"no object held", nullptr, "Old Toilet"},
        {"empty", "", "Old Toilet"},
    };
    for (const Case& c : cases) {
        // nullptr becomes an SQL NULL and any other name a quoted literal.
        const QString held = c.held ? QStringLiteral("'%1'").arg(QLatin1String(c.held)) : QStringLiteral("NULL");
        house.sql(QStringLiteral("UPDATE UserContainers SET CurrentObject = %1 WHERE Container = 'Toilet'").arg(held));
        QString name;
        bool paused = false;
        choose(QStringLiteral("toilet"), [&](SelectObject& so) {
            name = so.ObjectName()->text();
            paused = gClockPaused;
        });
        EXPECT_EQ(name, QString::fromLatin1(c.shown)) << c.what;
        EXPECT_TRUE(paused) << c.what;
        EXPECT_FALSE(gClockPaused) << c.what;
    }
}

// The toilet has three objects. From Old Toilet, Left wraps to Ultra Flow, two Rights from Old
// Toilet reach Ultra Flow, and one more Right wraps back. Each of the five clicks plays the switch
// sound.
TEST_F(InGameDialogsTest, LeftAndRightStepRoundTheObjectsWithTheSwitchSound)
{
    QStringList seen;
    choose(QStringLiteral("toilet"), [&](SelectObject& so) {
        seen << shown();
        so.btnLeft()->click();
        seen << shown();
        so.btnRight()->click();
        seen << shown();
        so.btnRight()->click();
        so.btnRight()->click();
        seen << shown();
        so.btnRight()->click();
        seen << shown();
    });
    EXPECT_EQ(seen, QStringList({"Old Toilet", "Ultra Flow", "Old Toilet", "Ultra Flow", "Old Toilet"}));
    EXPECT_EQ(house.switches(), 5);

    // The fridge has one object, so both steps land on Cool Box, yet each still sounds and the
    // count goes from 5 to 7.
    QStringList one;
    choose(QStringLiteral("fridge"), [&](SelectObject& so) {
        so.btnLeft()->click();
        one << shown();
        so.btnRight()->click();
        one << shown();
    });
    EXPECT_EQ(one, QStringList({"Cool Box", "Cool Box"}));
    EXPECT_EQ(house.switches(), 7);
}

// Pressing Savings again keeps mode 2, and so does stepping to the next object, whose savings text
// differs. Information goes back to the description. The view at closing is not kept, because the
// next opening shows information.
TEST_F(InGameDialogsTest, TheSavingsViewStaysWhileSteppingAndTheNextOpeningShowsInformation)
{
    QStringList texts;
    int16_t modeAfterSecondSavings = 0;
    choose(QStringLiteral("tv"), [&](SelectObject& so) {
        texts << so.Description()->text();
        so.btnSavings()->click();
        texts << so.Description()->text();
        so.btnSavings()->click();
        modeAfterSecondSavings = so.nViewMode;
        so.btnRight()->click();
        texts << so.Description()->text();
        so.btnInformation()->click();
        texts << so.Description()->text();
        so.btnSavings()->click();
    });
    EXPECT_EQ(texts, QStringList({"A big old set.", "\nResource usage summary:\n\nDaily Electricity rate = 5",
                         "Saves 3 units a day.", "A thrifty set."}));
    EXPECT_EQ(modeAfterSecondSavings, 2);

    QString again;
    choose(QStringLiteral("fridge"), [&](SelectObject& so) {
        again = so.Description()->text();
        so.btnSavings()->click();
        texts << so.Description()->text();
    });
    EXPECT_EQ(again, "Keeps food cold.");
    EXPECT_EQ(texts.last(), "\nResource usage summary:\n\nDaily Electricity rate = 1.5");
    EXPECT_EQ(house.switches(), 1) << "only stepping plays a sound";
}

TEST_F(InGameDialogsTest, PicturesComeFromGraphicsAndAMissingOneBringsTheCdPrompt)
{
    // The tv object has a picture file. The fridge object's file name is empty, which shows no
    // picture and asks for no disc.
    bool tvPicture = false, fridgePicture = true;
    choose(QStringLiteral("tv"), [&](SelectObject& so) { tvPicture = !so.Image1()->pixmap().isNull(); });
    choose(QStringLiteral("fridge"), [&](SelectObject& so) { fridgePicture = !so.Image1()->pixmap().isNull(); });
    EXPECT_TRUE(tvPicture);
    EXPECT_FALSE(fridgePicture) << "an empty file name shows no picture";
    EXPECT_TRUE(house.prompts.shown.empty());

    // The pupil puts the disc in: the picture is there when OK is pressed.
    const QString ultra = house.graphic(QStringLiteral("ultra.bmp"));
    // Moving the bitmap away makes loading it fail. The prompt subclass moves it back before it
    // answers, so the load after the CD prompt finds the file.
    const QString away = ultra + QStringLiteral(".away");
    ASSERT_TRUE(QFile::rename(ultra, away));
    struct DiscPrompts : FakePrompts {
        std::function<void()> onMessage;
        Answer message(const QString& text, Buttons buttons, const QString& title) override
        {
            onMessage();
            return FakePrompts::message(text, buttons, title);
        }
    } disc;
    disc.onMessage = [&] { QFile::rename(away, ultra); };
    bool ultraPicture = false;
    choose(QStringLiteral("toilet"), [&](SelectObject& so) {
        so.btnLeft()->click();
        ultraPicture = !so.Image1()->pixmap().isNull();
    });
    EXPECT_EQ(disc.texts(), QStringList{kCdPromptText});
    EXPECT_TRUE(ultraPicture);
}

TEST_F(InGameDialogsTest, HelpShowsTheContainersTextOrTheFallback)
{
    // The toilet container has no help text, so the fallback is shown. Closing the help returns to
    // the chooser, which is still open, with the clock still paused.
    struct Case {
        const char* container;
        const char* title;
        const char* text;
    } cases[] = {
        {"tv", "The TV", "Pick a thrifty TV."},
        {"toilet", "The toilet", "No help available, try to make the zell choice!"},
    };
    for (const Case& c : cases) {
        QString title, text;
        bool pausedInHelp = false, chooserOpenAfter = false;
        choose(QString::fromLatin1(c.container), [&](SelectObject& so) {
            // This is queued inside the chooser's steps, so it runs in the nested modal loop that
            // the Help click opens.
            answer<ObjectHelp>(ObjectHelp::instance(), [&](ObjectHelp& help) {
                title = help.Title()->text();
                text = help.HelpText()->toPlainText();
                pausedInHelp = gClockPaused;
            });
            so.btnHelp()->click();
            chooserOpenAfter = so.isVisible() && !ObjectHelp::instance().isVisible() && gClockPaused;
        });
        EXPECT_EQ(title, QString::fromLatin1(c.title)) << c.container;
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.container;
        EXPECT_TRUE(pausedInHelp);
        EXPECT_TRUE(chooserOpenAfter);
    }
}

TEST_F(InGameDialogsTest, OkStoresTheChoiceAndABetterObjectLowersTheSelectionSum)
{
    // Reads SumOfADR from the SelectionScore query for the current user. Moving from Old Toilet to
    // Ultra Flow lowers it by 16.
    auto selectionSum = [&] {
        return house.db->Open(QStringLiteral("SelectionScore"), {{QStringLiteral("SelectUserID"), gUserID}})
            .Value(QStringLiteral("SumOfADR")).toDouble();
    };
    const double before = selectionSum();
    choose(QStringLiteral("toilet"), [&](SelectObject& so) { so.btnLeft()->click(); });
    // OK stores the choice both in the table and in memory, shows the sentence, keeps it as the
    // last dialog string and asks for one repaint.
    EXPECT_EQ(house.stored(QStringLiteral("toilet"), QStringLiteral("CurrentObject")).toString(), "Ultra Flow");
    EXPECT_EQ(house.inMemory(QStringLiteral("toilet")).M_CurrentObject, "Ultra Flow");
    EXPECT_EQ(TheShotView().Text(), "The toilet set to Ultra Flow");
    EXPECT_EQ(gLastDialogString, "The toilet set to Ultra Flow");
    EXPECT_DOUBLE_EQ(before - selectionSum(), 16.0);
    EXPECT_EQ(house.refreshed(), "repaint");
    EXPECT_FALSE(chooser().isVisible());

    // The object already held: stored and said again.
    ShowDialogString(QStringLiteral("something else"));
    choose(QStringLiteral("toilet"), [](SelectObject&) {});
    EXPECT_EQ(house.stored(QStringLiteral("toilet"), QStringLiteral("CurrentObject")).toString(), "Ultra Flow");
    EXPECT_EQ(TheShotView().Text(), "The toilet set to Ultra Flow");
    EXPECT_TRUE(house.prompts.shown.empty());
}

// A choice the database refuses (another program holds it locked) is not made
// in memory either: the pupil is told once, and the shot refreshed after the
// chooser shows what the database holds.
TEST_F(InGameDialogsTest, AChoiceTheDatabaseRefusesIsToldAndNotMade)
{
    gHasWonGame = true; // the refresh after the chooser has no win to store
    const QString before = house.stored(QStringLiteral("toilet"), QStringLiteral("CurrentObject")).toString();
    ShowDialogString(QStringLiteral("kept"));
    {
        // The lock lasts until the end of the block, so the chooser's write is refused while the
        // checks afterwards read freely.
        DatabaseLock lock(house.db->FilePath());
        ASSERT_TRUE(lock.locked());
        choose(QStringLiteral("toilet"), [&](SelectObject& so) { so.btnLeft()->click(); });
    }
    // Exactly one prompt appears; it starts with the not-saved text and names the lock. The table,
    // the copy in memory and the shown text all stay as they were.
    ASSERT_EQ(house.prompts.shown.size(), 1u);
    EXPECT_TRUE(house.prompts.shown[0].text.startsWith(kChangeNotSavedText)) << house.prompts.shown[0].text.toStdString();
    EXPECT_TRUE(house.prompts.shown[0].text.contains(QLatin1String("locked"))) << house.prompts.shown[0].text.toStdString();
    EXPECT_EQ(house.stored(QStringLiteral("toilet"), QStringLiteral("CurrentObject")).toString(), before);
    EXPECT_EQ(house.inMemory(QStringLiteral("toilet")).M_CurrentObject, before);
    EXPECT_EQ(TheShotView().Text(), "kept");
    EXPECT_FALSE(chooser().isVisible());
}

TEST_F(InGameDialogsTest, AfterAFailedInitTheChooserShowsNothingAndOkJustCloses)
{
    // The lamp has no objects, and the toilet's user-container row is deleted below, so each case
    // fails a different step of opening.
    struct Case {
        const char* container;
        const char* message;
    } cases[] = {
        {"lamp", "No objects for  lamp check database and try again."},
        {"toilet", "No User-Containre entry for toilet check database and try again."},
    };
    house.sql(QStringLiteral("DELETE FROM UserContainers WHERE Container = 'Toilet'"));
    for (const Case& c : cases) {
        // A successful opening first, so that nothing of it may linger.
        choose(QStringLiteral("tv"), [](SelectObject& so) { so.btnSavings()->click(); });
        house.prompts.shown.clear();
        house.refreshes.clear();
        ShowDialogString(QStringLiteral("kept"));
        const QVariant tvBefore = house.stored(QStringLiteral("tv"), QStringLiteral("CurrentObject"));

        bool paused = false;
        QStringList shownWhileOpen;
        int16_t mode = 0;
        // All four buttons are pressed with Information last, which leaves mode 1. No name,
        // description, picture or sound appears.
        choose(QString::fromLatin1(c.container), [&](SelectObject& so) {
            paused = gClockPaused;
            for (QPushButton* b : {so.btnLeft(), so.btnRight(), so.btnSavings(), so.btnInformation()})
                b->click();
            shownWhileOpen << so.ObjectName()->text() << so.Description()->text();
            mode = so.nViewMode;
            if (!so.Image1()->pixmap().isNull())
                shownWhileOpen << QStringLiteral("a picture");
        });
        // The failure comes as one prompt, and OK then only closes. The clock restarts, the text
        // and the tv choice stay unchanged, and the house repaints once.
        EXPECT_EQ(house.prompts.texts(), QStringList{QString::fromLatin1(c.message)}) << c.container;
        EXPECT_TRUE(paused) << c.container;
        EXPECT_EQ(shownWhileOpen, QStringList({"", ""})) << c.container;
        EXPECT_EQ(mode, 1) << c.container;
        EXPECT_EQ(house.switches(), 0) << c.container;
        EXPECT_FALSE(gClockPaused) << c.container;
        EXPECT_FALSE(chooser().isVisible()) << c.container;
        EXPECT_EQ(TheShotView().Text(), "kept") << c.container;
        EXPECT_EQ(house.stored(QStringLiteral("tv"), QStringLiteral("CurrentObject")), tvBefore);
        EXPECT_EQ(house.refreshed(), "repaint") << c.container;
    }
}

} // namespace
