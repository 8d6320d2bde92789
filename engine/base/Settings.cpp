#include "engine/base/Settings.h"

#include <QSettings>

namespace {
const QString kGroup = QStringLiteral("Settings/");
} // namespace

QVariant Settings::Read(const QString& key, const QVariant& fallback)
{
    return QSettings(QStringLiteral("Brimhollow"), QStringLiteral("Brimhollow")).value(kGroup + key, fallback);
}

void Settings::Write(const QString& key, const QVariant& value)
{
    QSettings s(QStringLiteral("Brimhollow"), QStringLiteral("Brimhollow"));
    s.setValue(kGroup + key, value);
    s.sync();
}

void Settings::Remove(const QString& key)
{
    QSettings s(QStringLiteral("Brimhollow"), QStringLiteral("Brimhollow"));
    s.remove(kGroup + key);
    s.sync();
}
