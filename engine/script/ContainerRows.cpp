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

Recordset OpenContainerRow(const QString& name)
{
    return GameDatabase().Open(QStringLiteral("GetContainer"),
        {{QStringLiteral("SelectContainer"), name}, {QStringLiteral("SelectUserID"), gUserID}});
}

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
        row.CancelUpdate();
        throw ProgressNotSaved(notSavedText + QStringLiteral("\n\n") + error.message());
    }
}

void StoreProgress(Recordset& row, const QString& field, const QVariant& value)
{
    StoreProgressRow(row, {{field, value}}, kChangeNotSavedText);
}
