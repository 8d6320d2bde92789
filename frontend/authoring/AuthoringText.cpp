#include "frontend/authoring/AuthoringText.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

QStringList SplitScriptLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

QString JoinScriptLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + u'\n';
    return text;
}

int16_t LeadingNumber(const QString& text)
{
    // The characters that can make up a decimal number, read up to the
    // first that cannot continue it.
    std::string number;
    bool digits = false;
    bool point = false;
    bool exponent = false;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t')
            continue;
        const char ch = c.toLatin1();
        const char last = number.empty() ? '\0' : number.back();
        if (ch >= '0' && ch <= '9') {
            digits = true;
        } else if ((ch == '+' || ch == '-') && (number.empty() || last == 'e')) {
        } else if (ch == '.' && !point && !exponent) {
            point = true;
        } else if ((ch == 'e' || ch == 'E' || ch == 'd' || ch == 'D') && digits && !exponent) {
            exponent = true;
            number += 'e';
            continue;
        } else {
            break;
        }
        number += ch;
    }
    // An exponent without digits (as in "12e") leaves the mantissa alone.
    while (!number.empty() && (number.back() == 'e' || number.back() == '+' || number.back() == '-'))
        number.pop_back();
    if (!digits)
        return 0;
    // Read in the C locale: the decimal point is a point whatever the user's language.
    bool ok = false;
    const double value = QLocale::c().toDouble(QString::fromLatin1(number), &ok);
    // A number too large for a double reads as an infinity, then held in range.
    if (!ok && !std::isinf(value))
        return 0;
    const double rounded = std::nearbyint(std::clamp(value, double(std::numeric_limits<int16_t>::min()),
                                                     double(std::numeric_limits<int16_t>::max())));
    return int16_t(rounded);
}
