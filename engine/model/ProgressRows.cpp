/*
 * Stores the pupil's progress through a Recordset's edit cycle and turns any DatabaseError into
 * ProgressNotSaved carrying the caller's words. StorePupilRow finds the logged-in pupil's Users
 * row with OpenPupilRow, then writes it through StoreProgressRow.
 */
#include "engine/model/ProgressRows.h"

#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "engine/model/Database.h"

void StoreProgressRow(Recordset& row, const FieldValues& values, const QString& notSavedText)
{
    try {
        if (row.IsEOF())
            row.AddNew();
        else
            row.Edit();
        for (const auto& [field, value] : values)
            row.SetValue(field, value);
        row.Update();
    } catch (const DatabaseError& error) {
        // Drops the pending values so that the row is left as it was.
        row.CancelUpdate();
        throw ProgressNotSaved(notSavedText, error);
    }
}

Recordset OpenPupilRow(int32_t userId)
{
    Recordset user = GameDatabase().OpenTable(QStringLiteral("Users"), {{QStringLiteral("ID"), userId}});
    if (user.IsEOF())
        throw DatabaseError(QStringLiteral("The pupil with ID %1 is no longer in the Users table.").arg(userId));
    return user;
}

void StorePupilRow(const FieldValues& values, const QString& notSavedText)
{
    Recordset user;
    try {
        // A missing pupil row is also reported as progress not saved.
        user = OpenPupilRow(gUserID);
    } catch (const DatabaseError& error) {
        throw ProgressNotSaved(notSavedText, error);
    }
    StoreProgressRow(user, values, notSavedText);
}
