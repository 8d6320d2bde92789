#include "activities/HomeCheckup/HomeCheckupPrintout.h"

#include <algorithm>

namespace {

constexpr int kLabelWidth = 14;
constexpr int kNumberWidth = 3;
constexpr int kTextWidth = 55;
constexpr int kFirstBreak = 50;
constexpr int kAnswerColumn = kLabelWidth + kTextWidth; // columns before the answer's

const QString kIndent(kLabelWidth, u' ');
const QString kAnswerIndent(kAnswerColumn, u' ');

const QStringList kClosing = {
    QString(), QString(), QString(),
    QStringLiteral("Parent/Teacher Signature: _________________________________________ Date: ______________"),
    QString(), QString(), QStringLiteral("Thank you for completing the Home Checkup!"),
    QStringLiteral("The answers will be used to help better understand the water and energy needs of your community."),
};

// The page is as wide as the widest line of the fixed layout, the closing
// words, so that the type has the same size whatever a pupil typed; an answer
// has what is left of that width right of its column.
int pageColumns()
{
    qsizetype widest = 0;
    for (const QString& line : kClosing)
        widest = std::max(widest, line.size());
    return int(widest);
}

// How many characters of `text` go on a line that holds at most `limit`:
// up to and including the last blank within them, or all `limit` when there
// is no blank there.
qsizetype lineBreak(const QString& text, qsizetype limit)
{
    const qsizetype blank = text.lastIndexOf(u' ', limit - 1);
    return blank >= 0 ? blank + 1 : limit;
}

// `text` cut into pieces of at most `width` characters, each up to and
// including its last blank where it has one.
QStringList wrapped(QString text, qsizetype width)
{
    QStringList pieces;
    while (text.size() > width) {
        const qsizetype take = lineBreak(text, width);
        pieces << text.left(take);
        text = text.mid(take);
    }
    pieces << text;
    return pieces;
}

// The empty-line rule compares "Number" as the printer saw it; Null counts as
// no number, which differs from the 0 the printout starts with.
QString numberKey(const QVariant& number) { return number.isNull() ? QString() : number.toString(); }

} // namespace

QString QuestionNumberText(const QVariant& number, const QVariant& subNumber)
{
    QString shown = number.isNull() ? QString() : number.toString();
    if (subNumber.isNull())
        return shown;
    bool isNumber = false;
    const qlonglong sub = subNumber.toLongLong(&isNumber);
    if (isNumber && sub == 0)
        return shown;
    if (isNumber && sub >= 1 && sub <= 26)
        return shown + QChar(char16_t(96 + sub));
    const QString subText = subNumber.toString();
    return subText.isEmpty() ? shown : shown + u'.' + subText;
}

TextPrintout HomeCheckupPrintout(const QList<PrintedQuestion>& questions, const QString& date, const QString& pupil)
{
    TextPrintout printout;
    printout.documentName = QStringLiteral("Home Checkup");
    printout.columns = pageColumns();
    const qsizetype answerWidth = printout.columns - kAnswerColumn;
    QStringList& lines = printout.lines;
    lines << QStringLiteral("Home Checkup Printout - ") + date;
    printout.ruleBelowLine = 0;
    lines << QString() << QStringLiteral("Student Name: ") + pupil << QString();

    QString lastNumber = QStringLiteral("0");
    for (const PrintedQuestion& question : questions) {
        const QString label = QStringLiteral("Question ")
            + QuestionNumberText(question.number, question.subNumber).rightJustified(kNumberWidth, u' ')
            + QStringLiteral(": ");
        if (numberKey(question.number) != lastNumber)
            lines << QString();
        lastNumber = numberKey(question.number);

        QString line = label;
        if (label.size() > kLabelWidth) {
            lines << label;
            line = kIndent;
        }
        QString rest = question.text;
        qsizetype limit = kFirstBreak;
        while (rest.size() > limit) {
            const qsizetype take = lineBreak(rest, limit);
            lines << line + rest.left(take);
            line = kIndent;
            rest = rest.mid(take);
            limit = kTextWidth;
        }
        line += rest.leftJustified(kTextWidth, u' ');
        if (!question.answer) {
            lines << line;
            continue;
        }
        // An answer too long for its column goes on over the next lines, each from column 70.
        const QStringList answer = wrapped(*question.answer, answerWidth);
        lines << line + answer.first();
        for (qsizetype i = 1; i < answer.size(); ++i)
            lines << kAnswerIndent + answer[i];
    }

    lines << kClosing;
    return printout;
}
