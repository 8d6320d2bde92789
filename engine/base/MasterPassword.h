#pragma once
// The master password lets a teacher enter any pupil's game and remove pupils.
// The setting "MasterPassword" (group "Settings") holds only its hash; the
// game copies that into gMasterPassword at start-up. A teacher sets or clears
// it with the brimhollow-admin tool, never from inside the game.
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

inline const QString kMasterPasswordSetting = QStringLiteral("MasterPassword");

// True when a master password is set (gMasterPassword holds a hash) and
// `typed` matches it without regard to case. With none set nothing matches,
// not even empty text.
bool MatchesMasterPassword(const QString& typed);

// Stores the hash of `password` in the setting; the password itself is never
// stored. False when the settings file could not be written.
[[nodiscard]] bool StoreMasterPassword(const QString& password);
// Removes the setting: the master-password paths become unavailable. False
// when the settings file could not be written, and the old hash stays.
[[nodiscard]] bool ClearMasterPassword();

// Asks for a secret with the given prompt; nullopt when the input has ended.
using ReadSecret = std::function<std::optional<QString>(const QString& prompt)>;

// The brimhollow-admin commands: "set-master-password" (asks twice, refuses
// an empty or mismatched entry) and "clear-master-password". Messages go to
// `messages`; returns the process exit code (0 success, 1 refused or the
// settings file not written, 2 usage).
int RunAdminCommand(const QStringList& arguments, const ReadSecret& readSecret, QTextStream& messages);
