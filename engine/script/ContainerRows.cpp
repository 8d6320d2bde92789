/*
 * Opens the logged-in pupil's container row through the stored query GetContainer, and writes one
 * field of such a row with the change-not-saved message.
 */
#include "engine/script/ContainerRows.h"

#include "engine/base/Globals.h"
#include "engine/model/Database.h"

Recordset OpenContainerRow(const QString& name)
{
    return GameDatabase().Open(QStringLiteral("GetContainer"),
        {{QStringLiteral("SelectContainer"), name}, {QStringLiteral("SelectUserID"), gUserID}});
}

void StoreProgress(Recordset& row, const QString& field, const QVariant& value)
{
    StoreProgressRow(row, {{field, value}}, kChangeNotSavedText);
}
