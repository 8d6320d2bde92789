#pragma once
// Turns the sample house's readable source (content/house.json, described in
// content/house.md) into what the game reads from its database directory:
// the game database "Brimhollow.db", made from the schema with every content
// row added through bound values, and the start set's ".set" file, written by
// the scene model's own classes so that it always loads.
//
// Every fault of the source (bad JSON, a missing or mistyped field, a name
// used twice, a name that points at nothing, a script line that the ".set"
// file would cut) is a ContentError that names the row and the field.
#include "content/compiler/JsonPlace.h"

#include <QString>

namespace house {

// The game database's file name in the database directory.
inline const QString kDatabaseFileName = QStringLiteral("Brimhollow.db");

// Writes a new game database at `databasePath` (which must not exist yet) and
// the start set's file into `setFolder`; returns the set file's path.
QString CompileHouse(const QString& jsonPath, const QString& databasePath, const QString& setFolder);

struct InstallReport {
    bool installed = false; // false: the folder already held this content
    int pupilsReset = 0;    // pupils of the replaced database, whose progress is gone
    QString setFile;        // the start set's file name
};

// Brings `databaseFolder` up to date with the source. A pupil's progress lives
// in the same file as the content, so the database is replaced only when the
// source (or the schema) has changed since it was made: the new database is
// built whole beside the old one and then renamed over it, set file with it.
InstallReport InstallHouse(const QString& jsonPath, const QString& databaseFolder);

} // namespace house
