// The scene model's rows in the game database: a shot's Shots row written
// with the set file, and the pupil's "Current Shot" at every shot change.
// A set edited with no game database open has no rows to keep.
#include "engine/base/Globals.h"
#include "engine/model/Database.h"
#include "engine/model/ProgressRows.h"
#include "engine/model/cSet.h"
#include "engine/model/cShot.h"

void cShot::SaveShotRow() const
{
    if (!gDB)
        return;
    const QString name = QStringLiteral("Name");
    Recordset row = gDB->OpenTable(QStringLiteral("Shots"), {{name, m_sShotName}});
    if (row.IsEOF())
        row.AddNew();
    else
        row.Edit();
    // The name is written as the shot has it now, so a renamed letter case
    // reaches the table; the title is content and stays untouched.
    row.SetValue(name, m_sShotName);
    row.Update();
}

void cSet::SaveCurrentShotRow(int16_t nShotNum) const
{
    if (!gDB)
        return;
    // The pupil stays in the room on screen; they must at least know that
    // the next game will not start where they meant to go.
    StorePupilRow({{QStringLiteral("Current Shot"), nShotNum}}, kShotNotSavedText);
}
