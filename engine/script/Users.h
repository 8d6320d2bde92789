#pragma once
// The pupils: one Users row each, carrying the pupil's progress between games.
// All of these work on the open game database gDB.
#include <QString>
#include <cstdint>

inline const QString kDuplicateUserNameText = QStringLiteral(
    "Sorry, but somebody else is already using that name.  Please try another name or have your teacher remove the other one.");
inline const QString kDuplicateUserNameTitle = QStringLiteral("Duplicate User Name");

// The refusal of a name holding `character` (a noncharacter or a lone
// surrogate, which the database would read back as another character).
QString UnusableUserNameText(char32_t character);
inline const QString kUnusableUserNameTitle = QStringLiteral("Invalid User Name");

// Loads gUserID, gUserName, gCurrShotNum, gElapsedTime and gHasWonGame from
// the pupil's Users row. A field that holds no value loads as empty text, 0 or
// not won. DatabaseError when the row is gone.
void LoadUser(int32_t userId);

// Adds a pupil and the pupil's own rows ("Make New User"); returns the new
// "ID", or -1 after a message when the name holds a character the database
// cannot give back as it is, or after the "Duplicate User Name" message when
// the name is taken in any letter case. The password is stored only as a hash
// of its lower case. Both rows are stored or neither: ProgressNotSaved when
// the database refuses.
int32_t MakeNewUser(const QString& name, const QString& password);

// Removes the pupil of that name (without regard to case): the pupil's own
// rows first ("Remove User Step 1" and "Step 2"), then the Users row.
// Nothing happens when no such pupil exists. All or nothing, as MakeNewUser.
void RemoveUser(const QString& name);

// The message that opens the report of a win the database refused.
inline const QString kWinNotSavedText = QStringLiteral(
    "The game could not save that you have won; it will try again the next time your score is shown. "
    "Please ask your teacher for help.");

// Records that the logged-in pupil has won; writes the row only the first
// time. A refused write is ProgressNotSaved and leaves the win unrecorded in
// memory too, so that the next call tries again.
void SetUserHasWonGame();
