#pragma once
// How the hot-spot dialog reads its script and icon boxes.
#include <QString>
#include <QStringList>
#include <cstdint>

// The lines of a script box. CR LF, LF and a lone CR each end one line, as
// text boxes give any of them; text after the last break is one more line,
// while a final break adds no empty line, and an empty box gives no lines.
QStringList SplitScriptLines(const QString& text);

// The script box's text for `lines`: each line followed by a line break.
QString JoinScriptLines(const QStringList& lines);

// The number that `text` starts with, blanks inside it skipped (0 when it
// does not start with one), rounded to the nearest integer with halves to
// the even neighbour and held within the 16-bit range.
int16_t LeadingNumber(const QString& text);
