#pragma once
// The per-user settings of the game: organisation and application
// "Brimhollow", group "Settings" (on Linux ~/.config/Brimhollow/Brimhollow.conf).
#include <QString>
#include <QVariant>

namespace Settings {
QVariant Read(const QString& key, const QVariant& fallback = {});
// Both false when the settings file could not be written (a full disk, a
// config folder that cannot be made): the file then holds what it held before.
[[nodiscard]] bool Write(const QString& key, const QVariant& value);
[[nodiscard]] bool Remove(const QString& key);
// The settings file, for messages that name it.
QString FilePath();
}
