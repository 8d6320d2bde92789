#pragma once
// The home checkup's printout as lines of text, laid out in character
// columns for a fixed-pitch font:
//
//   columns 1-14   "Question " and the question number right-aligned in 3, then ": "
//   columns 15-69  the question text, padded with blanks to 55 characters
//   column 70 on   the pupil's stored answer, when there is one
//
// The page is laid out for as many columns as the widest line of the closing
// words; an answer longer than the room right of column 70 breaks after its
// last blank that fits (or where the room ends) and goes on over the next
// lines, each from column 70.
//
// A text over 50 characters breaks once after its last blank within the first
// 50, and its rest continues on the next line from column 15. Questions beyond
// these limits are printed in full and never cut: a longer rest breaks again
// after its last blank within 55 characters (or after 55 characters when it
// has no blank there, as does a first part without a blank in its first 50),
// and a label wider than 14 columns stands on a line of its own, so that every
// text starts in column 15 and every answer in column 70.
#include "engine/base/Printer.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

struct PrintedQuestion {
    QVariant number;               // "Number" (Null when the content has none)
    QVariant subNumber;            // "Sub Number"
    QString text;                  // "Text"
    std::optional<QString> answer; // the stored answer; none when unanswered
};

// The number shown after "Question ": "Number", then the letter of
// "Sub Number" (1 gives a, ..., 26 gives z) unless it is 0 or Null. A sub
// number outside 1-26 follows the number after a dot ("7.30"), so that no
// two parts look alike.
QString QuestionNumberText(const QVariant& number, const QVariant& subNumber);

// The whole printout: the heading with the date and the rule below it, the
// pupil's name, the questions in order (an empty line before each new
// "Number"), and the signature block.
TextPrintout HomeCheckupPrintout(const QList<PrintedQuestion>& questions, const QString& date, const QString& pupil);
