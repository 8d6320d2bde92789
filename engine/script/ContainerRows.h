#pragma once
// The pupil's rows of the game database that the container commands and the
// object chooser read and write.
#include "engine/model/ProgressRows.h"

#include <QString>
#include <QVariant>

// The logged-in pupil's row of the container `name` (stored query
// "GetContainer"), editable; no rows when the pupil has none.
Recordset OpenContainerRow(const QString& name);

// The message that opens every report of a change the database refused.
inline const QString kChangeNotSavedText =
    QStringLiteral("Your change could not be saved, so it has not been made. Please try again, or ask your teacher for help.");

// One field of the open row `row`, told as a change not made.
void StoreProgress(Recordset& row, const QString& field, const QVariant& value);
