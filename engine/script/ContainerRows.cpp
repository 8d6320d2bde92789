#include "engine/script/ContainerRows.h"

#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "engine/model/Database.h"

Database& GameDatabase()
{
    if (!gDB)
        throw DatabaseError(QStringLiteral("The game database is not open."));
    return *gDB;
}

cSet& CurrentSet()
{
    if (!gCurrSet)
        throw ScriptError(QStringLiteral("No set is loaded."));
    return *gCurrSet;
}

Recordset OpenContainerRow(const QString& name)
{
    return GameDatabase().Open(QStringLiteral("GetContainer"),
        {{QStringLiteral("SelectContainer"), name}, {QStringLiteral("SelectUserID"), gUserID}});
}

void StoreProgress(Recordset& row, const QString& field, const QVariant& value)
{
    try {
        row.Edit();
        row.SetValue(field, value);
        row.Update();
    } catch (const DatabaseError& error) {
        row.CancelUpdate();
        throw ProgressNotSaved(kChangeNotSavedText + QStringLiteral("\n\n") + error.message());
    }
}
