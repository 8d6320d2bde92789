// The home checkup questionnaire on a pupil's database: where it resumes,
// how each answer style shows and saves the stored answer, the end of the
// questionnaire, and content that breaks what the questionnaire needs.
#include "activities/HomeCheckup/Comp_HomeCheckup.h"
#include "engine/script/CheckupAnswers.h"
#include "engine/script/Script.h"
#include "engine/view/ShotView.h"

#include "support/DatabaseLock.h"
#include "unit/CheckupAnswers.h"
#include "unit/PupilHouse.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <map>

namespace {

// The congratulation expected after Next on the last question, including its double blanks after
// the full stops.
const QString kCongratulation = QStringLiteral(
    "Congratulations!!! You have completed the Home Checkup.  Good job.  Now print it out, have your parents sign it "
    "and give it to your teacher.");
// Told when the HomeCheckup container cannot be marked, before the congratulation.
const QString kMissingContainer = QStringLiteral("Can't find Container HomeCheckup check database and try again.");

class HomeCheckupTest : public ::testing::Test {
protected:
    // Gives each test's pupil a HomeCheckup container row with state 0 in UserContainers, and adds
    // the same container to the current set. Finishing the questionnaire then has a container to
    // mark, both in memory and in the database.
    HomeCheckupTest()
    {
        house.sql(QStringLiteral(
            R"(INSERT INTO "Containers" ("Name", "Friendly Name", "State 0 Verbage", "State 1 Verbage", "GridOrder")
               VALUES ('HomeCheckup', 'The Home Checkup', 'not done', 'done', 7);
               INSERT INTO "UserContainers" ("User ID", "Container", "CurrentState") VALUES (%1, 'HomeCheckup', 0))")
                      .arg(gUserID));
        gCurrSet->AddContainer(scenekit::container(QStringLiteral("HomeCheckup"), 0));
    }
    ~HomeCheckupTest() override
    {
        checkup().hide();
        gComputerActivity = 0;
    }

    static Comp_HomeCheckup& checkup() { return Comp_HomeCheckup::instance(); }

    // Replaces the content's questions; each is (ID, Number, Sub Number, Text, Answer Style, choices...).
    void questions(const QString& values)
    {
        // Answers are cleared together with the questions, so answers from an earlier case cannot
        // decide where a new content resumes. `values` is appended as SQL right after VALUES.
        house.sql(QStringLiteral(R"(DELETE FROM "HomeCheckupAnswers"; DELETE FROM "Questions";
            INSERT INTO "Questions" ("ID", "Number", "Sub Number", "Text", "Answer Style", "List1", "List2", "List3",
                "List4", "List5", "List6", "List7", "List8") VALUES )") + values);
    }
    // Questions 1 to n, free text, with the ID equal to the number.
    void plainQuestions(int n)
    {
        // For n = 2 this gives "(1, 1, 0, 'Question text 1', 1, NULL, …), (2, 2, 0, 'Question text
        // 2', 1, NULL, …)": free text with no list choices.
        QStringList rows;
        for (int i = 1; i <= n; ++i)
            rows << QStringLiteral("(%1, %1, 0, 'Question text %1', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)").arg(i);
        questions(rows.join(u','));
    }
    void store(int questionId, const QString& answer) { StoreCheckupAnswer(*house.db, questionId, answer); }
    QVariant stored(int questionId) const { return StoredCheckupAnswer(*house.db, questionId); }
    int answerRows() const { return CheckupAnswerRows(*house.db); }

    // As the computer opens it: placed over the scene view and shown, then
    // Init. Every case opens it so, whatever test opened it before.
    void open()
    {
        checkup().PlaceAndShow();
        checkup().Init();
    }
    // The scene view itself is not on screen here: shown means the
    // questionnaire has not hidden itself.
    static bool shown() { return !checkup().isHidden(); }
    // Opens and steps to question `n` of plainly numbered questions; the
    // steps save nothing as long as the questions passed have no answer.
    void openOn(int n)
    {
        open();
        // At most 20 steps. The number after "Question " (mid(9)) is compared with n: a smaller
        // number goes Next and a larger one Previous. The cap ends a walk that never reaches n,
        // and the ASSERT below then reports it.
        for (int step = 0; step < 20 && label() != QStringLiteral("Question %1").arg(n); ++step) {
            if (label().mid(9).toInt() < n)
                next();
            else
                previous();
        }
        ASSERT_EQ(label(), QStringLiteral("Question %1").arg(n));
    }
    QString label() const { return checkup().QuestionNumber()->text(); }
    void next() { checkup().btnNext()->click(); }
    void previous() { checkup().btnPrevious()->click(); }
    void pressEnterIn(QWidget* widget)
    {
        // Only a press is sent, straight to the widget, with no release.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
    }
    QStringList messages() const { return house.prompts.texts(); }

    PupilHouse house;
};

// --- Where the questionnaire opens ---------------------------------------

TEST_F(HomeCheckupTest, OpensAfterTheLastAnsweredQuestionInQuestionnaireOrder)
{
    struct Case {
        const char* name;
        std::vector<int> answered;
        const char* opensAt;
    } cases[] = {
        {"none answered", {}, "Question 1"},
        {"1 to 5 answered", {1, 2, 3, 4, 5}, "Question 6"},
        {"only 9 answered", {9}, "Question 10"},
        {"only the first answered", {1}, "Question 2"},
        {"the last answered", {12}, "Question 12"},
        {"all answered", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "Question 12"},
    };
    // Each case rebuilds the twelve questions, which also clears earlier answers, and shuts the
    // questionnaire down. The next open therefore resumes only from that case's answers.
    for (const Case& c : cases) {
        plainQuestions(12);
        // "only 9 answered" opens at 10, so resuming follows the last answered question, not the
        // first unanswered one. With 12 answered there is nothing after it, so the questionnaire
        // stays on 12.
        for (int id : c.answered)
            store(id, QStringLiteral("answer %1").arg(id));
        open();
        EXPECT_EQ(label(), QString::fromLatin1(c.opensAt)) << c.name;
        // The activity value the test expects while the questionnaire is open.
        EXPECT_EQ(gComputerActivity, 4) << c.name;
        checkup().Shutdown();
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(HomeCheckupTest, ReopeningResumesFromTheStoredAnswersNotFromTheQuestionLastShown)
{
    plainQuestions(5);
    // Only question 1 gets an answer. Passing over 2 and 3 with empty fields stores nothing, so
    // reopening goes to 2 although 4 was on screen at Shutdown.
    open();
    checkup().txtAnswer()->setText(QStringLiteral("two of us"));
    next();
    next();
    next();
    EXPECT_EQ(label(), QStringLiteral("Question 4"));
    checkup().Shutdown();
    EXPECT_FALSE(shown());
    open();
    EXPECT_EQ(label(), QStringLiteral("Question 2"));
}

// --- What a question shows -----------------------------------------------

TEST_F(HomeCheckupTest, TheLabelCarriesTheLetterOfThePart)
{
    // Sub Number 2 shows as "b" and 26 as "z", the letter at that place in the alphabet; 0 shows
    // no letter.
    questions(QStringLiteral(R"(
        (1, 7, 0, 'Seven', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
        (2, 7, 2, 'Seven b', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
        (3, 12, 26, 'Twelve z', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL))"));
    open();
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        seen << label() + u'|' + checkup().QuestionText()->text();
        next();
    }
    EXPECT_EQ(seen, QStringList({"Question 7|Seven", "Question 7b|Seven b", "Question 12z|Twelve z"}));
}

TEST_F(HomeCheckupTest, TextsAreShownWholeWithinTheirLabels)
{
    questions(QStringLiteral(R"(
        (1, 1, 0, 'Short', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
        (2, 2, 0, 'Put a few drops of food colouring in the toilet cistern. After 15 minutes without flushing, is there colour in the bowl? Ask an adult to help you look.', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL))"));
    open();
    next();
    ASSERT_EQ(label(), QStringLiteral("Question 2"));
    // Each label must hold its whole word-wrapped text. The height needed for the label's own
    // font, width and alignment may not exceed its contents rectangle.
    for (const char* name : {"Label2", "Label3", "QuestionText"}) {
        const QLabel* text = checkup().findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(text, nullptr) << name;
        const QRect needed = QFontMetrics(text->font()).boundingRect(text->contentsRect(),
            int(text->alignment()) | Qt::TextWordWrap, text->text());
        EXPECT_LE(needed.height(), text->contentsRect().height()) << name;
    }
}

TEST_F(HomeCheckupTest, EachAnswerStyleShowsItsControlWithTheStoredAnswer)
{
    // The list question's choices include an empty string and NULLs, and the expected entries show
    // that both are left out.
    questions(QStringLiteral(R"(
        (1, 1, 0, 'Free', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
        (2, 2, 0, 'List', 2, 'one', '', 'two', NULL, 'three', NULL, NULL, NULL),
        (3, 3, 0, 'Yes or no', 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL))"));
    struct Case {
        int question;          // 1-3 above
        const char* answer;    // stored; nullptr for none
        const char* shows;     // "text:<selected text>", "list:<entry>", "yesno:No|Yes|none"
    } cases[] = {
        {1, nullptr, "text:"},
        {1, "four of us", "text:four of us"},
        {2, nullptr, "list:"},
        {2, "two", "list:two"},
        {2, "TWO", "list:"},       // not among the choices: nothing selected
        {3, nullptr, "yesno:none"},
        {3, "Yes", "yesno:Yes"},
        {3, "yes", "yesno:No"},    // only "Yes" exactly is Yes
        {3, "No", "yesno:No"},
        {3, "", "yesno:none"},
    };
    Comp_HomeCheckup& w = checkup();
    for (const Case& c : cases) {
        // Each case starts from no stored answers except its own.
        house.sql(QStringLiteral(R"(DELETE FROM "HomeCheckupAnswers")"));
        if (c.answer)
            store(c.question, QString::fromLatin1(c.answer));
        openOn(c.question);
        const QString what = QString::fromLatin1(c.shows);
        const QString context = QStringLiteral("question %1 answer %2").arg(c.question).arg(QString::fromLatin1(c.answer ? c.answer : "(none)"));
        if (what.startsWith(u"text:")) {
            EXPECT_TRUE(w.txtAnswer()->isVisibleTo(&w)) << qPrintable(context);
            EXPECT_FALSE(w.lstAnswer()->isVisibleTo(&w)) << qPrintable(context);
            EXPECT_FALSE(w.optYesNo(0)->isVisibleTo(&w)) << qPrintable(context);
            EXPECT_EQ(w.txtAnswer()->text(), what.mid(5)) << qPrintable(context);
            // The stored text is selected whole and the field has focus, so typing replaces it.
            EXPECT_EQ(w.txtAnswer()->selectedText(), what.mid(5)) << qPrintable(context);
            EXPECT_EQ(w.focusWidget(), w.txtAnswer()) << qPrintable(context);
        } else if (what.startsWith(u"list:")) {
            EXPECT_TRUE(w.lstAnswer()->isVisibleTo(&w)) << qPrintable(context);
            EXPECT_FALSE(w.txtAnswer()->isVisibleTo(&w)) << qPrintable(context);
            EXPECT_FALSE(w.optYesNo(1)->isVisibleTo(&w)) << qPrintable(context);
            QStringList entries;
            for (int i = 0; i < w.lstAnswer()->count(); ++i)
                entries << w.lstAnswer()->itemText(i);
            EXPECT_EQ(entries, QStringList({"one", "two", "three"})) << qPrintable(context);
            // An index below 0 means nothing is selected, and it is compared as an empty string.
            EXPECT_EQ(w.lstAnswer()->currentIndex() < 0 ? QString() : w.lstAnswer()->currentText(), what.mid(5))
                << qPrintable(context);
            EXPECT_EQ(w.focusWidget(), w.lstAnswer()) << qPrintable(context);
        } else {
            EXPECT_TRUE(w.optYesNo(0)->isVisibleTo(&w)) << qPrintable(context);
            EXPECT_TRUE(w.optYesNo(1)->isVisibleTo(&w)) << qPrintable(context);
            EXPECT_FALSE(w.txtAnswer()->isVisibleTo(&w)) << qPrintable(context);
            EXPECT_FALSE(w.lstAnswer()->isVisibleTo(&w)) << qPrintable(context);
            // optYesNo(1) is Yes and optYesNo(0) is No; for a yes-or-no question, focus goes to
            // Next.
            const QString selected = w.optYesNo(1)->isChecked() ? QStringLiteral("Yes")
                : w.optYesNo(0)->isChecked()                   ? QStringLiteral("No")
                                                               : QStringLiteral("none");
            EXPECT_EQ(selected, what.mid(6)) << qPrintable(context);
            EXPECT_EQ(w.focusWidget(), w.btnNext()) << qPrintable(context);
        }
        w.Shutdown();
    }
}

TEST_F(HomeCheckupTest, AStyleOutsideTheThreeLeavesTheAnswerControlsAsTheyWereAndSavesNothing)
{
    questions(QStringLiteral(R"(
        (1, 1, 0, 'Free', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
        (2, 2, 0, 'Odd', 9, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL))"));
    // Style 9 is none of the three styles. Next stores "typed" for question 1, and question 2 then
    // shows question 1's field with that text still in it. Leaving question 2 stores nothing for
    // it.
    open();
    checkup().txtAnswer()->setText(QStringLiteral("typed"));
    next();
    EXPECT_EQ(label(), QStringLiteral("Question 2"));
    EXPECT_EQ(checkup().QuestionText()->text(), QStringLiteral("Odd"));
    EXPECT_TRUE(checkup().txtAnswer()->isVisibleTo(&checkup()));
    EXPECT_EQ(checkup().txtAnswer()->text(), QStringLiteral("typed"));
    previous();
    EXPECT_EQ(stored(1), QVariant(QStringLiteral("typed")));
    EXPECT_TRUE(stored(2).isNull());
}

// --- When answers are written --------------------------------------------

TEST_F(HomeCheckupTest, AnAnswerIsWrittenOnNextPreviousAndCloseButNeverWhileTypingOrWhenEmpty)
{
    questions(QStringLiteral(R"(
        (1, 1, 0, 'Free', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
        (2, 2, 0, 'List', 2, 'one', 'two', NULL, NULL, NULL, NULL, NULL, NULL),
        (3, 3, 0, 'Yes or no', 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL))"));
    enum Leave { kNext, kPrevious, kClose };
    struct Case {
        const char* name;
        int question;
        const char* before;                  // stored before; nullptr none
        std::function<void(Comp_HomeCheckup&)> answer;
        Leave leave;
        const char* after;                   // stored after; nullptr none
    } cases[] = {
        {"text, Next", 1, nullptr, [](auto& w) { w.txtAnswer()->setText("three"); }, kNext, "three"},
        {"text replaced, Previous", 1, "old", [](auto& w) { w.txtAnswer()->setText("new"); }, kPrevious, "new"},
        {"text, close", 1, nullptr, [](auto& w) { w.txtAnswer()->setText("typed then closed"); }, kClose, "typed then closed"},
        {"blanks only are an answer", 1, "old", [](auto& w) { w.txtAnswer()->setText("   "); }, kNext, "   "},
        {"empty text keeps the old answer", 1, "old", [](auto& w) { w.txtAnswer()->clear(); }, kNext, "old"},
        {"empty text stores nothing", 1, nullptr, [](auto& w) { w.txtAnswer()->clear(); }, kClose, nullptr},
        {"list entry", 2, nullptr, [](auto& w) { w.lstAnswer()->setCurrentIndex(1); }, kNext, "two"},
        {"no list entry keeps", 2, "one", [](auto& w) { w.lstAnswer()->setCurrentIndex(-1); }, kPrevious, "one"},
        {"list answer not among the choices is kept", 2, "seven", [](auto&) {}, kNext, "seven"},
        {"yes", 3, nullptr, [](auto& w) { w.optYesNo(1)->setChecked(true); }, kNext, "Yes"},
        {"no over yes", 3, "Yes", [](auto& w) { w.optYesNo(0)->setChecked(true); }, kClose, "No"},
        {"lower-case yes is saved as No", 3, "yes", [](auto&) {}, kPrevious, "No"},
        {"no option stores nothing", 3, nullptr, [](auto&) {}, kClose, nullptr},
    };
    // Each case stores its "before" answer, opens on its question and changes the control. It then
    // checks that the database still holds "before" until the question is left.
    for (const Case& c : cases) {
        house.sql(QStringLiteral(R"(DELETE FROM "HomeCheckupAnswers")"));
        if (c.before)
            store(c.question, QString::fromLatin1(c.before));
        openOn(c.question);
        c.answer(checkup());
        // Read before leaving, to show that typing or choosing writes nothing yet.
        const QVariant whileTyping = stored(c.question);
        EXPECT_EQ(whileTyping, c.before ? QVariant(QString::fromLatin1(c.before)) : QVariant()) << c.name;
        switch (c.leave) {
        case kNext: next(); break;
        case kPrevious: previous(); break;
        case kClose: checkup().Shutdown(); break;
        }
        // The cases show that blanks count as an answer, that an empty field or no selection keeps
        // the old answer, and that a stored lower-case "yes" is saved as "No".
        EXPECT_EQ(stored(c.question), c.after ? QVariant(QString::fromLatin1(c.after)) : QVariant()) << c.name;
        // Resets for the next case; a case that already closed is shut down a second time.
        checkup().Shutdown();
    }
    // One row per question however often it was saved.
    store(1, QStringLiteral("first"));
    openOn(1);
    checkup().txtAnswer()->setText(QStringLiteral("again"));
    next();
    previous();
    checkup().txtAnswer()->setText(QStringLiteral("and again"));
    next();
    EXPECT_EQ(stored(1), QVariant(QStringLiteral("and again")));
    // Saving question 1 three times updates its one row rather than adding rows.
    EXPECT_EQ(answerRows(), 1);
}

TEST_F(HomeCheckupTest, EnterPressesNextFromTheAnswerControls)
{
    questions(QStringLiteral(R"(
        (1, 1, 0, 'Free', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
        (2, 2, 0, 'List', 2, 'one', 'two', NULL, NULL, NULL, NULL, NULL, NULL),
        (3, 3, 0, 'Yes or no', 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
        (4, 4, 0, 'Last', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL))"));
    open();
    checkup().txtAnswer()->setText(QStringLiteral("by Enter"));
    // Enter in each answer control behaves as Next: it stores the answer and moves on.
    pressEnterIn(checkup().txtAnswer());
    EXPECT_EQ(label(), QStringLiteral("Question 2"));
    EXPECT_EQ(stored(1), QVariant(QStringLiteral("by Enter")));
    checkup().lstAnswer()->setCurrentIndex(0);
    pressEnterIn(checkup().lstAnswer());
    EXPECT_EQ(label(), QStringLiteral("Question 3"));
    EXPECT_EQ(stored(2), QVariant(QStringLiteral("one")));
    checkup().optYesNo(1)->setChecked(true);
    pressEnterIn(checkup().optYesNo(1));
    EXPECT_EQ(label(), QStringLiteral("Question 4"));
    EXPECT_EQ(stored(3), QVariant(QStringLiteral("Yes")));
}

// --- The end of the questionnaire ----------------------------------------

TEST_F(HomeCheckupTest, EveryNextOnTheLastQuestionSavesCongratulatesAndMarksTheContainer)
{
    plainQuestions(2);
    store(1, QStringLiteral("one"));
    // Question 1 is answered, so opening resumes at the last question and Next there finishes the
    // questionnaire.
    open();
    ASSERT_EQ(label(), QStringLiteral("Question 2"));
    checkup().txtAnswer()->setText(QStringLiteral("last"));
    // Cleared so that only the refresh caused by this Next is seen.
    house.refreshes.clear();
    next();
    EXPECT_EQ(stored(2), QVariant(QStringLiteral("last")));
    ASSERT_EQ(house.prompts.shown.size(), 1u);
    EXPECT_EQ(house.prompts.shown[0].text, kCongratulation);
    EXPECT_EQ(house.prompts.shown[0].title, QStringLiteral("You did it!"));
    EXPECT_EQ(house.prompts.shown[0].buttons, Buttons::Ok);
    // The container's state is set in memory as well as in the UserContainers row.
    EXPECT_EQ(house.inMemory(QStringLiteral("HomeCheckup")).M_CurrentState, 1);
    EXPECT_EQ(house.stored(QStringLiteral("HomeCheckup"), QStringLiteral("CurrentState")).toInt(), 1);
    EXPECT_EQ(house.refreshed(), QStringLiteral("keep"));
    // The questionnaire stays on the last question with its answer.
    EXPECT_EQ(label(), QStringLiteral("Question 2"));
    EXPECT_EQ(checkup().txtAnswer()->text(), QStringLiteral("last"));

    // Again: the message and the state every time.
    house.sql(QStringLiteral(R"(UPDATE "UserContainers" SET "CurrentState" = 0 WHERE "Container" = 'HomeCheckup')"));
    next();
    EXPECT_EQ(house.prompts.shown.size(), 2u);
    EXPECT_EQ(house.stored(QStringLiteral("HomeCheckup"), QStringLiteral("CurrentState")).toInt(), 1);

    // Previous on the first question stays there without a message.
    previous();
    previous();
    previous();
    EXPECT_EQ(label(), QStringLiteral("Question 1"));
    EXPECT_EQ(house.prompts.shown.size(), 2u);
}

TEST_F(HomeCheckupTest, WithoutTheHomeCheckupContainerTheMissingContainerIsReportedAndTheQuestionnaireGoesOn)
{
    struct Case {
        const char* name;
        // Removes the container either from the database rows or from the set. The second case
        // puts in a new set whose only shot holds no container.
        std::function<void()> breakIt;
    } cases[] = {
        {"no row in the database",
         [this] { house.sql(QStringLiteral(R"(DELETE FROM "UserContainers" WHERE "Container" = 'HomeCheckup')")); }},
        {"not in the set", [] {
             auto set = std::make_shared<cSet>();
             set->AddShot(QStringLiteral("Kitchen"));
             gCurrSet = set;
             gCurrShot = set->Shot(0);
         }},
    };
    for (const Case& c : cases) {
        // One question makes the first question also the last, so Next finishes the questionnaire.
        plainQuestions(1);
        c.breakIt();
        house.prompts.shown.clear();
        open();
        checkup().txtAnswer()->setText(QStringLiteral("done"));
        next();
        // The mark is tried before the congratulation.
        EXPECT_EQ(messages(), QStringList({kMissingContainer, kCongratulation})) << c.name;
        EXPECT_EQ(stored(1), QVariant(QStringLiteral("done"))) << c.name;
        EXPECT_EQ(label(), QStringLiteral("Question 1")) << c.name;
        EXPECT_TRUE(shown()) << c.name;
        checkup().Shutdown();
    }
}

// --- Content the questionnaire cannot ask from ---------------------------

TEST_F(HomeCheckupTest, NoQuestionsAtAllIsReportedAndTheQuestionnaireCloses)
{
    house.sql(QStringLiteral(R"(DELETE FROM "Questions")"));
    open();
    EXPECT_EQ(messages(), QStringList({QStringLiteral("The Home Checkup has no questions. Check the database and try again.")}));
    EXPECT_FALSE(shown());
    // Closing on no questions also sets the activity back to 0.
    EXPECT_EQ(gComputerActivity, 0);
    // Nothing left to save or step through.
    next();
    previous();
    checkup().Shutdown();
    EXPECT_EQ(answerRows(), 0);
    EXPECT_EQ(messages().size(), 1);
}

TEST_F(HomeCheckupTest, AQuestionWithoutNumberOrTextShowsWhatItHas)
{
    plainQuestions(2);
    // Rewrites the stored query named GetHomeCheckupQuestions. It then returns a NULL number for
    // question 1 and a NULL text for question 2, while the table itself keeps both.
    house.sql(QStringLiteral(R"(UPDATE "StoredQueries" SET "Sql" =
        'SELECT "ID", CASE "ID" WHEN 1 THEN NULL ELSE "Number" END AS "Number", "Sub Number",
                CASE "ID" WHEN 2 THEN NULL ELSE "Text" END AS "Text", "Answer Style"
         FROM "Questions" ORDER BY "ID"'
        WHERE "Name" = 'GetHomeCheckupQuestions')"));
    open();
    // A NULL number leaves "Question " with nothing after it.
    EXPECT_EQ(label(), QStringLiteral("Question "));
    EXPECT_EQ(checkup().QuestionText()->text(), QStringLiteral("Question text 1"));
    checkup().txtAnswer()->setText(QStringLiteral("still saved"));
    next();
    EXPECT_EQ(label(), QStringLiteral("Question 2"));
    EXPECT_EQ(checkup().QuestionText()->text(), QString());
    EXPECT_EQ(stored(1), QVariant(QStringLiteral("still saved")));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(HomeCheckupTest, ADatabaseErrorUnderAButtonIsShownAndTheTypedAnswerStaysOnScreen)
{
    plainQuestions(2);
    open();
    checkup().txtAnswer()->setText(QStringLiteral("keep me"));
    // With the table gone, storing on Next fails. The message must name the table, and the
    // question and typed text stay as they were.
    house.sql(QStringLiteral(R"(DROP TABLE "HomeCheckupAnswers")"));
    next();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("HomeCheckupAnswers"))) << qPrintable(messages()[0]);
    EXPECT_EQ(label(), QStringLiteral("Question 1"));
    EXPECT_EQ(checkup().txtAnswer()->text(), QStringLiteral("keep me"));
}

// An answer the database refuses (another program holds it locked) is told in
// the pupil's words, whether a button or a hot spot's click moves on from it:
// the questionnaire stays open on that question with the answer on screen,
// and once the lock is gone the same step stores it.
TEST_F(HomeCheckupTest, AnAnswerTheDatabaseRefusesIsToldAndStaysOnScreen)
{
    gPlayMode = 1;
    ShotView& view = TheShotView();
    // A hot spot over the rectangle given by 10, 10, 50, 50; the mouse-down at 30, 30 lies within
    // it.
    const auto computer = gCurrShot->HotSpot(gCurrShot->AddHotSpot(10, 10, 50, 50));
    computer->SetNumScriptLines(1);
    // Returns a step that gives the hot spot a single script line and then clicks it, with nCurrHS
    // reset to -1 before each click.
    const auto clickComputer = [&](const char* line) {
        return [&view, computer, line] {
            computer->SetScriptLine(0, QString::fromLatin1(line));
            view.nCurrHS = -1;
            view.DisplayView_MouseDown(1, 0, 30, 30);
        };
    };
    struct Case {
        const char* what;
        std::function<void()> moveOn;
        // The gComputerActivity value expected once the step goes through.
        int16_t activityAfter;
    } const cases[] = {
        {"Next", [this] { next(); }, 4},
        {"a hot spot that shuts the computer down", clickComputer("computer shutdown"), 0},
        {"a hot spot that opens the calculator", clickComputer("computer cleanair"), 3},
    };
    plainQuestions(2);
    for (const Case& c : cases) {
        // Opened by the script line, as a hot spot would open it.
        RunScriptLine(QStringLiteral("computer homecheckup"));
        ASSERT_EQ(label(), QStringLiteral("Question 1")) << c.what;
        checkup().txtAnswer()->setText(QStringLiteral("keep me"));
        house.prompts.shown.clear();
        {
            // The lock lasts for this block only, so the step runs while it is held and the retry
            // below runs after it is gone.
            DatabaseLock lock(house.db->FilePath());
            ASSERT_TRUE(lock.locked());
            c.moveOn();
        }
        ASSERT_EQ(messages().size(), 1) << c.what;
        EXPECT_TRUE(messages()[0].startsWith(kAnswerNotSavedText)) << c.what << ": " << messages()[0].toStdString();
        // Under the lock nothing moves on: the activity is unchanged, the questionnaire is still
        // shown on the same question with the same text, and nothing is stored. This holds even
        // when the hot spot's command would shut down or switch activity.
        EXPECT_EQ(gComputerActivity, 4) << c.what;
        EXPECT_FALSE(checkup().isHidden()) << c.what;
        EXPECT_EQ(label(), QStringLiteral("Question 1")) << c.what;
        EXPECT_EQ(checkup().txtAnswer()->text(), QStringLiteral("keep me")) << c.what;
        EXPECT_FALSE(stored(1).isValid()) << c.what;

        house.prompts.shown.clear();
        // The same step again with the lock gone stores the answer and then does what the step
        // does.
        c.moveOn();
        EXPECT_TRUE(messages().isEmpty()) << c.what;
        EXPECT_EQ(stored(1), QVariant(QStringLiteral("keep me"))) << c.what;
        EXPECT_EQ(gComputerActivity, c.activityAfter) << c.what;
        // Closes and clears the answers so the next case opens on question 1 again.
        RunScriptLine(QStringLiteral("computer shutdown"));
        house.sql(QStringLiteral(R"(DELETE FROM "HomeCheckupAnswers")"));
    }
}

// With the database locked, a questionnaire whose answer on screen is the one
// already stored closes as usual: there is nothing new to write, and a refusal
// would hold the pupil in it (Exit refuses while an activity is open).
TEST_F(HomeCheckupTest, AStoredAnswerUnchangedOnScreenClosesUnderALock)
{
    questions(QStringLiteral(R"((1, 1, 0, 'How do you shower?', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
        (2, 2, 0, 'What heats your water?', 2, 'Gas', 'Oil', 'Sun', NULL, NULL, NULL, NULL, NULL),
        (3, 3, 0, 'Do you have a water meter?', 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
        (4, 4, 0, 'Is the tap dripping?', 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL))"));
    const std::map<int, QString> answers {
        {1, QStringLiteral("Two showers a day")}, {2, QStringLiteral("Oil")}, {3, QStringLiteral("Yes")}, {4, QStringLiteral("No")}};
    // One stored answer for each style: free text, a list choice and both yes-or-no values.
    for (const auto& [question, answer] : answers)
        store(question, answer);
    for (const auto& [question, answer] : answers) {
        SCOPED_TRACE(answer.toStdString());
        // openOn shows each stored answer in its control, so what is on screen equals what is
        // stored.
        openOn(question);
        house.prompts.shown.clear();
        {
            DatabaseLock lock(house.db->FilePath());
            ASSERT_TRUE(lock.locked());
            // Closing must not throw even though the database is locked.
            EXPECT_NO_THROW(RunScriptLine(QStringLiteral("computer shutdown")));
        }
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_TRUE(checkup().isHidden());
        EXPECT_EQ(gComputerActivity, 0);
        EXPECT_EQ(stored(question), QVariant(answer));
    }
    // Closing under the lock added no rows: still one per question.
    EXPECT_EQ(answerRows(), 4);
}

} // namespace
