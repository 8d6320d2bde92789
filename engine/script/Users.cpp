#include "engine/script/Users.h"

#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "engine/base/Passwords.h"
#include "engine/base/Prompts.h"
#include "engine/model/Database.h"
#include "engine/model/ProgressRows.h"

#include <optional>

namespace {

const QString kUsers = QStringLiteral("Users");
const QString kId = QStringLiteral("ID");
const QString kUserName = QStringLiteral("User Name");
const QString kPassword = QStringLiteral("Password");
const QString kCurrentShot = QStringLiteral("Current Shot");
const QString kElapsedTime = QStringLiteral("ElapsedTime");
const QString kHasWonGame = QStringLiteral("HasWonGame");

const QString kPupilNotAddedText = QStringLiteral("The new pupil could not be saved, so nobody has been added. Please try again, or ask your teacher for help.");
const QString kPupilNotRemovedText = QStringLiteral("The pupil could not be removed; nothing of theirs has been changed.");

// `work` stored whole or not at all; a refusal is told to the pupil as `failed`
// followed by the database's reason.
void allOrNothing(Database& db, const QString& failed, const std::function<void()>& work)
{
    try {
        db.AllOrNothing(work);
    } catch (const DatabaseError& error) {
        throw ProgressNotSaved(failed, error.message());
    }
}

// The first noncharacter or lone surrogate of `name`: the database gives
// those back as other characters, so the login would list a name that finds
// nobody.
std::optional<char32_t> CharacterNotKept(const QString& name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar unit = name.at(i);
        if (unit.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            const char32_t character = QChar::surrogateToUcs4(unit, name.at(++i));
            if (QChar::isNonCharacter(character))
                return character;
        } else if (unit.isSurrogate() || unit.isNonCharacter()) {
            return unit.unicode();
        }
    }
    return std::nullopt;
}

bool NameIsTaken(const QString& name)
{
    const QString wanted = name.toLower();
    Recordset users = GameDatabase().OpenTable(kUsers);
    for (; !users.IsEOF(); users.MoveNext()) {
        if (users.Text(kUserName).toLower() == wanted)
            return true;
    }
    return false;
}

} // namespace

QString UnusableUserNameText(char32_t character)
{
    const QString code = QStringLiteral("%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("Sorry, but that name holds a character the game cannot keep (U+%1).  Please try another name.").arg(code);
}

void LoadUser(int32_t userId)
{
    const Recordset user = OpenPupilRow(userId);
    gUserID = userId;
    gUserName = user.Text(kUserName);
    gCurrShotNum = user.IsNull(kCurrentShot) ? int16_t {0} : user.Int16(kCurrentShot);
    gElapsedTime = user.IsNull(kElapsedTime) ? 0.0f : user.Single(kElapsedTime);
    gHasWonGame = user.Flag(kHasWonGame);
}

int32_t MakeNewUser(const QString& name, const QString& password)
{
    if (const std::optional<char32_t> character = CharacterNotKept(name)) {
        MsgBox(UnusableUserNameText(*character), Buttons::Ok, kUnusableUserNameTitle);
        return -1;
    }
    if (NameIsTaken(name)) {
        MsgBox(kDuplicateUserNameText, Buttons::Ok, kDuplicateUserNameTitle);
        return -1;
    }
    // A pupil without the rows "Make New User" adds would meet missing
    // containers at every game: both steps are stored, or neither.
    const QString hash = HashPassword(password);
    int32_t userId = -1;
    Database& db = GameDatabase();
    allOrNothing(db, kPupilNotAddedText, [&] {
        Recordset users = db.OpenTable(kUsers, {{kUserName, name}});
        users.AddNew();
        users.SetValue(kUserName, name);
        users.SetValue(kPassword, hash);
        users.SetValue(kCurrentShot, 0);
        userId = static_cast<int32_t>(users.Update());
        db.Run(QStringLiteral("Make New User"), {{QStringLiteral("User ID"), userId}});
    });
    return userId;
}

void RemoveUser(const QString& name)
{
    Recordset user = GameDatabase().OpenTable(kUsers, {{kUserName, name}});
    if (user.IsEOF())
        return;
    const NamedValues pupil {{QStringLiteral("SelectUserID"), user.Int32(kId)}};
    // Half a pupil (a Users row without its own rows) must not stay behind.
    Database& db = GameDatabase();
    allOrNothing(db, kPupilNotRemovedText, [&] {
        db.Run(QStringLiteral("Remove User Step 1"), pupil);
        db.Run(QStringLiteral("Remove User Step 2"), pupil);
        user.Delete();
    });
}

void SetUserHasWonGame()
{
    if (gHasWonGame)
        return;
    // Memory follows the row, so that a refused write is tried again.
    StorePupilRow({{kHasWonGame, 1}}, kWinNotSavedText);
    gHasWonGame = true;
}
