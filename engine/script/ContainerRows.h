#pragma once
// The pupil's rows of the game database that the container commands and the
// object chooser read and write, and the one way every change of the pupil's
// progress is stored.
#include "engine/model/Recordset.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

class Database;

// The open game database; DatabaseError when no game has opened it.
Database& GameDatabase();
// The logged-in pupil's row of the container `name` (stored query
// "GetContainer"), editable; no rows when the pupil has none.
Recordset OpenContainerRow(const QString& name);

// The message that opens every report of a change the database refused.
inline const QString kChangeNotSavedText =
    QStringLiteral("Your change could not be saved, so it has not been made. Please try again, or ask your teacher for help.");

using FieldValues = QList<std::pair<QString, QVariant>>;

// Writes `values` to the current row of `row`, or to a new row of its table
// when `row` has none. When the database refuses, the row is left as it was
// and ProgressNotSaved, opening with `notSavedText`, tells the pupil why; the
// caller changes memory and screen only after this returns.
void StoreProgressRow(Recordset& row, const FieldValues& values, const QString& notSavedText);
// One field of the open row `row`, told as a change not made.
void StoreProgress(Recordset& row, const QString& field, const QVariant& value);
