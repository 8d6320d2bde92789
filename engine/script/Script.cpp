/*
 * Runs scripts line by line. RunScript cuts the text at each CR, steps over the CR LF pair and
 * hands each non-empty line to RunScriptLine. RunScriptLine lower-cases the line, splits it into
 * Words and lets dispatch call the matching ScriptHost procedure. A false "if" returns kSkipBlock,
 * and RunScript then drops lines until one reads "endif" in any case; the first such line ends the
 * skip, so blocks do not nest. Conditions name a container of gCurrSet and test its state or the
 * object it holds.
 */
#include "engine/script/Script.h"

#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "engine/base/Prompts.h"
#include "engine/model/cSet.h"
#include "engine/script/ScriptHost.h"

#include <array>
#include <cmath>

namespace {

// The words of one lower-cased line. Commands read no word beyond position 3,
// so only the first four are kept; position `count` is the empty extra word.
class Words {
public:
    explicit Words(QStringView line) : m_line(line)
    {
        // Every space starts a new word, so two spaces in a row give an empty word, and "goto shot
        // kitchen" counts 3 words. Words past the fourth are counted but not kept.
        qsizetype start = 0;
        for (;;) {
            const qsizetype space = line.indexOf(u' ', start);
            const qsizetype end = space < 0 ? line.size() : space;
            if (m_count < int(m_kept.size()))
                m_kept[m_count] = line.mid(start, end - start);
            ++m_count;
            if (space < 0)
                break;
            start = space + 1;
        }
    }

    QStringView at(int pos) const
    {
        if (pos < m_count)
            return m_kept[pos];
        // The word just past the last one reads as empty, so an optional last word may be left
        // off: at(3) of "goto shot kitchen" is empty, while at(4) throws.
        if (pos == m_count)
            return {};
        throw ScriptError(QStringLiteral("The script line \"%1\" needs at least %2 words.").arg(m_line).arg(pos));
    }

private:
    QStringView m_line;
    std::array<QStringView, 4> m_kept;
    int m_count = 0;
};

void requireSet(QStringView command)
{
    if (!gCurrSet)
        throw ScriptError(QStringLiteral("The script command %1 needs a loaded set.").arg(command));
}

void requireShot(QStringView command)
{
    requireSet(command);
    if (!gCurrShot)
        throw ScriptError(QStringLiteral("The script command %1 needs a shot on show.").arg(command));
}

// The words joined by single spaces.
QString joined(std::initializer_list<QStringView> words)
{
    QString text;
    qsizetype size = qsizetype(words.size());
    for (const QStringView word : words)
        size += word.size();
    text.reserve(size);
    bool first = true;
    for (const QStringView word : words) {
        if (!first)
            text += u' ';
        text += word;
        first = false;
    }
    return text;
}

int16_t stateNumber(QStringView word)
{
    bool ok = false;
    const int value = word.toInt(&ok);
    if (!ok)
        throw ScriptError(QStringLiteral("The container state \"%1\" is not a whole number.").arg(word));
    // toInt fails on anything that is not a number, so "abc" raises ScriptError. "40000" reads as
    // a number but does not fit int16_t, so it raises OverflowError.
    if (value < INT16_MIN || value > INT16_MAX)
        throw OverflowError(QStringLiteral("The container state %1 is out of range.").arg(value));
    return static_cast<int16_t>(value);
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// A number read from the start of a text the way the conditions read it:
// blanks are ignored, reading stops at the first character that cannot
// continue the number, and no number at all reads as 0.
double leadingNumber(QStringView text)
{
    std::string digits;
    bool seenDigit = false, seenPoint = false, seenExponent = false;
    for (const QChar c : text) {
        if (isBlank(c))
            continue;
        const char16_t u = c.unicode();
        const bool atStart = digits.empty();
        const bool afterExponent = !digits.empty() && (digits.back() == 'e');
        if (u >= '0' && u <= '9') {
            seenDigit = true;
            digits += char(u);
        } else if ((u == '+' || u == '-') && (atStart || afterExponent)) {
            digits += char(u);
        } else if (u == '.' && !seenPoint && !seenExponent) {
            seenPoint = true;
            digits += '.';
        } else if ((u == 'e' || u == 'E' || u == 'd' || u == 'D') && seenDigit && !seenExponent) {
            seenExponent = true;
            digits += 'e';
        } else {
            break;
        }
    }
    if (!seenDigit)
        return 0.0;
    // A dangling exponent mark or sign is dropped before strtod, so "7e" and "7e-" read as 7. A
    // text with no digit at all, such as "-", has already returned 0 above.
    while (!digits.empty() && (digits.back() == 'e' || digits.back() == '+' || digits.back() == '-'))
        digits.pop_back();
    return std::strtod(digits.c_str(), nullptr);
}

int16_t dispatch(const Words& w)
{
    ScriptHost& host = TheScriptHost();
    const QStringView command = w.at(0);
    if (command == u"computer") {
        host.computer(w.at(1).toString());
    } else if (command == u"if") {
        requireSet(command);
        const QString condition = joined({w.at(1), w.at(2), w.at(3)});
        // Only words 1 to 3 reach the condition. "if tv state" passes "tv state ", whose empty
        // value reads as 0.
        return EvaluateCondition(condition) ? 0 : kSkipBlock;
    } else if (command == u"animatesprite") {
        requireSet(command);
        host.animateSprite(w.at(1).toString());
    } else if (command == u"stopsprite") {
        requireSet(command);
        host.stopSprite(w.at(1).toString());
    } else if (command == u"setcontainer") {
        const QStringView name = w.at(1);
        const int16_t state = stateNumber(w.at(2));
        const bool repaint = w.at(3) == u"refresh";
        // The words are read before the set and shot checks, so a missing word is reported even
        // when no shot is shown. For example, "setcontainer tv" fails in stateNumber on the empty
        // third word.
        requireShot(command);
        host.setContainer(name.toString(), state, repaint);
    } else if (command == u"togglecontainer") {
        const QStringView name = w.at(1);
        // Any second word other than "anim", including no word at all, repaints.
        const bool repaint = w.at(2) != u"anim";
        requireShot(command);
        host.toggleContainer(name.toString(), repaint);
    } else if (command == u"showdialog") {
        host.showDialog(w.at(1).toString());
    } else if (command == u"showdialogstring") {
        const QStringView first = w.at(1);
        const QStringView second = w.at(2);
        // Only the first two words reach the text, and any later words are left out. A single word
        // is passed on as it is.
        host.showDialogString(second.isEmpty() ? first.toString() : joined({first, second}));
    } else if (command == u"showinfobox") {
        const QStringView name = w.at(1);
        requireShot(command);
        host.showInfoBox(name.toString());
    } else if (command == u"showcontainer") {
        const QStringView name = w.at(1);
        requireShot(command);
        host.showContainer(name.toString());
    } else if (command == u"showvideo") {
        const QStringView word = w.at(1);
        requireSet(command);
        host.showVideo(word.toString());
    } else if (command == u"stopvideo") {
        host.stopVideo();
    } else if (command == u"goto") {
        const QStringView where = w.at(1);
        // A "goto" whose second word is neither "set" nor "shot" does nothing.
        if (where == u"set") {
            host.gotoSet(w.at(2).toString());
        } else if (where == u"shot") {
            const QStringView name = w.at(2);
            requireSet(command);
            host.gotoShot(name.toString());
        }
    } else if (command == u"playlocal") {
        host.playLocal(w.at(1).toString(), w.at(2) == u"looped");
    } else if (command == u"stoplocal") {
        host.stopLocal(w.at(1).toString());
    } else if (command == u"loadsound") {
        return host.loadSound(w.at(1).toString(), w.at(2).toString());
    } else if (command == u"sethotspot") {
        const QStringView name = w.at(1);
        const bool enabled = w.at(2) == u"active";
        requireShot(command);
        host.setHotspotState(name.toString(), enabled);
    } else if (command == u"object") {
        // Content uses it as a marker; it does nothing.
    } else if (command == u"startset") {
        host.startSet(w.at(1).toString());
    }
    // Unknown commands, including a stray "endif" outside a skipped block, end here with 0.
    return 0;
}

} // namespace

int16_t RunScriptLine(const QString& line)
{
    // The lower-cased copy owns the text that the views in Words point into, so it has to outlive
    // words.
    const QString lower = line.toLower();
    const Words words(lower);
    return dispatch(words);
}

void RunScript(const QString& script)
{
    bool skipping = false;
    qsizetype pos = 0;
    for (;;) {
        // After a final CR LF, pos reaches the end, which gives an empty last line that is
        // skipped.
        const qsizetype cr = pos < script.size() ? script.indexOf(u'\r', pos) : -1;
        const QStringView rest = pos < script.size() ? QStringView(script).mid(pos) : QStringView();
        const QStringView line = cr < 0 ? rest : QStringView(script).mid(pos, cr - pos);
        if (!line.isEmpty()) {
            if (skipping) {
                if (line.compare(u"endif", Qt::CaseInsensitive) == 0)
                    skipping = false;
            } else if (RunScriptLine(line.toString()) == kSkipBlock) {
                skipping = true;
            }
        }
        if (cr < 0)
            break;
        pos = cr + 2;
    }
    if (skipping)
        MsgBox(QStringLiteral("If block without EndIf"));
}

bool EvaluateCondition(QStringView condition)
{
    const qsizetype firstSpace = condition.indexOf(u' ');
    const qsizetype secondSpace = firstSpace < 0 ? -1 : condition.indexOf(u' ', firstSpace + 1);
    // Fewer than two spaces means fewer than three parts, as in "tv state".
    if (secondSpace < 0)
        throw ScriptError(QStringLiteral("The condition \"%1\" lacks its three parts.").arg(condition));
    if (!gCurrSet)
        throw ScriptError(QStringLiteral("The condition \"%1\" needs a loaded set.").arg(condition));
    const QStringView name = condition.left(firstSpace);
    // Only the operator is lower-cased here; the name and the value go on as given.
    const QString op = condition.mid(firstSpace + 1, secondSpace - firstSpace - 1).toString().toLower();
    const QStringView value = condition.mid(secondSpace + 1);

    const cContainer* container = gCurrSet->FindContainer(name.toString());
    if (!container) {
        MsgBox(QStringLiteral("Container %1 not found!!").arg(name));
        return false;
    }
    if (op == u"state")
        return leadingNumber(value) == double(container->M_CurrentState);
    if (op == u"holds" || op == u"!holds") {
        // Spaces are removed from the stored object only, and both sides are lower-cased, so the
        // object "Red Ball" matches the value "redball".
        const bool same = value.toString().toLower() == StripSpaces(container->M_CurrentObject).toLower();
        return op == u"holds" ? same : !same;
    }
    // An unknown operator gives false without any message.
    return false;
}

bool EvaluateConditions(const QString& conditions)
{
    qsizetype start = 0;
    // This is a do-while loop, so an empty text still evaluates one empty condition, which throws
    // because it lacks its parts.
    do {
        const qsizetype cr = conditions.indexOf(u'\r', start);
        const QStringView condition = cr < 0 ? QStringView(conditions).mid(start)
                                             : QStringView(conditions).mid(start, cr - start);
        if (!EvaluateCondition(condition))
            return false;
        if (cr < 0)
            break;
        start = cr + 2;
    } while (start < conditions.size() - 1);
    return true;
}

QString StripSpaces(const QString& text)
{
    QString out = text;
    // Only the space character is removed; tabs and other blanks stay.
    out.remove(u' ');
    return out;
}
