/*
 * Checks typed text against the stored master-password hash, and runs the two admin commands that
 * set or clear that hash through Settings. The set command reads the secret twice and refuses
 * blank or differing entries before anything is written. Both commands report through ReportWrite,
 * which gives exit code 1 for a failed write and 0 for success. Unknown or extra arguments print
 * the usage and give 2.
 */
#include "engine/base/MasterPassword.h"

#include "engine/base/Globals.h"
#include "engine/base/Passwords.h"
#include "engine/base/Settings.h"

namespace {

const QString kUsage = QStringLiteral(
    "Usage: brimhollow-admin set-master-password | clear-master-password\n"
    "  set-master-password    asks for the teachers' master password twice and stores its hash\n"
    "  clear-master-password  removes the master password\n");

// A teacher who withdrew the master password must not leave believing so
// while the old one still opens every pupil.
int ReportWrite(bool written, const char* done, QTextStream& messages)
{
    if (!written) {
        messages << QStringLiteral("The settings file %1 could not be written; nothing was changed.\n").arg(Settings::FilePath());
        return 1;
    }
    messages << done;
    return 0;
}

int SetMasterPasswordCommand(const ReadSecret& readSecret, QTextStream& messages)
{
    const std::optional<QString> first = readSecret(QStringLiteral("New master password: "));
    // Ended input counts as blank, so closing the input at the first prompt changes nothing.
    if (!first || first->isEmpty()) {
        messages << "The master password can not be blank; nothing was changed.\n";
        return 1;
    }
    const std::optional<QString> second = readSecret(QStringLiteral("Type it again: "));
    // The comparison is exact, so entries that differ only in case are refused, even though later
    // matching ignores case.
    if (!second || *second != *first) {
        messages << "The two entries differ; nothing was changed.\n";
        return 1;
    }
    return ReportWrite(StoreMasterPassword(*first), "The master password has been set.\n", messages);
}

} // namespace

bool MatchesMasterPassword(const QString& typed)
{
    // Only a hash counts as a master password: a clear value in the setting is ignored.
    return IsPasswordHash(gMasterPassword) && PasswordMatches(typed, gMasterPassword);
}

bool StoreMasterPassword(const QString& password) { return Settings::Write(kMasterPasswordSetting, HashPassword(password)); }

bool ClearMasterPassword() { return Settings::Remove(kMasterPasswordSetting); }

int RunAdminCommand(const QStringList& arguments, const ReadSecret& readSecret, QTextStream& messages)
{
    // Only exactly one argument is taken as the command; none or several leave it empty and fall
    // through to the usage text.
    const QString command = arguments.size() == 1 ? arguments.first() : QString();
    if (command == QLatin1String("set-master-password"))
        return SetMasterPasswordCommand(readSecret, messages);
    if (command == QLatin1String("clear-master-password"))
        return ReportWrite(ClearMasterPassword(), "The master password has been removed.\n", messages);
    messages << kUsage;
    return 2;
}
