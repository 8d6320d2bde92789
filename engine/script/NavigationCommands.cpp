#include "engine/base/FileResolver.h"
#include "engine/base/Globals.h"
#include "engine/base/Prompts.h"
#include "engine/media/cSprite.h"
#include "engine/model/SetFile.h"
#include "engine/model/cSet.h"
#include "engine/script/ComputerCommands.h"
#include "engine/script/ContainerRows.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptScreen.h"

namespace {

QString setFilePath(const QString& file)
{
    if (const auto path = ResolveFile(gDatabasePath, file))
        return *path;
    throw SetFileMissing(QStringLiteral("The set file \"%1\" cannot be found in the folder %2.").arg(file, gDatabasePath));
}

// The shot to show after a load: the pupil's shot when the set has it, else
// the first shot, so that a changed set file cannot leave the pupil with no
// shot at every game start.
int shotToShow(const cSet& set)
{
    if (gCurrShotNum >= 0 && gCurrShotNum < set.nNumShots())
        return gCurrShotNum;
    return set.nNumShots() > 0 ? 0 : -1;
}

// No activity stays open over a shot other than the computer's: whichever
// way the pupil leaves it (an arrow, a hot spot's line, another set), the
// computer shuts down, as the computer button does it. Only a move already
// stored does so: one the database refuses leaves the activity open.
void leaveComputerFor(const cSet& set, int nShotNum)
{
    if (gComputerActivity != 0 && nShotNum >= 0 && !IsComputerShot(set.Shot(nShotNum)->sName()))
        ComputerShutdown();
}

void showShot(cSet& set, int nShotNum)
{
    set.StoreShot(nShotNum);
    leaveComputerFor(set, nShotNum);
    set.ShowStoredShot(nShotNum);
}

// The set's records only: its sprites and containers are built once it has
// taken the old set's place, since the scene view holds one set's sprites.
std::shared_ptr<cSet> readSet(const QString& file)
{
    return ParseSetFile(ReadSetFileBytes(setFilePath(file), file), file);
}

} // namespace

void AnimateSprite(const QString& name)
{
    if (const auto sprite = CurrentSet().GetSpriteByName(name))
        sprite->Go();
}

void StopSprite(const QString& name)
{
    if (const auto sprite = CurrentSet().GetSpriteByName(name))
        sprite->Hide();
}

void GotoShot(const QString& name)
{
    cSet& set = CurrentSet();
    for (int i = 0; i < set.nNumShots(); ++i) {
        if (set.Shot(i)->sName().toLower() == name)
            showShot(set, i);
    }
}

// The pupil's row takes the new shot before the old set goes: a set change
// the database refuses leaves the pupil in the set and shot on screen, with
// their hot spots live.
void GotoSet(const QString& file)
{
    if (file.isEmpty())
        return;
    const bool backToAuthoring = gPlayMode == 0;
    if (backToAuthoring)
        TheScriptScreen().editOff();
    std::shared_ptr<cSet> next;
    try {
        next = readSet(file);
    } catch (const SetFileError& error) {
        // The old set goes all the same: an empty set and no shot stay.
        gCurrSet.reset();
        gCurrSet = std::make_shared<cSet>();
        gCurrShot.reset();
        MsgBox(error.message());
        if (backToAuthoring)
            TheScriptScreen().modeDebug();
        return;
    }
    const int shot = shotToShow(*next);
    next->StoreShot(shot);
    leaveComputerFor(*next, shot);
    gCurrSet.reset();
    gCurrSet = next;
    next->LoadAssets();
    next->ShowStoredShot(shot);
    if (backToAuthoring)
        TheScriptScreen().modeDebug();
}

void SaveSet()
{
    const cSet& set = CurrentSet();
    const QString file = set.sName().isEmpty() ? QStringLiteral("Untiltled.set") : set.sName() + QStringLiteral(".set");
    try {
        const auto path = ResolveForWriting(gDatabasePath, file);
        if (!path)
            throw SetFileUnwritable(QStringLiteral("The set file \"%1\" cannot be written in the folder %2.").arg(file, gDatabasePath));
        WriteSetFileBytes(*path, file, SerializeSet(set));
    } catch (const SetFileError& error) {
        MsgBox(error.message());
    }
}
