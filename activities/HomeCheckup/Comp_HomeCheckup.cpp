/*
 * Runs the home checkup as a window over a query result with one current row. ShowQuestion reads
 * that row and shows the answer control that its "Answer Style" calls for, filled with the stored
 * answer. SaveAnswer reads the same control back and writes a non-empty answer under the row's ID.
 * Next and Previous always save before they move and show the question after, so what is on screen
 * belongs to the current row. Printing builds its list from a second result of the same query and
 * then returns the window to the first question.
 */
#include "activities/HomeCheckup/Comp_HomeCheckup.h"

#include "activities/HomeCheckup/HomeCheckupPrintout.h"
#include "engine/base/Errors.h"
#include "engine/base/FormInstance.h"
#include "engine/base/Globals.h"
#include "engine/base/HandlerGuard.h"
#include "engine/base/Printer.h"
#include "engine/base/Prompts.h"
#include "engine/model/Database.h"
#include "engine/script/CheckupAnswers.h"
#include "engine/script/ContainerRows.h"
#include "engine/script/ScriptCommands.h"
#include "engine/view/ArialFont.h"
#include "frontend/common/InGameText.h"

#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace {

// The query that Init opens for the pupil's walk and that PrintQuestionaire opens again for the
// printout.
const QString kQuestions = QStringLiteral("GetHomeCheckupQuestions");

// Values of the "Answer Style" field; any other value, including a missing or non-numeric one,
// changes no answer control and saves nothing.
enum AnswerStyle { kFreeText = 1, kList = 2, kYesNo = 3 };
// Choices come from the fields List1 to List8.
constexpr int kListFields = 8;

// Every control placed this way gets a bold Arial font of the given size.
template <typename Control>
Control* place(Control* control, const char* name, QRect where, double points)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(where);
    control->setFont(ArialFont(points, true));
    return control;
}

// Shows `text` at the design's size, or a little smaller where this system's
// fonts would wrap it onto more lines than the label has room for, so that no
// line is cut off.
void setFittingText(QLabel* label, const QString& text, double points)
{
    QFont font = label->font();
    font.setPointSizeF(points);
    constexpr double kSmallest = 7.0;
    // Each step takes 0.25 points off until the wrapped text fits the label's height; from 11.25
    // that is at most 17 steps, and at 7 points the text is set even if it is still too tall.
    while (font.pointSizeF() > kSmallest
           && QFontMetrics(font).boundingRect(label->contentsRect(), int(label->alignment()) | Qt::TextWordWrap, text).height()
               > label->contentsRect().height())
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
    label->setText(text);
}

void setBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without auto fill, a label does not paint its Window colour.
    widget->setAutoFillBackground(true);
}

// A field of the current question; a field the content does not give reads as Null.
QVariant field(const Recordset& question, const QString& name)
{
    return question.HasField(name) ? question.Value(name) : QVariant();
}

int answerStyle(const Recordset& question)
{
    bool isNumber = false;
    // A Null or non-numeric style gives 0, which every switch on it treats as no style.
    const int style = field(question, QStringLiteral("Answer Style")).toInt(&isNumber);
    return isNumber ? style : 0;
}

// The answer is found by the question's "ID", whichever result the question row comes from.
Recordset answerOf(const Recordset& question) { return OpenCheckupAnswer(question.Value(QStringLiteral("ID"))); }

} // namespace

Comp_HomeCheckup& Comp_HomeCheckup::instance() { return FormInstance<Comp_HomeCheckup>(); }

Comp_HomeCheckup::Comp_HomeCheckup() : ActivityWindow(4, QStringLiteral("Home Checkup"))
{
    QLabel* title = AddArialLabel(this, QStringLiteral("Label1"), {0, 0, 625, 25}, 15.75, false);
    title->setText(QStringLiteral("HOME CHECKUP"));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette red = title->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    title->setPalette(red);
    setFittingText(AddArialLabel(this, QStringLiteral("Label2"), {8, 24, 609, 73}, 11.25, false), QStringLiteral(
            "The Home Checkup is designed to help you and your family better understand how efficiently water and "
            "energy are used around your home. Read each question carefully.  Print out the home checkup if you need "
            "it to help you gather the information. There are 35 questions, some may require your parent's or an "
            "adult's help, or refer back to the answers from your activities."), 11.25);
    setFittingText(AddArialLabel(this, QStringLiteral("Label3"), {8, 96, 617, 57}, 11.25, false), QStringLiteral(
            "To complete the questions just choose the most appropriate answer. When your done, print it out and "
            "have your parent or teacher sign the completed questionnaire.  Have fun!"), 11.25);

    // The number and text labels get their colours once; ShowQuestion only changes their text.
    m_questionNumber = AddArialLabel(this, QStringLiteral("QuestionNumber"), {264, 144, 105, 25}, 11.25, true);
    m_questionNumber->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackground(m_questionNumber, QColor(0xC0, 0xC0, 0xFF));
    m_questionText = AddArialLabel(this, QStringLiteral("QuestionText"), {40, 176, 553, 41}, 11.25, true);
    m_questionText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackground(m_questionText, QColor(0xFF, 0xFF, 0xC0));

    m_txtAnswer = place(new QLineEdit(this), "txtAnswer", {152, 224, 353, 25}, 12);
    m_txtAnswer->hide();
    m_lstAnswer = place(new QComboBox(this), "lstAnswer", {200, 224, 257, 27}, 12);
    m_lstAnswer->setEditable(false);
    m_lstAnswer->hide();
    // Index 0 is No and index 1 is Yes, an order that ShowQuestion and SaveAnswer both rely on.
    m_optYesNo[0] = place(new QRadioButton(QStringLiteral("No"), this), "optYesNo0", {304, 224, 89, 17}, 12);
    m_optYesNo[1] = place(new QRadioButton(QStringLiteral("Yes"), this), "optYesNo1", {304, 248, 89, 17}, 12);

    m_btnPrevious = place(new QPushButton(QStringLiteral("&Previous"), this), "btnPrevious", {40, 272, 193, 41}, 12);
    m_btnNext = place(new QPushButton(QStringLiteral("&Next"), this), "btnNext", {248, 272, 345, 41}, 12);
    // A focused button takes Enter itself; anywhere else Enter reaches the
    // window, which presses Next.
    m_btnPrevious->setAutoDefault(true);
    m_btnNext->setAutoDefault(true);
    m_btnNext->setDefault(true);
    connect(m_btnPrevious, &QPushButton::clicked, this, [this] { ShowErrorsOf([this] { btnPrevious_Click(); }); });
    connect(m_btnNext, &QPushButton::clicked, this, [this] { ShowErrorsOf([this] { btnNext_Click(); }); });
}

void Comp_HomeCheckup::keyPressEvent(QKeyEvent* event)
{
    // Both the main Return key and the keypad Enter key count, and the event is not passed on.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_btnNext->click();
        return;
    }
    ActivityWindow::keyPressEvent(event);
}

// False when the result is empty or has been moved past either end; every method that reads or
// saves the current row checks it first.
bool Comp_HomeCheckup::OnAQuestion() const { return !m_Questions.IsEOF() && !m_Questions.IsBOF(); }

Recordset Comp_HomeCheckup::LookUpAnswer() const { return answerOf(m_Questions); }

void Comp_HomeCheckup::Init()
{
    // Set before the questions are opened, and put back to 0 if there are none.
    gComputerActivity = 4;
    m_Questions = GameDatabase().Open(kQuestions);
    if (m_Questions.IsEOF()) {
        // Nothing to ask: the questionnaire closes again.
        m_Questions.Close();
        hide();
        gComputerActivity = 0;
        MsgBox(QStringLiteral("The Home Checkup has no questions. Check the database and try again."));
        return;
    }
    // Resume after the last answered question in questionnaire order, without
    // seeking out unanswered questions before it.
    m_Questions.MoveLast();
    // With stored answers to questions 1 to 3 and 10, the walk stops at 10 and shows 11, leaving 4
    // to 9 unanswered; with no answers it ends where StepBack reports it cannot go further.
    for (;;) {
        if (!LookUpAnswer().IsEOF()) {
            m_Questions.StepForward(Recordset::AtTheEnd::Stay);
            break;
        }
        if (!m_Questions.StepBack(Recordset::AtTheEnd::Stay))
            break;
    }
    ShowQuestion();
}

void Comp_HomeCheckup::Shutdown()
{
    // Saved before the result closes, while the current row can still be read.
    SaveAnswer();
    m_Questions.Close();
    hide();
}

// Used when a yes/no question has no stored answer, so the choice from the question before is not
// shown.
void Comp_HomeCheckup::ClearYesNo()
{
    // Exclusive buttons refuse to clear the checked one, so both clear with
    // exclusivity off for a moment.
    for (QRadioButton* option : m_optYesNo)
        option->setAutoExclusive(false);
    for (QRadioButton* option : m_optYesNo)
        option->setChecked(false);
    for (QRadioButton* option : m_optYesNo)
        option->setAutoExclusive(true);
}

void Comp_HomeCheckup::ShowQuestion()
{
    if (!OnAQuestion())
        return;
    // For Number 7 and Sub Number 2 the label reads "Question 7b".
    m_questionNumber->setText(QStringLiteral("Question ")
        + QuestionNumberText(field(m_Questions, QStringLiteral("Number")), field(m_Questions, QStringLiteral("Sub Number"))));
    setFittingText(m_questionText, field(m_Questions, QStringLiteral("Text")).toString(), 11.25);

    const Recordset answer = LookUpAnswer();
    // No answer row gives an empty stored answer, which each style shows as nothing chosen.
    const QString stored = answer.IsEOF() ? QString() : answer.Text(QStringLiteral("Answer"));

    // Any other style leaves every answer control as the question before left it.
    switch (answerStyle(m_Questions)) {
    case kFreeText:
        m_txtAnswer->setText(stored);
        m_txtAnswer->show();
        m_lstAnswer->hide();
        m_optYesNo[0]->hide();
        m_optYesNo[1]->hide();
        // Typing replaces the old answer.
        m_txtAnswer->setFocus();
        m_txtAnswer->selectAll();
        break;
    case kList:
        // The list is rebuilt for each question, so choices never carry over.
        m_lstAnswer->clear();
        for (int n = 1; n <= kListFields; ++n) {
            const QString choice = field(m_Questions, QStringLiteral("List%1").arg(n)).toString();
            // Empty List fields are skipped, so choices in List1, List2 and List4 show as three
            // entries with no gap.
            if (!choice.isEmpty())
                m_lstAnswer->addItem(choice);
        }
        // A stored answer that is not among the choices selects nothing; it
        // stays stored until the pupil chooses another.
        m_lstAnswer->setCurrentIndex(
            stored.isEmpty() ? -1 : m_lstAnswer->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive));
        m_lstAnswer->show();
        m_txtAnswer->hide();
        m_optYesNo[0]->hide();
        m_optYesNo[1]->hide();
        m_lstAnswer->setFocus();
        break;
    case kYesNo:
        if (stored.isEmpty())
            ClearYesNo();
        else
            m_optYesNo[stored == u"Yes" ? 1 : 0]->setChecked(true);
        m_txtAnswer->hide();
        m_lstAnswer->hide();
        m_optYesNo[0]->show();
        m_optYesNo[1]->show();
        // With focus on Next, Space or Enter moves on straight away.
        m_btnNext->setFocus();
        break;
    default:
        break;
    }
}

void Comp_HomeCheckup::SaveAnswer()
{
    if (!OnAQuestion())
        return;
    QString answer;
    switch (answerStyle(m_Questions)) {
    case kFreeText:
        // Free text is saved exactly as typed.
        answer = m_txtAnswer->text();
        break;
    case kList:
        // An index of -1 means nothing is chosen, which leaves answer empty.
        if (m_lstAnswer->currentIndex() >= 0)
            answer = m_lstAnswer->currentText();
        break;
    case kYesNo:
        // With neither button checked, answer also stays empty.
        if (m_optYesNo[0]->isChecked())
            answer = QStringLiteral("No");
        else if (m_optYesNo[1]->isChecked())
            answer = QStringLiteral("Yes");
        break;
    default:
        break;
    }
    // An answer cannot be cleared: nothing chosen keeps the stored one.
    if (!answer.isEmpty())
        SaveCheckupAnswer(m_Questions.Value(QStringLiteral("ID")), answer);
}

// Only NotFoundError and ScriptError are caught, each reported with the same message; any other
// exception goes on to the caller.
void Comp_HomeCheckup::MarkCompleted()
{
    try {
        SetContainer(QStringLiteral("HomeCheckup"), 1, false);
    } catch (const NotFoundError&) {
        MsgBox(QStringLiteral("Can't find Container HomeCheckup check database and try again."));
    } catch (const ScriptError&) {
        MsgBox(QStringLiteral("Can't find Container HomeCheckup check database and try again."));
    }
}

void Comp_HomeCheckup::NextQuestion()
{
    if (!OnAQuestion())
        return;
    SaveAnswer();
    // Completion happens each time StepForward reports that it could not move on.
    if (!m_Questions.StepForward(Recordset::AtTheEnd::Stay)) {
        // Marked first: a mark the database refuses ends the press here,
        // before any congratulation, with the last question still on screen.
        MarkCompleted();
        MsgBox(QStringLiteral("Congratulations!!! You have completed the Home Checkup.  Good job.  Now print it out, "
                              "have your parents sign it and give it to your teacher."),
               Buttons::Ok, QStringLiteral("You did it!"));
    }
    ShowQuestion();
}

void Comp_HomeCheckup::btnNext_Click() { NextQuestion(); }

void Comp_HomeCheckup::btnPrevious_Click()
{
    if (!OnAQuestion())
        return;
    SaveAnswer();
    // What StepBack reports is ignored: Previous always saves and then shows the question again.
    m_Questions.StepBack(Recordset::AtTheEnd::Stay);
    ShowQuestion();
}

void Comp_HomeCheckup::PrintQuestionaire()
{
    // While this is set, keepsInFront() returns false; the scope guard clears it on every way out,
    // exceptions included.
    m_bPrinting = true;
    const auto printingEnds = qScopeGuard([this] { m_bPrinting = false; });

    // The printout walks a result of its own, so that an error on the way
    // leaves the questionnaire on the question it shows (and the answer on
    // screen still belongs to that question).
    QList<PrintedQuestion> questions;
    // Every question is read in the query's order, answered or not.
    for (Recordset question = GameDatabase().Open(kQuestions); !question.IsEOF(); question.MoveNext()) {
        const Recordset answer = answerOf(question);
        questions << PrintedQuestion{field(question, QStringLiteral("Number")), field(question, QStringLiteral("Sub Number")),
                                     field(question, QStringLiteral("Text")).toString(),
                                     answer.IsEOF() ? std::nullopt : std::optional(answer.Text(QStringLiteral("Answer")))};
    }
    PrintTextAndTell(
        HomeCheckupPrintout(questions, QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat), gUserName));

    // The answer on screen was neither saved nor printed; the questionnaire
    // starts again at question 1.
    m_Questions.MoveFirst();
    ShowQuestion();
}
