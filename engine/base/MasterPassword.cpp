#include "engine/base/MasterPassword.h"

#include "engine/base/Globals.h"
#include "engine/base/Passwords.h"
#include "engine/base/Settings.h"

namespace {

const QString kUsage = QStringLiteral(
    "Usage: brimhollow-admin set-master-password | clear-master-password\n"
    "  set-master-password    asks for the teachers' master password twice and stores its hash\n"
    "  clear-master-password  removes the master password\n");

int SetMasterPasswordCommand(const ReadSecret& readSecret, QTextStream& messages)
{
    const std::optional<QString> first = readSecret(QStringLiteral("New master password: "));
    if (!first || first->isEmpty()) {
        messages << "The master password can not be blank; nothing was changed.\n";
        return 1;
    }
    const std::optional<QString> second = readSecret(QStringLiteral("Type it again: "));
    if (!second || *second != *first) {
        messages << "The two entries differ; nothing was changed.\n";
        return 1;
    }
    StoreMasterPassword(*first);
    messages << "The master password has been set.\n";
    return 0;
}

} // namespace

bool MatchesMasterPassword(const QString& typed)
{
    // Only a hash counts as a master password: a clear value in the setting is ignored.
    return IsPasswordHash(gMasterPassword) && PasswordMatches(typed, gMasterPassword);
}

void StoreMasterPassword(const QString& password) { Settings::Write(kMasterPasswordSetting, HashPassword(password)); }

void ClearMasterPassword() { Settings::Remove(kMasterPasswordSetting); }

int RunAdminCommand(const QStringList& arguments, const ReadSecret& readSecret, QTextStream& messages)
{
    const QString command = arguments.size() == 1 ? arguments.first() : QString();
    if (command == QLatin1String("set-master-password"))
        return SetMasterPasswordCommand(readSecret, messages);
    if (command == QLatin1String("clear-master-password")) {
        ClearMasterPassword();
        messages << "The master password has been removed.\n";
        return 0;
    }
    messages << kUsage;
    return 2;
}
