// The in-game computer played on the sample house with the pupil's mouse and
// keyboard alone: its activities opened from the Computer shot's hot spots,
// the home checkup answered over two visits; and a new pupil's game played
// to a win; and moves away from the computer that the database refuses.
// What is good for each container is read from the content, so the
// play follows the house as it is written.
#include "activities/CleanAir/Comp_CleanAir.h"
#include "activities/HomeCheckup/Comp_HomeCheckup.h"
#include "activities/HowAmIDoing/Comp_HowAmIDoing.h"
#include "engine/app/GameFlow.h"
#include "engine/model/cHotSpot.h"
#include "engine/script/ContainerRows.h"
#include "frontend/choosers/SelectObject.h"
#include "frontend/infobox/InfoBox.h"
#include "support/DatabaseLock.h"
#include "support/SampleHouseDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QtTest>
#include <algorithm>
#include <iterator>
#include <optional>

using namespace gamedriver;

namespace {

const QString kPassword = QStringLiteral("pw 1");
const QString kCongratulation = QStringLiteral(
    "Congratulations!!! You have completed the Home Checkup.  Good job.  Now print it out, have your parents sign it "
    "and give it to your teacher.");

// A container's good choice as the content gives it.
struct Good {
    QString name;
    std::optional<int> state;
    QString object; // empty: none
};

std::vector<Good> GoodChoices(const SampleHouse& sample)
{
    std::vector<Good> goods;
    const auto db = sample.Open();
    for (Recordset rows = db->OpenTable(QStringLiteral("Containers")); !rows.IsEOF(); rows.MoveNext()) {
        Good good{rows.Text(QStringLiteral("Name")), std::nullopt, rows.Text(QStringLiteral("ZellObject"))};
        if (!rows.IsNull(QStringLiteral("ZellState")))
            good.state = rows.Int16(QStringLiteral("ZellState"));
        goods.push_back(good);
    }
    return goods;
}

// The names of every object the house offers.
QSet<QString> ObjectNames(const SampleHouse& sample)
{
    QSet<QString> names;
    const auto db = sample.Open();
    for (Recordset rows = db->OpenTable(QStringLiteral("Objects")); !rows.IsEOF(); rows.MoveNext())
        names << rows.Text(QStringLiteral("Name"));
    return names;
}

const cContainer& InMemory(const QString& name) { return gCurrSet->GetContainer(name); }

bool IsGood(const Good& good)
{
    const cContainer& now = InMemory(good.name);
    if (!good.object.isEmpty())
        return now.M_CurrentObject == good.object;
    return !good.state || now.M_CurrentState == *good.state;
}

// The shot and hot spot whose click script has the line of these words
// (compared as the interpreter does, in lower case); failing that, a line
// that starts with them.
struct Place {
    QString shot;
    QString hotSpot;
};
std::optional<Place> HotSpotWithLine(const QStringList& words, const QString& inShot = {})
{
    const QString wanted = words.join(u' ').toLower();
    for (const bool exact : {true, false}) {
        for (int s = 0; s < gCurrSet->nNumShots(); ++s) {
            const auto shot = gCurrSet->Shot(s);
            if (!inShot.isEmpty() && shot->sName() != inShot)
                continue;
            for (int h = 0; h < shot->NumHotSpots(); ++h) {
                const auto hs = shot->HotSpot(h);
                for (int line = 0; line < hs->NumScriptLines(); ++line) {
                    const QString text = hs->Script(line).toLower();
                    if (exact ? text == wanted : text.startsWith(wanted + u' '))
                        return Place{shot->sName(), hs->sName};
                }
            }
        }
    }
    return std::nullopt;
}

// Steps to shot `name` with the arrows, the shorter way round.
void WalkTo(const QString& name)
{
    const auto stepsTo = [&](bool right) {
        QString at = CurrentShotName();
        for (int steps = 0; steps <= gCurrSet->nNumShots(); ++steps) {
            if (at == name)
                return steps;
            std::shared_ptr<cShot> shot;
            for (int s = 0; s < gCurrSet->nNumShots() && !shot; ++s) {
                if (gCurrSet->Shot(s)->sName() == at)
                    shot = gCurrSet->Shot(s);
            }
            if (!shot)
                break;
            at = right ? shot->m_ShotToRight : shot->m_ShotToLeft;
        }
        return 1000;
    };
    const bool right = stepsTo(true) <= stepsTo(false);
    for (int step = 0; step < gCurrSet->nNumShots() && CurrentShotName() != name; ++step)
        ClickThroughWindow(right ? TheShotView().btnRight() : TheShotView().btnLeft());
}

void ClickHotSpot(const Place& place)
{
    WalkTo(place.shot);
    QVERIFY2(CurrentShotName() == place.shot && HotSpotIndex(place.hotSpot) >= 0,
             qPrintable(place.hotSpot + QStringLiteral(" in ") + place.shot + QStringLiteral(", at ") + CurrentShotName()));
    HoverOver(place.hotSpot);
    ClickHere(place.hotSpot);
}

// The object chooser, once open, stepped right to `object` and kept with OK.
void ChooseWhenShown(const QString& object)
{
    WhenShown(SelectObject::instance(), [object] {
        SelectObject& chooser = SelectObject::instance();
        for (int step = 0; step < 20 && chooser.ObjectName()->text() != object; ++step)
            QTest::mouseClick(chooser.btnRight(), Qt::LeftButton);
        QTest::mouseClick(chooser.btnOK(), Qt::LeftButton);
    });
}

// Brings one container to its good choice with the hot spots that name it.
void MakeGood(const Good& good)
{
    for (int click = 0; click < 2 && !IsGood(good); ++click) {
        const QString name = good.name.toLower();
        if (!good.object.isEmpty()) {
            const auto place = HotSpotWithLine({QStringLiteral("showcontainer"), name});
            QVERIFY2(place, qPrintable(good.name));
            ChooseWhenShown(good.object);
            ClickHotSpot(*place);
            continue;
        }
        auto place = HotSpotWithLine({QStringLiteral("togglecontainer"), name});
        if (!place)
            place = HotSpotWithLine({QStringLiteral("setcontainer"), name, QString::number(*good.state)});
        QVERIFY2(place, qPrintable(good.name));
        ClickHotSpot(*place);
    }
    QVERIFY2(IsGood(good), qPrintable(good.name));
}

// The video container is marked by watching channel 1 on a TV that is on.
void WatchTheVideo(const QString& videoContainer)
{
    const auto tvSwitch = HotSpotWithLine({QStringLiteral("togglecontainer"), QStringLiteral("tv")});
    const auto next = HotSpotWithLine({QStringLiteral("showvideo"), QStringLiteral("next")});
    QVERIFY(tvSwitch && next);
    if (InMemory(QStringLiteral("TV")).M_CurrentState != 1)
        ClickHotSpot(*tvSwitch);
    for (int press = 0; press < 4 && InMemory(videoContainer).M_CurrentState != 1; ++press)
        ClickHotSpot(*next);
    QCOMPARE(InMemory(videoContainer).M_CurrentState, int16_t(1));
}

// At the computer: the hot spot that runs this computer item.
void ClickComputerItem(const QString& item)
{
    const auto place = HotSpotWithLine({QStringLiteral("computer"), item}, QStringLiteral("Computer"));
    QVERIFY2(place, qPrintable(item));
    QCOMPARE(CurrentShotName(), place->shot);
    HoverOver(place->hotSpot);
    ClickHere(place->hotSpot);
}

QString QuestionLabel(const Recordset& question)
{
    QString label = QStringLiteral("Question ") + question.Text(QStringLiteral("Number"));
    const int sub = question.IsNull(QStringLiteral("Sub Number")) ? 0 : question.Int16(QStringLiteral("Sub Number"));
    if (sub != 0)
        label += QChar(96 + sub);
    return label;
}

// Answers the question on screen as a pupil does (types, picks the first
// choice, or says Yes) and moves on with Enter or the Next button.
void AnswerShownQuestion(bool withEnter)
{
    Comp_HomeCheckup& checkup = Comp_HomeCheckup::instance();
    if (!checkup.txtAnswer()->isHidden()) {
        QTest::keyClicks(checkup.txtAnswer(), QStringLiteral("4"));
    } else if (!checkup.lstAnswer()->isHidden()) {
        QTest::keyClick(checkup.lstAnswer(), Qt::Key_Down);
        if (checkup.lstAnswer()->currentIndex() < 0)
            checkup.lstAnswer()->setCurrentIndex(0);
    } else {
        QTest::mouseClick(checkup.optYesNo(1), Qt::LeftButton);
    }
    if (withEnter)
        QTest::keyClick(checkup.focusWidget() ? checkup.focusWidget() : &checkup, Qt::Key_Return);
    else
        QTest::mouseClick(checkup.btnNext(), Qt::LeftButton);
}

// The pupil's "Current Shot" as the database holds it.
int StoredShot(const SampleHouse& sample) { return StoredPupilValue(sample, QStringLiteral("Current Shot")).toInt(); }

// A new pupil's game, with the pupil at the computer and its progress summary open.
void NewPupilAtTheComputer()
{
    QueueNewPupil(QStringLiteral("Lena"), kPassword);
    PressStart();
    ClickThroughWindow(TheShotView().btnComputer());
    QCOMPARE(CurrentShotName(), QStringLiteral("Computer"));
    QCOMPARE(int(gComputerActivity), 1);
}

bool AllSayThePupilStays(const FakePrompts& prompts)
{
    return std::all_of(prompts.shown.begin(), prompts.shown.end(),
                       [](const FakePrompts::Shown& shown) { return shown.text.startsWith(kShotNotSavedText); });
}

int StoredAnswers(const SampleHouse& sample, int32_t pupil)
{
    return sample.Open()->OpenTable(QStringLiteral("HomeCheckupAnswers"), {{QStringLiteral("User ID"), pupil}}).RecordCount();
}

} // namespace

class ComputerPlayTest : public QObject {
    Q_OBJECT

private slots:
    void eachActivityFromTheComputersHotSpotsAndTheCheckupResumedInTheNextGame()
    {
        SampleHouseSession session;
        QVERIFY2(session.sample.media.ok, qPrintable(session.sample.media.error));
        QVERIFY(TitleShown());
        QueueNewPupil(QStringLiteral("Ravi"), kPassword);
        PressStart();
        QVERIFY2(session.prompts.shown.empty(), qPrintable(session.prompts.texts().join(u'|')));
        const int32_t ravi = gUserID;

        // The Computer button opens the progress summary, one row a container.
        ClickThroughWindow(TheShotView().btnComputer());
        QCOMPARE(CurrentShotName(), QStringLiteral("Computer"));
        QCOMPARE(int(gComputerActivity), 1);
        Comp_HowAmIDoing& summary = Comp_HowAmIDoing::instance();
        QVERIFY(summary.isVisible());
        QCOMPARE(summary.Rows() - 1, int(GoodChoices(session.sample).size()));
        // An appliance has no state of its own to show: its State cell stays empty.
        const QSet<QString> objects = ObjectNames(session.sample);
        int appliances = 0;
        for (int row = 1; row < summary.Rows(); ++row) {
            if (!objects.contains(summary.TextMatrix(row, 2) + summary.TextMatrix(row, 3)))
                continue;
            ++appliances;
            QVERIFY2(summary.TextMatrix(row, 1).isEmpty(), qPrintable(summary.TextMatrix(row, 0) + u' ' + summary.TextMatrix(row, 1)));
        }
        QVERIFY(appliances > 0);

        // Print with the summary: its picture, as shown.
        ClickComputerItem(QStringLiteral("print"));
        QCOMPARE(session.printer.images.size(), size_t(1));

        // The calculator: opening it marks CleanAir; a tick is counted.
        ClickComputerItem(QStringLiteral("cleanair"));
        Comp_CleanAir& calculator = Comp_CleanAir::instance();
        QVERIFY(calculator.isVisible());
        QVERIFY(!summary.isVisible());
        QCOMPARE(InMemory(QStringLiteral("CleanAir")).M_CurrentState, int16_t(1));
        QTest::mouseClick(calculator.Check1(12), Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(calculator.lblTotal()->text(), QStringLiteral("144 lbs"));
        ClickComputerItem(QStringLiteral("print")); // only brings it to the front
        QCOMPARE(session.printer.images.size(), size_t(1));
        QVERIFY(session.printer.texts.empty());

        // The Explorer's box, after the calculator has closed.
        QString boxTitle;
        WhenShown(InfoBox::instance(), [&] {
            boxTitle = InfoBox::instance().Title()->text();
            QTest::mouseClick(InfoBox::instance().btnOK(), Qt::LeftButton);
        });
        ClickComputerItem(QStringLiteral("explorer"));
        QVERIFY(!calculator.isVisible());
        QCOMPARE(boxTitle, QStringLiteral("Brimhollow Explorer"));
        QCOMPARE(int(gComputerActivity), 0);

        // The chalkboard closes the summary and says in a box that it is not here.
        ClickComputerItem(QStringLiteral("howamidoing"));
        QVERIFY(summary.isVisible());
        boxTitle.clear();
        WhenShown(InfoBox::instance(), [&] {
            boxTitle = InfoBox::instance().Title()->text();
            QTest::mouseClick(InfoBox::instance().btnOK(), Qt::LeftButton);
        });
        ClickComputerItem(QStringLiteral("communitychalkboard"));
        QVERIFY(!summary.isVisible());
        QCOMPARE(boxTitle, QStringLiteral("Community Chalkboard"));
        QCOMPARE(int(gComputerActivity), 0);

        // The home checkup: five questions answered, then printed.
        ClickComputerItem(QStringLiteral("homecheckup"));
        Comp_HomeCheckup& checkup = Comp_HomeCheckup::instance();
        QVERIFY(checkup.isVisible());
        Recordset questions = session.sample.Open()->Open(QStringLiteral("GetHomeCheckupQuestions"));
        QCOMPARE(checkup.QuestionNumber()->text(), QuestionLabel(questions));
        for (int answered = 0; answered < 5; ++answered)
            AnswerShownQuestion(answered % 2 == 0);
        QCOMPARE(StoredAnswers(session.sample, ravi), 5);
        ClickComputerItem(QStringLiteral("print"));
        QCOMPARE(session.printer.texts.size(), size_t(1));
        QVERIFY(checkup.isVisible());

        // Close, then out of the computer and out of the game.
        ClickComputerItem(QStringLiteral("shutdown"));
        QVERIFY(!checkup.isVisible());
        QCOMPARE(int(gComputerActivity), 0);
        ClickComputerItem(QStringLiteral("homecheckup"));
        ClickThroughWindow(TheShotView().btnComputer());
        QVERIFY(CurrentShotName() != QStringLiteral("Computer"));
        QVERIFY(!checkup.isVisible());
        QCOMPARE(int(gComputerActivity), 0);
        ClickThroughWindow(TheShotView().btnExit());
        QVERIFY(TitleShown());

        // The next game: the checkup resumes after the fifth question.
        QueueLogin(QStringLiteral("Ravi"), kPassword);
        PressStart();
        QCOMPARE(gUserID, ravi);
        ClickThroughWindow(TheShotView().btnComputer());
        QVERIFY(summary.isVisible());
        ClickComputerItem(QStringLiteral("homecheckup"));
        for (int skip = 0; skip < 5; ++skip)
            questions.MoveNext();
        QCOMPARE(checkup.QuestionNumber()->text(), QuestionLabel(questions));
        QCOMPARE(calculator.Check1(12)->isChecked(), true); // the same window, its ticks kept
        ClickThroughWindow(TheShotView().btnComputer());
        ClickThroughWindow(TheShotView().btnExit());
        QVERIFY(TitleShown());
        QVERIFY2(session.prompts.shown.empty(), qPrintable(session.prompts.texts().join(u'|')));
    }

    void aNewPupilWinsTheSampleHouseWithTheMouseAndKeyboardAlone()
    {
        SampleHouseSession session;
        QVERIFY2(session.sample.media.ok, qPrintable(session.sample.media.error));
        QueueNewPupil(QStringLiteral("Mia"), kPassword);
        PressStart();
        QCOMPARE(gScore, int16_t(100));
        const int32_t mia = gUserID;
        const std::vector<Good> goods = GoodChoices(session.sample);

        // The computer first: the calculator, and every question of the checkup.
        ClickThroughWindow(TheShotView().btnComputer());
        ClickComputerItem(QStringLiteral("cleanair"));
        QCOMPARE(int(gComputerActivity), 3);
        ClickComputerItem(QStringLiteral("homecheckup"));
        QCOMPARE(int(gComputerActivity), 4);
        const int questions = session.sample.Open()->Open(QStringLiteral("GetHomeCheckupQuestions")).RecordCount();
        for (int question = 0; question < questions; ++question) {
            const QString shown = Comp_HomeCheckup::instance().QuestionNumber()->text();
            AnswerShownQuestion(true);
            QVERIFY2(StoredAnswers(session.sample, mia) == question + 1, qPrintable(shown));
        }
        QCOMPARE(session.prompts.texts(), QStringList {kCongratulation});
        QCOMPARE(StoredAnswers(session.sample, mia), questions);
        QCOMPARE(InMemory(QStringLiteral("HomeCheckup")).M_CurrentState, int16_t(1));
        ClickThroughWindow(TheShotView().btnComputer());
        QCOMPARE(int(gComputerActivity), 0);

        // The video, then every container of the house to its good choice.
        WatchTheVideo(QStringLiteral("RillmarshVideo"));
        for (const Good& good : goods) {
            MakeGood(good);
            if (QTest::currentTestFailed())
                return;
        }
        for (const Good& good : goods)
            QVERIFY2(IsGood(good), qPrintable(good.name));

        QCOMPARE(gScore, int16_t(1));
        QVERIFY(gHasWonGame);
        ClickThroughWindow(TheShotView().btnLeft()); // the next refresh shows the winning caption
        QCOMPARE(TheShotView().Score()->text(), QStringLiteral("zell!"));
        ClickThroughWindow(TheShotView().btnExit());
        QVERIFY(TitleShown());
        Recordset stored = session.sample.Open()->OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), mia}});
        QVERIFY(stored.Flag(QStringLiteral("HasWonGame")));
    }

    // The checkup congratulates only once it is marked as done in the
    // database: a mark the database refuses is told alone and leaves the
    // checkup unfinished, on the last question, in memory and in the database.
    void theCheckupCongratulatesOnlyOnceItsMarkIsStored()
    {
        SampleHouseSession session;
        QVERIFY2(session.sample.media.ok, qPrintable(session.sample.media.error));
        NewPupilAtTheComputer();
        ClickComputerItem(QStringLiteral("homecheckup"));
        Comp_HomeCheckup& checkup = Comp_HomeCheckup::instance();
        const int questions = session.sample.Open()->Open(QStringLiteral("GetHomeCheckupQuestions")).RecordCount();
        for (int question = 1; question < questions; ++question)
            AnswerShownQuestion(true);
        const QString last = checkup.QuestionNumber()->text();
        std::vector<int> markAtEachMessage;
        session.prompts.onMessage = [&] { markAtEachMessage.push_back(StoredState(session.sample, QStringLiteral("HomeCheckup"))); };

        // Nothing chosen on the last question: Next has only the mark to store.
        {
            DatabaseLock lock(session.sample.DatabaseFile());
            QVERIFY(lock.locked());
            QTest::mouseClick(checkup.btnNext(), Qt::LeftButton);
        }
        QCOMPARE(session.prompts.shown.size(), size_t(1));
        QVERIFY2(session.prompts.shown[0].text.startsWith(kChangeNotSavedText), qPrintable(session.prompts.shown[0].text));
        QCOMPARE(InMemory(QStringLiteral("HomeCheckup")).M_CurrentState, int16_t(0));
        QCOMPARE(StoredState(session.sample, QStringLiteral("HomeCheckup")), 0);
        QVERIFY(checkup.isVisible());
        QCOMPARE(checkup.QuestionNumber()->text(), last);

        // The lock gone, the last answer and Next finish the checkup.
        session.prompts.shown.clear();
        markAtEachMessage.clear();
        AnswerShownQuestion(false);
        QCOMPARE(session.prompts.texts(), QStringList {kCongratulation});
        QCOMPARE(markAtEachMessage, std::vector<int> {1});
        QCOMPARE(InMemory(QStringLiteral("HomeCheckup")).M_CurrentState, int16_t(1));
        QCOMPARE(StoredAnswers(session.sample, gUserID), questions);
        ClickThroughWindow(TheShotView().btnComputer());
        QVERIFY(!checkup.isVisible());
    }

    // The prompt line on the computer's screen loads the house's set anew.
    // While another program holds the database locked that move is refused:
    // the pupil stays at the computer on screen, in memory and in the
    // database, and its hot spots answer the pointer and the click, during
    // the lock and after it.
    void aRefusedSetChangeLeavesThePupilAtTheComputerWithItsHotSpotsLive()
    {
        SampleHouseSession session;
        QVERIFY2(session.sample.media.ok, qPrintable(session.sample.media.error));
        NewPupilAtTheComputer();
        HoverOver(QStringLiteral("Close"));
        ClickHere(QStringLiteral("Close"));
        QCOMPARE(int(gComputerActivity), 0);
        const int computer = gCurrShotNum;
        {
            DatabaseLock lock(session.sample.DatabaseFile());
            QVERIFY(lock.locked());
            HoverOver(QStringLiteral("Prompt"));
            ClickHere(QStringLiteral("Prompt"));
            QCOMPARE(session.prompts.shown.size(), size_t(1));
            QVERIFY2(AllSayThePupilStays(session.prompts), qPrintable(session.prompts.texts().join(u'|')));
            QCOMPARE(CurrentShotName(), QStringLiteral("Computer"));
            QCOMPARE(int(gCurrSet->CurrShot), computer);

            TheShotView().SetText(QString());
            HoverOver(QStringLiteral("HowAmIDoing"));
            QVERIFY(!TextShown().isEmpty());
            ClickHere(QStringLiteral("HowAmIDoing"));
            QCOMPARE(int(gComputerActivity), 1);
            QVERIFY(Comp_HowAmIDoing::instance().isVisible());
        }
        QCOMPARE(StoredShot(session.sample), computer);

        HoverOver(QStringLiteral("Close"));
        ClickHere(QStringLiteral("Close"));
        HoverOver(QStringLiteral("Prompt"));
        ClickHere(QStringLiteral("Prompt"));
        QCOMPARE(CurrentShotName(), QStringLiteral("Hall"));
        QCOMPARE(StoredShot(session.sample), int(gCurrShotNum));
        QCOMPARE(session.prompts.shown.size(), size_t(1));
    }

    // A move away from the computer that the database refuses leaves the
    // pupil at the computer with the open activity still open, whichever way
    // the pupil leaves; once the lock is gone the move shuts the computer down.
    void aRefusedMoveFromTheComputerLeavesTheActivityOpen()
    {
        SampleHouseSession session;
        QVERIFY2(session.sample.media.ok, qPrintable(session.sample.media.error));
        NewPupilAtTheComputer();
        const int computer = gCurrShotNum;
        const Comp_HowAmIDoing& summary = Comp_HowAmIDoing::instance();
        const std::pair<const char*, const ImagePair*> roads[] = {{"left arrow", &TheShotView().btnLeft()},
            {"right arrow", &TheShotView().btnRight()}, {"computer button", &TheShotView().btnComputer()}};
        {
            DatabaseLock lock(session.sample.DatabaseFile());
            QVERIFY(lock.locked());
            for (const auto& [road, button] : roads) {
                ClickThroughWindow(*button);
                QVERIFY2(CurrentShotName() == QStringLiteral("Computer"), road);
                QVERIFY2(gComputerActivity == 1 && summary.isVisible(), road);
            }
        }
        QCOMPARE(session.prompts.shown.size(), std::size(roads));
        QVERIFY2(AllSayThePupilStays(session.prompts), qPrintable(session.prompts.texts().join(u'|')));
        QCOMPARE(StoredShot(session.sample), computer);

        ClickThroughWindow(TheShotView().btnLeft());
        QVERIFY(CurrentShotName() != QStringLiteral("Computer"));
        QCOMPARE(int(gComputerActivity), 0);
        QVERIFY(!summary.isVisible());
        QCOMPARE(StoredShot(session.sample), int(gCurrShotNum));
    }
};

QTEST_MAIN(ComputerPlayTest)
#include "ComputerPlayTest.moc"
