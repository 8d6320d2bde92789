// The home checkup's printout, compared line by line with the text it must
// give: the column layout, the grouping of a question's parts, the one line
// break of a long text, questions beyond the layout's limits (printed in full,
// never cut), and the printout made from the pupil's stored answers.
#include "activities/HomeCheckup/Comp_HomeCheckup.h"
#include "activities/HomeCheckup/HomeCheckupPrintout.h"

#include "support/FakePrinter.h"
#include "unit/CheckupAnswers.h"
#include "unit/PupilHouse.h"

#include "engine/base/Errors.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// The fixed closing lines of every printout, eight in all. The last one is the longest line and
// gives the page width that the layout test expects in printout.columns.
const QStringList kSignatureBlock = {
    "", "", "",
    "Parent/Teacher Signature: _________________________________________ Date: ______________",
    "", "",
    "Thank you for completing the Home Checkup!",
    "The answers will be used to help better understand the water and energy needs of your community.",
};

// A null answer makes the question unanswered, and its answer column is printed empty.
PrintedQuestion question(QVariant number, QVariant sub, const char* text, const char* answer = nullptr)
{
    return {number, sub, QString::fromLatin1(text), answer ? std::optional(QString::fromLatin1(answer)) : std::nullopt};
}

// The lines between the heading block (heading, empty line, name, empty line)
// and the signature block.
QStringList body(const TextPrintout& printout)
{
    // Skips the four heading lines and drops the eight signature lines from the end; mid takes a
    // start and a length. For example, 18 lines give mid(4, 6), the six lines in between.
    return printout.lines.mid(4, printout.lines.size() - 4 - kSignatureBlock.size());
}

void expectLines(const QStringList& actual, const QStringList& expected, const char* name)
{
    EXPECT_EQ(actual.size(), expected.size()) << name;
    for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i)
        EXPECT_EQ(actual.value(i, QStringLiteral("<none>")), expected.value(i, QStringLiteral("<none>")))
            << name << ", line " << i;
}

// Each answer as it reads from column 70 on: its question's line and the
// lines below that hold nothing left of that column.
QStringList answersInColumn70(const QStringList& lines)
{
    // Column 70 is index 69, so 69 blanks fill everything to its left.
    const QString blanks(69, u' ');
    QStringList answers;
    for (const QString& line : lines) {
        // A line no longer than 69 characters ends before the answer column and holds no part of
        // an answer.
        if (line.size() <= 69)
            continue;
        // A line that is blank up to column 70 goes on with the answer before it; any other line
        // starts a new answer. For example, "Take shorter showers, fix " + "the dripping tap and
        // water " + "the garden at night" joins back into the whole answer, because the pieces
        // keep their trailing blanks.
        if (line.startsWith(blanks) && !answers.isEmpty())
            answers.last() += line.mid(69);
        else
            answers << line.mid(69);
    }
    return answers;
}

TEST(HomeCheckupPrintoutLayout, QuestionsFollowTheColumnsAndAreNeverCut)
{
    struct Case {
        const char* name;
        QList<PrintedQuestion> questions;
        // The expected body lines. Labels are "Question " plus the number and part letter
        // right-aligned in three characters and a colon, so 7 gives "Question   7:" and part 1
        // gives "Question  7a:". The text starts in column 15, and every line with a label is
        // padded to column 70 even when it has no answer.
        QStringList lines;
    } cases[] = {
        {"parts of one number stay together; labels end in column 14",
         {question(7, 0, "How many taps are in your home?", "4"), question(7, 1, "Do any of them drip?"),
          question(7, 2, "How many drip?", "1"), question(8, 0, "Eight", "yes")},
         {"",
          "Question   7: How many taps are in your home?                        4",
          "Question  7a: Do any of them drip?                                   ",
          "Question  7b: How many drip?                                         1",
          "",
          "Question   8: Eight                                                  yes"}},
        {"a text of exactly 50 characters stays on one line",
         {question(1, 0, "Do you turn off the tap while brushing your teeth?", "Yes")},
         {"",
          "Question   1: Do you turn off the tap while brushing your teeth?     Yes"}},
        {"51 characters break once after the last blank within 50",
         {question(2, 0, "How often do you leave the lights on in afternoons?", "Never"), question(2, 1, "Short")},
         {"",
          "Question   2: How often do you leave the lights on in ",
          "              afternoons?                                            Never",
          "Question  2a: Short                                                  "}},
        {"a first question numbered 0 has no empty line of its own",
         {question(0, 0, "Warm-up", "ok"), question(1, 0, "One")},
         {"Question   0: Warm-up                                                ok",
          "",
          "Question   1: One                                                    "}},
        {"a number wider than three characters puts its label on a line of its own",
         {question(1000, 0, "Big numbers fit too", "ok"), question(100, 1, "Part a of a hundred"),
          question(7, 30, "Part thirty")},
         {"",
          "Question 1000: ",
          "              Big numbers fit too                                    ok",
          "",
          "Question 100a: ",
          "              Part a of a hundred                                    ",
          "",
          "Question 7.30: ",
          "              Part thirty                                            "}},
        {"no blank within the first 50 characters breaks after 50",
         {question(5, 0, "Supercalifragilisticexpialidocious-water-and-energy-savers", "yes")},
         {"",
          "Question   5: Supercalifragilisticexpialidocious-water-and-energ",
          "              y-savers                                               yes"}},
        {"a rest longer than 55 characters breaks again",
         {question(6, 0, "Think about the last time your family used the washing machine and count how many loads "
                         "went through it in the whole week together", "Four")},
         {"",
          "Question   6: Think about the last time your family used the ",
          "              washing machine and count how many loads went through ",
          "              it in the whole week together                          Four"}},
        {"an answer too long for its column goes on over the next lines from column 70",
         {question(9, 0, "What could your family do?", "Take shorter showers, fix the dripping tap and water the garden at night"),
          question(10, 0, "Ten", "Averyveryverylongwordwithoutanyblanks")},
         {"",
          "Question   9: What could your family do?                             Take shorter showers, fix ",
          "                                                                     the dripping tap and water ",
          "                                                                     the garden at night",
          "",
          "Question  10: Ten                                                    Averyveryverylongwordwithou",
          "                                                                     tanyblanks"}},
        {"no number, no text",
         {question(QVariant(), QVariant(), "", "kept")},
         {"",
          "Question    :                                                        kept"}},
    };
    // Each case is printed with the same date and name. Only the body is compared here, because
    // the heading and signature block are checked in the next test.
    for (const Case& c : cases) {
        const TextPrintout printout = HomeCheckupPrintout(c.questions, QStringLiteral("12/14/26"), QStringLiteral("kate"));
        expectLines(body(printout), c.lines, c.name);
        // Every answer starts in column 70 and goes on there; the page's
        // width is the fixed layout's, whatever the answers.
        for (const PrintedQuestion& q : c.questions) {
            if (q.answer) {
                EXPECT_TRUE(answersInColumn70(printout.lines).contains(*q.answer)) << c.name << ": " << qPrintable(*q.answer);
            }
        }
        // The width stays that of the longest fixed line however long an answer is. The loop below
        // checks that the answer wrapping keeps every line within it.
        EXPECT_EQ(printout.columns, kSignatureBlock.last().size()) << c.name;
        for (const QString& line : printout.lines)
            EXPECT_LE(line.size(), printout.columns) << c.name << ": " << qPrintable(line);
    }
}

TEST(HomeCheckupPrintoutLayout, HeadingRuleNameAndSignatureBlock)
{
    // The date is passed in a different form from the other test to show that the heading prints
    // it exactly as given.
    const TextPrintout printout = HomeCheckupPrintout({question(1, 0, "One", "1")}, QStringLiteral("14.12.26"),
                                                      QStringLiteral("Kate O'Neil"));
    expectLines(printout.lines.mid(0, 4),
                {"Home Checkup Printout - 14.12.26", "", "Student Name: Kate O'Neil", ""}, "heading");
    // The rule is expected below the first line, the heading.
    EXPECT_EQ(printout.ruleBelowLine, 0);
    expectLines(printout.lines.mid(printout.lines.size() - kSignatureBlock.size()), kSignatureBlock, "signature");
    EXPECT_EQ(printout.documentName, QStringLiteral("Home Checkup"));
}

// --- The printout from the questionnaire ---------------------------------

class HomeCheckupPrintTest : public ::testing::Test {
protected:
    // Sets the global user name that the printout below is expected to show after "Student Name:
    // ".
    HomeCheckupPrintTest() { gUserName = QStringLiteral("kate"); }
    // The questionnaire is one shared instance that outlives each test. It is hidden and
    // gComputerActivity is cleared so that the next test does not start from this one's state.
    ~HomeCheckupPrintTest() override
    {
        checkup().hide();
        gComputerActivity = 0;
    }
    static Comp_HomeCheckup& checkup() { return Comp_HomeCheckup::instance(); }
    // As the computer opens it.
    static void open()
    {
        checkup().PlaceAndShow();
        checkup().Init();
    }
    // Writes straight into the pupil house's database, so the questionnaire later opens with those
    // answers already stored.
    void store(int questionId, const QString& answer) { StoreCheckupAnswer(*house.db, questionId, answer); }
    int answerRows() const { return CheckupAnswerRows(*house.db); }
    // Today's date in the system locale's short format, the form the heading is expected to carry.
    static QString today() { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat); }

    PupilHouse house;
    // Collects each printout in texts and answers with its outcome field.
    FakePrinter printer;
};

TEST_F(HomeCheckupPrintTest, PrintsTheStoredAnswersNotTheOneOnScreenAndReturnsToQuestionOne)
{
    // The tiny content asks 1a (free text), 1b (list) and 2 (yes or no).
    store(12, QStringLiteral("four"));
    // In this content, ID 12 is question 1a and ID 11 is question 1b, which is why "four" is
    // printed under 1a.
    store(11, QStringLiteral("4-7"));
    // With both parts of question 1 answered, opening resumes at question 2.
    open();
    ASSERT_EQ(checkup().QuestionNumber()->text(), QStringLiteral("Question 2"));
    checkup().optYesNo(1)->setChecked(true); // chosen, not confirmed with Next

    const QString date = today();
    // Printed twice, to show that printing changes nothing the next printout reads.
    checkup().PrintQuestionaire();
    checkup().PrintQuestionaire();
    ASSERT_EQ(printer.texts.size(), 2u);
    QStringList expected = {"Home Checkup Printout - " + date, "", "Student Name: kate", "", "",
        "Question  1a: How many people live at home?                          four",
        "Question  1b: How many showers a week?                               4-7",
        "",
        "Question   2: Do you turn off the lights?                            ",
    };
    expected += kSignatureBlock;
    expectLines(printer.texts[0].lines, expected, "first printout");
    expectLines(printer.texts[1].lines, expected, "second printout");
    EXPECT_EQ(printer.texts[0].ruleBelowLine, 0);

    // Still two rows: the unconfirmed Yes on question 2 was neither printed nor stored.
    EXPECT_EQ(answerRows(), 2);
    // After printing, the questionnaire is back on its first part, showing that part's stored
    // answer.
    EXPECT_EQ(checkup().QuestionNumber()->text(), QStringLiteral("Question 1a"));
    EXPECT_EQ(checkup().txtAnswer()->text(), QStringLiteral("four"));
    EXPECT_TRUE(house.prompts.shown.empty());
}

TEST_F(HomeCheckupPrintTest, WhatBecameOfThePrintoutIsToldAndTheQuestionnaireGoesOn)
{
    struct Case {
        const char* name;
        PrintOutcome outcome;
        // The expected message. A set second outcome field is told as the place a PDF was saved,
        // and a set third field is told after "The printout could not be made: ".
        const char* message; // nullptr: none
    } cases[] = {
        {"printed", {true, {}, {}}, nullptr},
        {"saved as a PDF", {true, QStringLiteral("/home/kate/Documents/Brimhollow/Home Checkup.pdf"), {}},
         "There is no printer, so the printout was saved as /home/kate/Documents/Brimhollow/Home Checkup.pdf"},
        {"not made", {false, {}, QStringLiteral("the folder cannot be written.")},
         "The printout could not be made: the folder cannot be written."},
    };
    for (const Case& c : cases) {
        house.prompts.shown.clear();
        printer.outcome = c.outcome;
        open();
        checkup().PrintQuestionaire();
        EXPECT_EQ(house.prompts.texts(), c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList())
            << c.name;
        // Whatever the outcome, the questionnaire is on 1a, and Next still stores and moves on
        // from there.
        EXPECT_EQ(checkup().QuestionNumber()->text(), QStringLiteral("Question 1a")) << c.name;
        checkup().txtAnswer()->setText(QStringLiteral("three"));
        checkup().btnNext()->click();
        EXPECT_EQ(checkup().QuestionNumber()->text(), QStringLiteral("Question 1b")) << c.name;
        // Shutdown and clearing the answers let the next case open on 1a again.
        checkup().Shutdown();
        house.sql(QStringLiteral(R"(DELETE FROM "HomeCheckupAnswers")"));
    }
}

TEST_F(HomeCheckupPrintTest, AFailedPrintoutLeavesTheQuestionOnScreenWithItsTypedAnswer)
{
    open();
    checkup().txtAnswer()->setText(QStringLiteral("typed"));
    // With the answers table renamed away, reading the stored answers fails. PrintQuestionaire
    // then throws a DatabaseError before anything reaches the printer.
    house.sql(QStringLiteral(R"(ALTER TABLE "HomeCheckupAnswers" RENAME TO "Away")"));
    EXPECT_THROW(checkup().PrintQuestionaire(), DatabaseError);
    EXPECT_TRUE(printer.texts.empty());
    // Renamed back so that the Next below can store.
    house.sql(QStringLiteral(R"(ALTER TABLE "Away" RENAME TO "HomeCheckupAnswers")"));
    // The typed answer still belongs to the question on screen.
    EXPECT_EQ(checkup().QuestionNumber()->text(), QStringLiteral("Question 1a"));
    checkup().btnNext()->click();
    // "typed" is stored under ID 12, question 1a, which shows the text stayed in the field through
    // the failed printout.
    EXPECT_EQ(StoredCheckupAnswer(*house.db, 12), QVariant(QStringLiteral("typed")));
    EXPECT_EQ(checkup().QuestionNumber()->text(), QStringLiteral("Question 1b"));
}

} // namespace
