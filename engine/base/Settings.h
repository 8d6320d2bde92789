#pragma once
// The per-user settings of the game: organisation and application
// "Brimhollow", group "Settings" (on Linux ~/.config/Brimhollow/Brimhollow.conf).
#include <QString>
#include <QVariant>

namespace Settings {
QVariant Read(const QString& key, const QVariant& fallback = {});
void Write(const QString& key, const QVariant& value);
void Remove(const QString& key);
}
