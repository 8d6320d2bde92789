/*
 * Tests password hashing and checking. HashPassword turns a password into a salted argon2id
 * string. PasswordMatches checks typed text against a stored form, which may be a hash or clear
 * text, in any capitals. MatchesMasterPassword checks typed text against gMasterPassword, which
 * counts only when it holds a hash. RunAdminCommand sets or clears the stored master password from
 * lines fed in through a ReadSecret callback. MasterPasswordTest resets the globals before and
 * after each case, because gMasterPassword is global.
 */
#include "engine/base/Globals.h"
#include "engine/base/MasterPassword.h"
#include "engine/base/Passwords.h"
#include "engine/base/Settings.h"
#include "support/TestSupport.h"

#include <QFile>
#include <deque>
#include <gtest/gtest.h>

namespace {

TEST(PasswordsTest, HashIsSaltedArgon2idOfTheLowerCasedPassword)
{
    // "Secret" and "secret" hash the same lower-cased text, so the two results differ only by
    // their salts.
    const QString first = HashPassword(QStringLiteral("Secret"));
    const QString second = HashPassword(QStringLiteral("secret"));
    EXPECT_TRUE(first.startsWith(QLatin1String("$argon2id$"))) << first.toStdString();
    EXPECT_TRUE(IsPasswordHash(first));
    EXPECT_NE(first, second) << "each hash carries its own salt";
    // The password text does not appear in the hash in any case.
    EXPECT_FALSE(first.contains(QLatin1String("ecret"), Qt::CaseInsensitive));
    // Either hash accepts the password in any capitals.
    EXPECT_TRUE(PasswordMatches(QStringLiteral("SECRET"), first));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("SeCrEt"), second));
}

TEST(PasswordsTest, TypedPasswordAgainstStoredForms)
{
    const QString hashed = HashPassword(QStringLiteral("Blue Sky"));
    struct Case {
        const char* label;
        QString stored;
        const char* typed;
        bool matches;
    } cases[] = {
        {"hash, same text", hashed, "Blue Sky", true},
        {"hash, lower case", hashed, "blue sky", true},
        {"hash, upper case", hashed, "BLUE SKY", true},
        {"hash, other text", hashed, "blue skies", false},
        {"hash, blank", hashed, "", false},
        {"hash, the hash itself typed", hashed, nullptr, false},
        {"clear text, other case", QStringLiteral("Apple"), "aPPLE", true},
        {"clear text, wrong", QStringLiteral("Apple"), "apples", false},
        {"clear text, blank stored, blank typed", QString(), "", true},
        {"clear text, blank stored, text typed", QString(), "x", false},
        {"broken hash is no clear text", QStringLiteral("$argon2id$nonsense"), "$argon2id$nonsense", false},
    };
    for (const Case& c : cases) {
        // A null typed entry stands for the hash string itself, so typing the stored hash back is
        // shown not to match.
        const QString typed = c.typed ? QString::fromUtf8(c.typed) : hashed;
        EXPECT_EQ(PasswordMatches(typed, c.stored), c.matches) << c.label;
    }
}

class MasterPasswordTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }
};

TEST_F(MasterPasswordTest, TypedTextAgainstTheMasterPassword)
{
    const QString teacherHash = HashPassword(QStringLiteral("Teach3R"));
    struct Case {
        const char* label;
        QString master; // what gMasterPassword holds
        const char* typed;
        bool matches;
    } cases[] = {
        {"none set, blank", QString(), "", false},
        {"none set, text", QString(), "teach3r", false},
        {"set, as chosen", teacherHash, "Teach3R", true},
        {"set, lower case", teacherHash, "teach3r", true},
        {"set, upper case", teacherHash, "TEACH3R", true},
        {"set, wrong", teacherHash, "teacher", false},
        {"set, blank", teacherHash, "", false},
        {"clear text in the setting is not a master password", QStringLiteral("teach3r"), "teach3r", false},
    };
    for (const Case& c : cases) {
        gMasterPassword = c.master;
        EXPECT_EQ(MatchesMasterPassword(QString::fromUtf8(c.typed)), c.matches) << c.label;
    }
}

// Answers the admin tool's questions from a list; nullopt once it runs out.
ReadSecret Answers(std::deque<QString> lines)
{
    // The lambda owns the deque and pops one line per call. From {"abc"}, the first call gives
    // "abc" and the second gives nullopt, which is the "second entry missing" case.
    return [lines = std::move(lines)](const QString&) mutable -> std::optional<QString> {
        if (lines.empty())
            return std::nullopt;
        QString line = lines.front();
        lines.pop_front();
        return line;
    };
}

TEST_F(MasterPasswordTest, AdminToolStoresOnlyTheHashAndRefusesBadEntries)
{
    TemporarySettings settings;
    const QString before = HashPassword(QStringLiteral("old"));
    struct Case {
        const char* label;
        QStringList arguments;
        std::deque<QString> typed;
        int exitCode;
        bool changed;
    } refusals[] = {
        {"blank", {QStringLiteral("set-master-password")}, {QString(), QString()}, 1, false},
        {"entries differ", {QStringLiteral("set-master-password")}, {QStringLiteral("abc"), QStringLiteral("abd")}, 1, false},
        {"second entry missing", {QStringLiteral("set-master-password")}, {QStringLiteral("abc")}, 1, false},
        {"no input at all", {QStringLiteral("set-master-password")}, {}, 1, false},
        {"no command", {}, {}, 2, false},
        {"unknown command", {QStringLiteral("show-master-password")}, {}, 2, false},
    };
    for (Case& c : refusals) {
        // Written again before each case, so a wrongly changed value cannot carry over into the
        // next one.
        ASSERT_TRUE(Settings::Write(kMasterPasswordSetting, before));
        QString out;
        QTextStream messages(&out);
        // Exit code 1 is for bad entries and 2 is for a missing or unknown command; each case also
        // prints a message.
        EXPECT_EQ(RunAdminCommand(c.arguments, Answers(c.typed), messages), c.exitCode) << c.label;
        messages.flush();
        EXPECT_FALSE(out.isEmpty()) << c.label;
        EXPECT_EQ(Settings::Read(kMasterPasswordSetting).toString(), before) << c.label;
    }

    QString out;
    QTextStream messages(&out);
    ASSERT_EQ(RunAdminCommand({QStringLiteral("set-master-password")},
                  Answers({QStringLiteral("Head Teacher"), QStringLiteral("Head Teacher")}), messages),
        0);
    const QString stored = Settings::Read(kMasterPasswordSetting).toString();
    EXPECT_TRUE(stored.startsWith(QLatin1String("$argon2id$")));
    // The stored hash does not contain the password in any capitals.
    EXPECT_FALSE(stored.contains(QLatin1String("teacher"), Qt::CaseInsensitive));
    gMasterPassword = stored;
    // Typed in lower case, the password still matches the hash the tool stored.
    EXPECT_TRUE(MatchesMasterPassword(QStringLiteral("head teacher")));

    ASSERT_EQ(RunAdminCommand({QStringLiteral("clear-master-password")}, Answers({}), messages), 0);
    // Clearing removes the key entirely instead of storing an empty value.
    EXPECT_FALSE(Settings::Read(kMasterPasswordSetting).isValid());
}

// On a full disk the settings file keeps the old hash: a teacher who meant
// to withdraw the master password must not be told it is gone, nor a new one
// told set.
TEST_F(MasterPasswordTest, AdminToolOnAFullDiskSaysNothingChangedAndKeepsTheOldHash)
{
    TemporarySettings settings;
    const QString old = HashPassword(QStringLiteral("old"));
    const struct {
        const char* command;
        std::deque<QString> typed;
    } cases[] = {
        {"set-master-password", {QStringLiteral("Head Teacher"), QStringLiteral("Head Teacher")}},
        {"clear-master-password", {}},
    };
    const QString file = Settings::FilePath();
    // The file itself is read: a setting the process could not write stays
    // pending in this process's memory, and any later use of the settings
    // here would write it.
    const auto onDisk = [&file] {
        QFile settingsFile(file);
        return settingsFile.open(QIODevice::ReadOnly) ? settingsFile.readAll() : QByteArray();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(Settings::Write(kMasterPasswordSetting, old));
        // A second setting, so that the file holds more than the hash alone.
        ASSERT_TRUE(Settings::Write(QStringLiteral("ResourcePath"), QStringLiteral("/media/cdrom/")));
        QString out;
        QTextStream messages(&out);
        int exitCode = -1;
        {
            // Only the command runs inside the FullDisk scope; the file is read after the scope
            // ends.
            FullDisk full;
            exitCode = RunAdminCommand({QString::fromLatin1(c.command)}, Answers(c.typed), messages);
        }
        // The old hash is still in the file, whether the command was to set a new one or to clear
        // it.
        EXPECT_TRUE(onDisk().contains(old.toUtf8())) << onDisk().toStdString();
        messages.flush();
        EXPECT_EQ(exitCode, 1);
        EXPECT_TRUE(out.contains(QLatin1String("nothing was changed"))) << out.toStdString();
        EXPECT_TRUE(out.contains(file)) << out.toStdString();
        // No wording such as "has been set" or "has been cleared" may suggest the change took
        // place.
        EXPECT_FALSE(out.contains(QLatin1String("has been"))) << out.toStdString();
    }
}

} // namespace
