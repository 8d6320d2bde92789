// The in-game computer on a logged-in pupil's tiny house: the `computer`
// command's items run through real script lines, the clean air calculator's
// figures, and the progress summary's grid against the pupil's rows.
#include "activities/CleanAir/Comp_CleanAir.h"
#include "activities/HomeCheckup/Comp_HomeCheckup.h"
#include "activities/HowAmIDoing/Comp_HowAmIDoing.h"
#include "engine/base/Errors.h"
#include "engine/base/HandlerGuard.h"
#include "engine/script/ContainerRows.h"
#include "engine/script/ComputerCommands.h"
#include "engine/script/Script.h"
#include "engine/view/ShotView.h"
#include "engine/view/ShotViewLayout.h"
#include "frontend/infobox/InfoBox.h"
#include "support/DatabaseLock.h"
#include "support/FakePrinter.h"

#include "unit/PupilHouse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>

namespace {

const QString kLbs = QStringLiteral(" lbs");
const QString kTons = QStringLiteral(" tons");

// Both activities are single instances reused across tests, so their state, such as ticks, carries
// over unless a test resets it.
Comp_CleanAir& calculator() { return Comp_CleanAir::instance(); }
Comp_HowAmIDoing& summary() { return Comp_HowAmIDoing::instance(); }

void Tick(const std::set<int>& items)
{
    // Sets every one of the kItems boxes, clearing those not named, so ticks from a previous case
    // do not leak into the next total.
    for (int index = 0; index < Comp_CleanAir::kItems; ++index)
        calculator().Check1(index)->setChecked(items.count(index) > 0);
}

std::set<int> AllItems()
{
    std::set<int> all;
    for (int index = 0; index < Comp_CleanAir::kItems; ++index)
        all.insert(index);
    return all;
}

// The entry is a list index; entry 0 reads "1 (just you)".
void ChooseParticipants(int entry) { calculator().lstParticipants()->setCurrentIndex(entry); }
// The label holds the figure followed by kLbs or kTons; with nothing ticked it holds only the
// suffix.
QString Total() { return calculator().lblTotal()->text(); }

// A printer that fails the way a broken back end would: by throwing.
class ThrowingPrinter : public IPrinter {
public:
    // Registers itself as the printer for its lifetime, and both print calls throw DatabaseError,
    // so the print command's handling of a throwing back end is exercised.
    ThrowingPrinter() { SetPrinter(this); }
    ~ThrowingPrinter() override { SetPrinter(nullptr); }
    PrintOutcome printText(const TextPrintout&) override { throw DatabaseError(QStringLiteral("paper jam")); }
    PrintOutcome printImage(const QImage&, const QString&) override { throw DatabaseError(QStringLiteral("paper jam")); }
};

class ComputerActivitiesTest : public ::testing::Test {
protected:
    // The locale is pinned to US English so totals group with commas; the destructor shuts the
    // computer down and restores the system locale so neither leaks into later tests.
    ComputerActivitiesTest() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~ComputerActivitiesTest() override
    {
        ComputerShutdown();
        QLocale::setDefault(QLocale::system());
    }

    // Shown by the computer's commands (the scene view itself is not on screen here).
    static bool visible(const QWidget& window) { return !window.isHidden(); }

    // The fixture's pupil, database and recorded prompts and refreshes; the printer records each
    // image and text it is given.
    PupilHouse house;
    FakePrinter printer;
};

// --- Clean air calculator --------------------------------------------------

TEST_F(ComputerActivitiesTest, TheCalculatorsTotalForTicksAndParticipants)
{
    // Entries 0 to 2 give pounds and entries 3 and 4 give tons. The expected figures imply
    // multipliers of 1, 25, 1,000, 50,000 and 1,000,000 on the per-person pounds. For example, all
    // items make 48,163 lbs; times 50,000 that is 2,408,150,000 lbs, and divided by 2,000 that is
    // 1,204,075 tons.
    struct Case {
        std::set<int> ticked;
        int participants; // entry of the list
        const char* total;
    } const cases[] = {
        {{}, 0, " lbs"},
        {{}, 1, " lbs"},
        {{}, 2, " lbs"},
        {{}, 3, " tons"},
        {{}, 4, " tons"},
        {AllItems(), 0, "48,163 lbs"},
        {AllItems(), 1, "1,204,075 lbs"},
        {AllItems(), 2, "48,163,000 lbs"},
        // A ton is 2,000 pounds.
        {AllItems(), 3, "1,204,075 tons"},
        {AllItems(), 4, "24,081,500 tons"},
        {{0}, 3, "26,125 tons"},
        {{12}, 3, "3,600 tons"},
        {{12}, 0, "144 lbs"},
        {{2, 10}, 0, "33,914 lbs"},
    };
    // Opened once; every case retunes the same window.
    RunScriptLine(QStringLiteral("computer cleanair"));
    for (const Case& c : cases) {
        Tick(c.ticked);
        ChooseParticipants(c.participants);
        EXPECT_EQ(Total(), QString::fromLatin1(c.total)) << c.ticked.size() << " items, entry " << c.participants;
    }
}

TEST_F(ComputerActivitiesTest, TheCalculatorGroupsThousandsWithTheLocalesSeparator)
{
    // The locale changes after the ticks but before the participant choice, so the total
    // recomputed on that choice shows that the current default locale is applied when the total is
    // formatted.
    RunScriptLine(QStringLiteral("computer cleanair"));
    Tick(AllItems());
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ChooseParticipants(1);
    EXPECT_EQ(Total(), QStringLiteral("1.204.075 lbs"));
    // Values that round to zero give an empty string, which is why an empty total shows only the
    // unit; 999 has no separator and 1000 gets one.
    EXPECT_EQ(Comp_CleanAir::FormatThousands(0.4), QString());
    EXPECT_EQ(Comp_CleanAir::FormatThousands(999), QStringLiteral("999"));
    EXPECT_EQ(Comp_CleanAir::FormatThousands(1000), QStringLiteral("1.000"));
}

TEST_F(ComputerActivitiesTest, TickingAndClearingABoxBringsBackTheFormerTotal)
{
    RunScriptLine(QStringLiteral("computer cleanair"));
    Tick({0, 5});
    ChooseParticipants(2);
    const QString before = Total();
    // Each click toggles one box and recomputes, so a second click must restore exactly the
    // earlier total.
    calculator().Check1(9)->click();
    EXPECT_NE(Total(), before);
    calculator().Check1(9)->click();
    EXPECT_EQ(Total(), before);
}

// The window is hidden, not destroyed: the ticks outlive closing, the end of
// a game and the next pupil; the participants go back to "1 (just you)".
TEST_F(ComputerActivitiesTest, ReopeningTheCalculatorKeepsTheTicksAndStartsWithOneParticipant)
{
    RunScriptLine(QStringLiteral("computer cleanair"));
    // The address is kept to prove that reopening reuses the same window rather than building a
    // new one.
    Comp_CleanAir* first = &calculator();
    Tick({3, 4});
    ChooseParticipants(4);
    RunScriptLine(QStringLiteral("computer shutdown"));
    EXPECT_FALSE(visible(calculator()));
    ResetGlobals(); // the game's end and another pupil's start

    // Opened through ComputerCommand directly, which takes the item without the `computer` word.
    ComputerCommand(QStringLiteral("cleanair"));
    EXPECT_EQ(&calculator(), first);
    EXPECT_TRUE(calculator().Check1(3)->isChecked());
    EXPECT_TRUE(calculator().Check1(4)->isChecked());
    EXPECT_FALSE(calculator().Check1(5)->isChecked());
    EXPECT_EQ(calculator().lstParticipants()->currentText(), QStringLiteral("1 (just you)"));
    // Items 3 and 4 together give 2,335 lbs at one participant.
    EXPECT_EQ(Total(), QStringLiteral("2,335 lbs"));
}

TEST_F(ComputerActivitiesTest, EveryOpeningOfTheCalculatorMarksCleanAir)
{
    for (int opening = 0; opening < 2; ++opening) {
        // State is zeroed in both the database and memory before every opening, so the second
        // opening must mark CleanAir again rather than find it already at 1.
        house.sql(QStringLiteral("UPDATE UserContainers SET CurrentState = 0 WHERE Container = 'CleanAir'"));
        house.inMemory(QStringLiteral("CleanAir")).M_CurrentState = 0;
        house.refreshes.clear();
        RunScriptLine(QStringLiteral("computer cleanair"));
        // Activity 3 is the calculator. The refresh is "keep", the kind that leaves the backdrop
        // as it is.
        EXPECT_EQ(gComputerActivity, 3);
        EXPECT_EQ(house.inMemory(QStringLiteral("CleanAir")).M_CurrentState, 1);
        EXPECT_EQ(house.stored(QStringLiteral("CleanAir"), QStringLiteral("CurrentState")).toInt(), 1);
        EXPECT_EQ(house.refreshed(), QStringLiteral("keep"));
    }
    EXPECT_TRUE(house.prompts.shown.empty());
}

// A house without the container, or a pupil without its row, still gets a
// working calculator; only the missing row is reported (by SetContainer).
TEST_F(ComputerActivitiesTest, TheCalculatorOpensWithoutItsContainer)
{
    // The cases run in order and build on each other: the first deletes the pupil's row, and the
    // second also swaps in a set without the container, which is reported by no message at all.
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        QStringList messages;
    } const cases[] = {
        {"no row for the pupil",
         [&] { house.sql(QStringLiteral("DELETE FROM UserContainers WHERE Container = 'CleanAir'")); },
         {QStringLiteral("Can't find Container CleanAir check database and try again.")}},
        {"no container in the set",
         [&] {
             // A set with a single Kitchen shot and no containers; gCurrShot must point into it
             // too.
             auto bare = std::make_shared<cSet>();
             bare->setSName(QStringLiteral("House"));
             bare->AddShot(QStringLiteral("Kitchen"));
             gCurrSet = bare;
             gCurrShot = bare->Shot(0);
         },
         {}},
    };
    for (const Case& c : cases) {
        c.breakIt();
        house.prompts.shown.clear();
        Tick({1});
        RunScriptLine(QStringLiteral("computer cleanair"));
        EXPECT_EQ(gComputerActivity, 3) << c.what;
        EXPECT_TRUE(visible(calculator())) << c.what;
        // Item 1 alone at one participant gives 510 lbs.
        EXPECT_EQ(Total(), QStringLiteral("510 lbs")) << c.what;
        EXPECT_EQ(house.prompts.texts(), c.messages) << c.what;
    }
}

// A mark the database refuses (another program holds it locked) is told once
// the calculator is ready: the calculator works, and memory and database keep
// the state they had.
TEST_F(ComputerActivitiesTest, AMarkTheDatabaseRefusesIsToldAndTheCalculatorStillOpens)
{
    // The state starts at 0 so that the mark would be a real change for the database to refuse.
    house.sql(QStringLiteral("UPDATE UserContainers SET CurrentState = 0 WHERE Container = 'CleanAir'"));
    house.inMemory(QStringLiteral("CleanAir")).M_CurrentState = 0;
    Tick({1});
    {
        DatabaseLock lock(house.db->FilePath());
        ASSERT_TRUE(lock.locked());
        // The lock is held only while the command runs, and the test expects ShowErrorsOf to
        // return false for this run.
        EXPECT_FALSE(ShowErrorsOf([] { RunScriptLine(QStringLiteral("computer cleanair")); }));
    }
    // Exactly one message is shown, and the state stays 0 in memory as well as in the database, so
    // memory is not changed when the store fails.
    ASSERT_EQ(house.prompts.shown.size(), 1u);
    EXPECT_TRUE(house.prompts.shown[0].text.startsWith(kChangeNotSavedText)) << house.prompts.shown[0].text.toStdString();
    EXPECT_EQ(gComputerActivity, 3);
    EXPECT_TRUE(visible(calculator()));
    EXPECT_EQ(Total(), QStringLiteral("510 lbs"));
    EXPECT_EQ(house.inMemory(QStringLiteral("CleanAir")).M_CurrentState, 0);
    EXPECT_EQ(house.stored(QStringLiteral("CleanAir"), QStringLiteral("CurrentState")).toInt(), 0);
}

// --- The computer command ----------------------------------------------------

TEST_F(ComputerActivitiesTest, EachItemOpensClosesOrLeavesTheActivities)
{
    // Each case opens the `before` item directly, then runs the line as script. Activity numbers:
    // 1 is the summary, 3 the calculator, 4 the home checkup, and 0 means none is open.
    struct Case {
        const char* before; // the item that opens what is open first, or ""
        const char* line;
        int16_t activity;   // gComputerActivity afterwards
        const char* shown;  // the window visible afterwards, or ""
    } const cases[] = {
        {"", "computer howamidoing", 1, "Comp_HowAmIDoing"},
        {"", "Computer HowAmIDoing", 1, "Comp_HowAmIDoing"},
        {"", "computer cleanair", 3, "Comp_CleanAir"},
        {"", "computer homecheckup", 4, "Comp_HomeCheckup"},
        {"howamidoing", "computer cleanair", 3, "Comp_CleanAir"},
        {"cleanair", "computer homecheckup", 4, "Comp_HomeCheckup"},
        {"homecheckup", "computer howamidoing", 1, "Comp_HowAmIDoing"},
        {"cleanair", "computer communitychalkboard", 0, ""},
        {"cleanair", "computer shutdown", 0, ""},
        {"howamidoing", "computer shutdown", 0, ""},
        {"homecheckup", "computer shutdown", 0, ""},
        {"", "computer shutdown", 0, ""},
        {"cleanair", "computer", 3, "Comp_CleanAir"},
        {"cleanair", "computer cleanairs", 3, "Comp_CleanAir"},
        {"howamidoing", "computer print", 1, "Comp_HowAmIDoing"},
        {"cleanair", "computer print", 3, "Comp_CleanAir"},
        {"", "computer print", 0, ""},
    };
    for (const Case& c : cases) {
        // Each case starts from a shut-down computer, so no case depends on the one before it.
        ComputerShutdown();
        if (*c.before)
            ComputerCommand(QString::fromLatin1(c.before));
        RunScriptLine(QString::fromLatin1(c.line));
        EXPECT_EQ(gComputerActivity, c.activity) << c.before << " then " << c.line;
        QStringList shown;
        // Every window that is visible is collected, so a case with two open windows would fail
        // the single-name comparison.
        const std::pair<const QWidget*, const char*> windows[] = {
            {&summary(), "Comp_HowAmIDoing"}, {&calculator(), "Comp_CleanAir"}, {&Comp_HomeCheckup::instance(), "Comp_HomeCheckup"}};
        for (const auto& [window, name] : windows) {
            if (visible(*window))
                shown << QString::fromLatin1(name);
        }
        EXPECT_EQ(shown.join(u' '), QString::fromLatin1(c.shown)) << c.before << " then " << c.line;
    }
    // The calculator's print brings it to the front and prints nothing; an
    // unknown item and "print" with nothing open show nothing.
    EXPECT_EQ(printer.images.size(), size_t(1));
    EXPECT_TRUE(printer.texts.empty());
    EXPECT_TRUE(house.prompts.shown.empty()) << house.prompts.texts().join(u'|').toStdString();
}

// Each window lines up with the scene picture's left edge, 70 pixels below
// the frame's top, inside the scene view window whatever the size of the
// screen: it lies on the scene picture alone, never on the frame's border.
TEST_F(ComputerActivitiesTest, AnActivityLiesOverTheScenePicture)
{
    ShotView& view = TheShotView();
    // FrameOrigin gives the frame's offset in the view for its current size; kDisplayView is the
    // scene picture rectangle relative to that frame.
    const QPoint frame = FrameOrigin(view.size());
    const QRect scene = ShotViewPlaces::kDisplayView.translated(frame);
    for (const char* item : {"howamidoing", "cleanair", "homecheckup"}) {
        ComputerCommand(QString::fromLatin1(item));
        // The point (300, 200) past the frame origin lies inside the expected window rectangle,
        // which spans x 4 to 634 and y 70 to 390 from the frame origin. childAt may hit a child
        // such as the grid, so parents are walked up to the ActivityWindow.
        QWidget* window = view.childAt(frame + QPoint(300, 200));
        while (window && !qobject_cast<ActivityWindow*>(window))
            window = window->parentWidget();
        ASSERT_TRUE(window) << item;
        EXPECT_EQ(window->geometry(), QRect(frame + QPoint(4, 70), QSize(630, 320))) << item;
        EXPECT_EQ(window->parentWidget(), &view) << item;
        // The intersection equals the window's own rectangle only when the whole window lies
        // inside the scene picture.
        EXPECT_EQ(scene.intersected(window->geometry()), window->geometry()) << item;
    }
}

TEST_F(ComputerActivitiesTest, PrintingTheSummaryPrintsItsPictureAndAFailureIsTold)
{
    RunScriptLine(QStringLiteral("computer howamidoing"));
    RunScriptLine(QStringLiteral("computer print"));
    ASSERT_EQ(printer.images.size(), size_t(1));
    // The printed picture is the summary's 630 by 320 window, grabbed as it is shown.
    EXPECT_EQ(printer.images[0].image.size(), QSize(630, 320));
    EXPECT_EQ(printer.images[0].image, summary().grab().toImage());
    EXPECT_TRUE(house.prompts.shown.empty());

    // A refused print's message is appended to "The printout could not be made: ".
    printer.outcome = {false, {}, QStringLiteral("no paper")};
    RunScriptLine(QStringLiteral("computer print"));
    EXPECT_EQ(house.prompts.texts(), QStringList {QStringLiteral("The printout could not be made: no paper")});

    house.prompts.shown.clear();
    {
        // While this printer is registered, the thrown DatabaseError's text takes the same message
        // path and the exception does not escape RunScriptLine; the summary stays open.
        ThrowingPrinter broken;
        EXPECT_NO_THROW(RunScriptLine(QStringLiteral("computer print")));
    }
    EXPECT_EQ(house.prompts.texts(), QStringList {QStringLiteral("The printout could not be made: paper jam")});
    EXPECT_EQ(gComputerActivity, 1);
    EXPECT_TRUE(visible(summary()));
}

TEST_F(ComputerActivitiesTest, TheExplorerClosesTheOpenActivityBeforeItsBoxShows)
{
    RunScriptLine(QStringLiteral("computer cleanair"));
    int16_t activityWhileShown = -1;
    bool calculatorWhileShown = true;
    QString title;
    // The zero-delay timer fires once the info box is showing and events run. It records the
    // computer's state at that moment, then clicks OK so the box is closed by the time the
    // explorer line returns.
    QTimer::singleShot(0, &InfoBox::instance(), [&] {
        activityWhileShown = gComputerActivity;
        calculatorWhileShown = visible(calculator());
        title = InfoBox::instance().Title()->text();
        InfoBox::instance().btnOK()->click();
    });
    RunScriptLine(QStringLiteral("computer explorer"));
    EXPECT_EQ(activityWhileShown, 0);
    EXPECT_FALSE(calculatorWhileShown);
    EXPECT_EQ(title, QStringLiteral("Demo"));
    EXPECT_FALSE(InfoBox::instance().isVisible());
    EXPECT_EQ(gComputerActivity, 0);
}

// --- Progress summary --------------------------------------------------------

// The tiny house's containers in grid order: TV (objects; good "Star TV",
// state 0), Toilet (objects; good "Ultra Flow", no good state), Lamp (state;
// good 0), CleanAir (state; good 1), RillmarshVideo and Fridge (neither).
TEST(ComputerSummaryTest, WritesEachContainerInTheColumnOfItsChoice)
{
    // Column rules as the cases show them. An object container whose current object matches its
    // good object exactly, case included, goes under Zell Choice, and any other object goes under
    // UnZell Choice. Its state appears as text in the State column. A state container's state text
    // goes under Zell Choice when it equals the good state and under UnZell Choice otherwise, and
    // a null state lands in UnZell as "off". A container with an empty good object is handled by
    // its good state, or shows nothing.
    struct Case {
        const char* what;
        const char* sql; // run before the summary opens
        const char* container;
        QStringList cells; // Object, State, Zell Choice, UnZell Choice
    } const cases[] = {
        {"object container as it starts", "", "The TV", {"The TV", "on", "", "Old TV"}},
        {"object container at its good object", "UPDATE UserContainers SET CurrentObject = 'Star TV', CurrentState = 0 WHERE Container = 'TV'",
         "The TV", {"The TV", "off", "Star TV", ""}},
        {"object name differing only in case", "UPDATE UserContainers SET CurrentObject = 'star tv' WHERE Container = 'TV'",
         "The TV", {"The TV", "on", "", "star tv"}},
        {"object container without a state", "UPDATE UserContainers SET CurrentState = NULL WHERE Container = 'TV'",
         "The TV", {"The TV", "", "", "Old TV"}},
        {"object container without an object", "UPDATE UserContainers SET CurrentObject = NULL WHERE Container = 'Toilet'",
         "The toilet", {"The toilet", "flushed", "", ""}},
        {"state container at its good state", "UPDATE UserContainers SET CurrentState = 0 WHERE Container = 'Lamp'",
         "The lamp", {"The lamp", "", "off", ""}},
        {"state container off its good state", "", "The lamp", {"The lamp", "", "", "on"}},
        {"state container without a state", "UPDATE UserContainers SET CurrentState = NULL WHERE Container = 'Lamp'",
         "The lamp", {"The lamp", "", "", "off"}},
        {"good state 1 reached", "UPDATE UserContainers SET CurrentState = 1 WHERE Container = 'CleanAir'",
         "Clean air calculator", {"Clean air calculator", "", "used", ""}},
        {"empty good object with a good state",
         "UPDATE Containers SET ZellObject = '', ZellState = 1 WHERE Name = 'Toilet'",
         "The toilet", {"The toilet", "", "", "flushed"}},
        {"empty good object and no good state", "UPDATE Containers SET ZellObject = '', ZellState = NULL WHERE Name = 'Toilet'",
         "The toilet", {"The toilet", "", "", ""}},
        {"neither", "", "The video", {"The video", "", "", ""}},
    };
    for (const Case& c : cases) {
        // A fresh house per case, so each SQL change is seen on its own.
        PupilHouse house;
        if (*c.sql)
            house.sql(QString::fromLatin1(c.sql));
        ComputerCommand(QStringLiteral("howamidoing"));
        int found = -1;
        // Row 0 is the header row, so the search starts at row 1.
        for (int row = 1; row < summary().Rows(); ++row) {
            if (summary().TextMatrix(row, 0) == QLatin1String(c.container))
                found = row;
        }
        ASSERT_GE(found, 1) << c.what;
        QStringList cells;
        for (int col = 0; col < 4; ++col)
            cells << summary().TextMatrix(found, col);
        EXPECT_EQ(cells, c.cells) << c.what;
        // Shut down so that the next case's opening fills the grid again.
        ComputerShutdown();
    }
}

TEST_F(ComputerActivitiesTest, TheSummaryHasOneRowPerContainerInQueryOrderAndKeepsItsRowsForAnEmptyResult)
{
    // A separate window from the shared instance: unfilled, it has a header row and one empty row.
    Comp_HowAmIDoing grid; // a window not filled before
    EXPECT_EQ(grid.Rows(), 2);
    const int32_t pupil = gUserID;
    // A pupil id chosen to have no rows in the tiny house's database.
    gUserID = pupil + 100; // a pupil with no rows
    grid.Init();
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(0, 3), QStringLiteral("UnZell Choice"));

    gUserID = pupil;
    grid.Init();
    QStringList names;
    for (int row = 1; row < grid.Rows(); ++row)
        names << grid.TextMatrix(row, 0);
    EXPECT_EQ(names, (QStringList {"The TV", "The toilet", "The lamp", "Clean air calculator", "The video", "The fridge"}));

    gUserID = pupil + 100;
    // An empty result after a filled one keeps all 7 rows and blanks every cell instead of
    // removing rows.
    grid.Init();
    EXPECT_EQ(grid.Rows(), 7);
    for (int row = 1; row < grid.Rows(); ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(grid.TextMatrix(row, col), QString()) << row << ' ' << col;
    // Init itself sets the activity to 1, even on this separate window.
    EXPECT_EQ(gComputerActivity, 1);
}

TEST_F(ComputerActivitiesTest, TheSummarysColumnsHaveTheirHeadersWidthsAndAlignments)
{
    RunScriptLine(QStringLiteral("computer howamidoing"));
    const QTableWidget* grid = summary().Grid1();
    struct Column {
        const char* header;
        int width;
        Qt::Alignment alignment;
    } const columns[] = {
        {"Object", 184, Qt::AlignLeft | Qt::AlignVCenter},
        {"State", 49, Qt::AlignHCenter | Qt::AlignTop},
        {"Zell Choice", 187, Qt::AlignHCenter | Qt::AlignTop},
        {"UnZell Choice", 187, Qt::AlignHCenter | Qt::AlignTop},
    };
    ASSERT_EQ(grid->columnCount(), 4);
    for (int col = 0; col < 4; ++col) {
        EXPECT_EQ(summary().TextMatrix(0, col), QString::fromLatin1(columns[col].header));
        EXPECT_EQ(grid->columnWidth(col), columns[col].width) << col;
        EXPECT_EQ(Qt::Alignment(grid->item(0, col)->textAlignment()), columns[col].alignment) << col;
    }
    // The grid sits just inside the 630 by 320 window, cannot be edited and shows no row header.
    EXPECT_EQ(grid->geometry(), QRect(0, 0, 627, 317));
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(grid->verticalHeader()->isHidden());
}

} // namespace
