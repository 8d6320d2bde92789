/*
 * Scans SQL text one character at a time with a shared skipper for quoted text and comments, so
 * the two scanners act only on characters outside them. ToPositionalSql copies skipped spans
 * unchanged and rewrites each ":name" as "?", collecting the names. SplitSqlStatements cuts at
 * semicolons and keeps a piece only when something other than blanks and comments was seen.
 * ParameterKey and QuoteName are standalone helpers for names.
 */
#include "engine/model/SqlText.h"

namespace {

bool IsNameChar(QChar c)
{
    // isLetterOrNumber also accepts letters and digits outside ASCII.
    return c.isLetterOrNumber() || c == u'_';
}

// When a quoted text or a comment starts at `i`, the index just past its end
// (the end of the text when it is not closed); else `i`.
qsizetype SkipQuotedOrComment(const QString& s, qsizetype i)
{
    const QChar c = s.at(i);
    // A null QChar at the last index means a lone final "-" or "/" does not start a comment.
    const QChar next = i + 1 < s.size() ? s.at(i + 1) : QChar();
    if (c == u'-' && next == u'-') {
        const qsizetype end = s.indexOf(u'\n', i);
        // A line comment takes its newline with it.
        return end < 0 ? s.size() : end + 1;
    }
    if (c == u'/' && next == u'*') {
        const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
        return end < 0 ? s.size() : end + 2;
    }
    QChar close;
    if (c == u'\'' || c == u'"' || c == u'`')
        close = c;
    else if (c == u'[')
        close = u']';
    else
        return i;
    // A doubled closing quote inside the text stands for the quote itself.
    qsizetype j = i + 1;
    while (j < s.size()) {
        if (s.at(j) == close) {
            // In 'it''s' the quote pair after "it" is skipped as one character. A bracketed name
            // has no doubling, so "]" always closes it.
            if (close != u']' && j + 1 < s.size() && s.at(j + 1) == close) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return s.size();
}

bool IsComment(const QString& s, qsizetype i)
{
    return i + 1 < s.size()
        && ((s.at(i) == u'-' && s.at(i + 1) == u'-') || (s.at(i) == u'/' && s.at(i + 1) == u'*'));
}

} // namespace

PositionalSql ToPositionalSql(const QString& sql)
{
    PositionalSql out;
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype skipped = SkipQuotedOrComment(sql, i);
        if (skipped != i) {
            out.sql += QStringView(sql).mid(i, skipped - i);
            i = skipped;
            continue;
        }
        // The colon needs a name character after it, so "::" and ": " stay as they are. "id =
        // :UserID AND" becomes "id = ? AND", with parameters ["UserID"].
        if (sql.at(i) == u':' && i + 1 < sql.size() && IsNameChar(sql.at(i + 1))) {
            qsizetype end = i + 1;
            while (end < sql.size() && IsNameChar(sql.at(end)))
                ++end;
            out.parameters << sql.mid(i + 1, end - i - 1);
            out.sql += u'?';
            i = end;
            continue;
        }
        out.sql += sql.at(i);
        ++i;
    }
    return out;
}

QString ParameterKey(const QString& name)
{
    QString key;
    for (const QChar c : name) {
        // "Containers.Name" becomes "containersname".
        if (IsNameChar(c))
            key += c.toLower();
    }
    return key;
}

QStringList SplitSqlStatements(const QString& script)
{
    QStringList statements;
    QString current;
    bool hasCode = false;
    const auto finish = [&] {
        if (hasCode)
            statements << current.trimmed();
        current.clear();
        hasCode = false;
    };
    qsizetype i = 0;
    while (i < script.size()) {
        const qsizetype skipped = SkipQuotedOrComment(script, i);
        if (skipped != i) {
            // A quoted span counts as code and a comment does not, so a piece holding only
            // comments is dropped.
            hasCode = hasCode || !IsComment(script, i);
            current += QStringView(script).mid(i, skipped - i);
            i = skipped;
            continue;
        }
        const QChar c = script.at(i++);
        // The semicolon ends the piece and is not kept in it.
        if (c == u';') {
            finish();
            continue;
        }
        hasCode = hasCode || !c.isSpace();
        current += c;
    }
    // Keeps a last statement that has no closing semicolon.
    finish();
    return statements;
}

QString QuoteName(const QString& name)
{
    QString quoted = name;
    // Each quote is doubled: a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}
