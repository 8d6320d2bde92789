#pragma once
// The pupil's rows of the game database that the container commands and the
// object chooser read and write.
#include "engine/model/Recordset.h"

#include <QString>

class cSet;
class Database;

// The open game database; DatabaseError when no game has opened it.
Database& GameDatabase();
// The loaded set; ScriptError when there is none.
cSet& CurrentSet();
// The logged-in pupil's row of the container `name` (stored query
// "GetContainer"), editable; no rows when the pupil has none.
Recordset OpenContainerRow(const QString& name);
