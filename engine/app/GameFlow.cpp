#include "engine/app/GameFlow.h"

#include "engine/app/Login.h"
#include "engine/base/Errors.h"
#include "engine/base/Globals.h"
#include "engine/base/Prompts.h"
#include "engine/media/cSoundMgr.h"
#include "engine/model/Database.h"
#include "engine/model/ProgressRows.h"
#include "engine/model/cSet.h"
#include "engine/script/Script.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/Users.h"
#include "engine/view/ShotView.h"
#include "frontend/choosers/SelectMusic.h"
#include "frontend/title/Splash.h"

#include <optional>

namespace {

const QString kPlayingTimeNotSavedText = QStringLiteral("Your playing time could not be saved.");
const QString kTryAgainToSaveText = QStringLiteral(
    "Do you want to try again? If you choose No, you leave the game and the playing time of this visit is lost.");

void OpenGameDatabase()
{
    // A connection left open by a cancelled login is replaced by the new one.
    gDB = std::make_shared<Database>(gDatabasePath + QStringLiteral("Brimhollow.db"), Database::OpenMode::Existing);
}

void CloseGameDatabase()
{
    if (gDB)
        gDB->Close();
    gDB.reset();
}

// The first row's value of a baseline query; none when the query yields no
// row. A value outside 16 bits is a DatabaseError naming the query.
std::optional<int16_t> ReadBaseline(const QString& query, const QString& field)
{
    Recordset result = gDB->Open(query);
    if (result.IsEOF())
        return std::nullopt;
    return result.Int16(field);
}

// Both baselines are read before either is stored, so that a game that fails
// here keeps the baselines of the game before.
void ReadBaselines()
{
    const auto stateCount = ReadBaseline(QStringLiteral("ContainerDefaulStateADR"), QStringLiteral("CountOfName"));
    const auto adrSum = ReadBaseline(QStringLiteral("ContainerDefaultObjectlADR"), QStringLiteral("SumOfADR"));
    if (stateCount)
        gDefaultStateCount = *stateCount;
    if (adrSum)
        gDefaultADRSum = *adrSum;
}

QString StartUpScript()
{
    Recordset startUp = gDB->OpenTable(QStringLiteral("StartUp"));
    if (startUp.IsEOF())
        throw DatabaseError(QStringLiteral("The table StartUp of the game database %1 holds no start-up script.")
                                .arg(gDB->FilePath()));
    return startUp.Text(QStringLiteral("Script"));
}

void ShowSceneView()
{
    ShotView& view = TheShotView();
    view.showFullScreen();
    view.raise();
    view.activateWindow();
}

void ShowTitleInFront()
{
    ShowSplash();
    if (Splash* splash = Splash::existing())
        splash->activateWindow();
}

// GotoSet reports a set file it cannot read and leaves an empty set; a game
// whose start set shows no shot has nothing to play.
void CheckStartShotShown()
{
    if (!gStartSetName.isEmpty() && !gCurrShot)
        throw GameError(QStringLiteral("The start set \"%1\" has no shot to show.").arg(gStartSetName));
}

// Undoes whatever part of the game start has happened, reports why (the
// opening words `failed`, then the reason), and brings the title screen back.
// Nothing of the pupil's progress is written.
void AbandonStart(const QString& failed, const QString& reason)
{
    if (ShotViewLoaded())
        TheShotView().hide();
    SoundMgr().UnloadSounds();
    gCurrSet.reset();
    CloseGameDatabase();
    ShowTitleInFront();
    MsgBox(failed + QStringLiteral("\n\n") + reason);
}

void SaveElapsedTime()
{
    // A float would be bound as text.
    StorePupilRow({{QStringLiteral("ElapsedTime"), double(gElapsedTime)}}, kPlayingTimeNotSavedText);
}

// The game goes on behind the question, so each try stores the time counted
// up to it. A refusal that no later try can mend (the pupil's row is gone) is
// only told.
void SaveElapsedTimeOrLetThePupilLeaveWithoutIt()
{
    for (;;) {
        try {
            SaveElapsedTime();
            return;
        } catch (const ProgressNotSaved& error) {
            if (!error.databaseBusy()) {
                MsgBox(error.message());
                return;
            }
            if (MsgBox(error.message() + QStringLiteral("\n\n") + kTryAgainToSaveText, Buttons::YesNo) == Answer::No)
                return;
        } catch (const GameError& error) {
            MsgBox(error.message());
            return;
        }
    }
}

} // namespace

bool GameIsRunning() { return gDB && gDB->IsOpen() && gCurrSet; }

void SavePlayingTimeOnExit(bool tellPupil)
{
    if (!GameIsRunning())
        return;
    try {
        SaveElapsedTime();
    } catch (const GameError& error) {
        if (tellPupil)
            MsgBox(error.message());
    }
}

void StartGame()
{
    try {
        OpenGameDatabase();
        if (!LoginUser()) {
            ShowSplash();
            return;
        }
        ReadBaselines();
        gClockPaused = false;
        gComputerActivity = 0;
        SoundMgr().Init();
        RunScript(StartUpScript());
        TheShotView().SetCursor(103); // the first game loads the scene view here
        ShowDialogString(QStringLiteral("Welcome to Brimhollow ") + gUserName + u'!');
        ShowSceneView();
        GotoSet(gStartSetName);
        CheckStartShotShown();
    } catch (const ProgressNotSaved& error) {
        // Its own words speak of a game going on (a room, a change to try
        // again); the game is not starting, so only the reason is told.
        AbandonStart(QString::fromLatin1(error.databaseBusy() ? kDatabaseBusyAtStart : kGameCannotStart), error.reason());
    } catch (const GameError& error) {
        AbandonStart(QString::fromLatin1(kGameCannotStart), error.message());
    }
}

void EndGame()
{
    if (!gDB) {
        // No game is running (the scene view was reached behind the title screen).
        ShowTitleInFront();
        return;
    }
    TheShotView().StopVideo();
    UnloadSelectMusic();
    SaveElapsedTimeOrLetThePupilLeaveWithoutIt();
    SoundMgr().UnloadSounds();
    gCurrSet.reset(); // releasing the set clears gCurrShot and the sprites
    CloseGameDatabase();
    ShowTitleInFront();
}
