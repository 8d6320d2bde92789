#pragma once
// The pupil's progress in the game database: the one way a change of it is
// stored, and the pupil's own Users row, which carries the pupil between
// games (read at login; written at every shot change, at the win and when
// the game ends). Each of those writes says in its own words what was not
// kept; the reason below it is the database's.
#include "engine/model/Recordset.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <utility>

using FieldValues = QList<std::pair<QString, QVariant>>;

// Writes `values` to the current row of `row`, or to a new row of its table
// when `row` has none. When the database refuses, the row is left as it was
// and ProgressNotSaved, opening with `notSavedText`, tells the pupil why; the
// caller changes memory and screen only after this returns.
void StoreProgressRow(Recordset& row, const FieldValues& values, const QString& notSavedText);

// The Users row of the pupil `userId`, to read; DatabaseError when no game
// database is open or the pupil is no longer in the table.
Recordset OpenPupilRow(int32_t userId);

// Writes `values` to the logged-in pupil's (gUserID) Users row. A database
// that refuses, or a row that is gone, is ProgressNotSaved opening with
// `notSavedText`; nothing is written then.
void StorePupilRow(const FieldValues& values, const QString& notSavedText);
