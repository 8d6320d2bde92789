#include "engine/base/Settings.h"

#include <QSettings>

namespace {
const QString kGroup = QStringLiteral("Settings/");

QSettings Store() { return QSettings(QStringLiteral("Brimhollow"), QStringLiteral("Brimhollow")); }

// QSettings writes only at sync and keeps the outcome in its status.
bool Written(QSettings& settings)
{
    settings.sync();
    return settings.status() == QSettings::NoError;
}
} // namespace

QVariant Settings::Read(const QString& key, const QVariant& fallback) { return Store().value(kGroup + key, fallback); }

bool Settings::Write(const QString& key, const QVariant& value)
{
    QSettings s = Store();
    s.setValue(kGroup + key, value);
    return Written(s);
}

bool Settings::Remove(const QString& key)
{
    QSettings s = Store();
    s.remove(kGroup + key);
    return Written(s);
}

QString Settings::FilePath() { return Store().fileName(); }
