/*
 * Maps Windows-style relative names onto real paths one part at a time. A name is first screened
 * by IsSafeRelativeName, then split on either slash with empty and "." parts dropped, and each
 * part is looked up in the folder reached so far: exact spelling first, then without regard to
 * case. ResolveFile needs every part to exist. ResolveForWriting needs only the folders, and keeps
 * the last part's spelling when nothing matches it.
 */
#include "engine/base/FileResolver.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QStringList splitParts(const QString& relative)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    // Example: "graphics\.\Menu.bmp" and "graphics//Menu.bmp" both give ["graphics", "Menu.bmp"].
    QStringList parts = relative.split(separators, Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    return parts;
}

bool looksAbsolute(const QString& relative)
{
    if (relative.startsWith(u'/') || relative.startsWith(u'\\'))
        return true;
    // A drive letter ("C:") or any colon would mean something else on Windows.
    return relative.contains(u':');
}

QString baseFolder(const QString& base) { return base.isEmpty() ? QDir::currentPath() : base; }

// The entry of `folder` called `name`, exactly or else in another letter case.
std::optional<QString> matchEntry(const QString& folder, const QString& name)
{
    const QString exact = QDir(folder).filePath(name);
    if (QFileInfo::exists(exact))
        return exact;
    // Hidden and system entries are listed too; when several differ from the name only in case,
    // the first in listing order wins.
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(entry);
    }
    return std::nullopt;
}

} // namespace

bool IsSafeRelativeName(const QString& relative)
{
    if (relative.trimmed().isEmpty() || looksAbsolute(relative))
        return false;
    const QStringList parts = splitParts(relative);
    // A name of separators and dots alone, like "\.", leaves no parts and is refused.
    return !parts.isEmpty() && !parts.contains(QStringLiteral(".."));
}

std::optional<QString> ResolveFile(const QString& base, const QString& relative)
{
    if (!IsSafeRelativeName(relative))
        return std::nullopt;
    QString current = baseFolder(base);
    for (const QString& part : splitParts(relative)) {
        const auto next = matchEntry(current, part);
        if (!next)
            return std::nullopt;
        current = *next;
    }
    return current;
}

std::optional<QString> ResolveForWriting(const QString& base, const QString& relative)
{
    if (!IsSafeRelativeName(relative))
        return std::nullopt;
    QStringList parts = splitParts(relative);
    const QString last = parts.takeLast();
    QString folder = baseFolder(base);
    for (const QString& part : parts) {
        const auto next = matchEntry(folder, part);
        // A part that exists as a file cannot hold further parts.
        if (!next || !QFileInfo(*next).isDir())
            return std::nullopt;
        folder = *next;
    }
    if (const auto existing = matchEntry(folder, last))
        return existing;
    return QDir(folder).filePath(last);
}
