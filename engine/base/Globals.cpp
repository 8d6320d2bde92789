/*
 * Defines the shared game state with its starting values; ResetGlobals writes the same starting
 * values back.
 */
#include "engine/base/Globals.h"


std::shared_ptr<Database> gDB;
int32_t gUserID = 0;
QString gUserName;
int16_t gCurrShotNum = 0;
// Counted in days, so 0.5 stands for twelve hours of playing time.
float gElapsedTime = 0.0f;
bool gHasWonGame = false;
int16_t gDefaultStateCount = 0;
int16_t gDefaultADRSum = 0;
int16_t gScore = 0;
bool gClockPaused = false;
int16_t gComputerActivity = 0;
std::shared_ptr<cSet> gCurrSet;
std::shared_ptr<cShot> gCurrShot;
QString gStartSetName;
QString gMasterPassword;
int16_t gPlayMode = 0;
QString gResourcePath;
QString gDatabasePath;
int16_t gTVChannel = 0;
QString gLastDialogString;

void ResetGlobals()
{
    // Resetting only drops these references; another holder of the same set, shot or database
    // keeps it alive.
    gCurrShot.reset();
    gCurrSet.reset();
    gDB.reset();
    gUserID = 0;
    gUserName.clear();
    gCurrShotNum = 0;
    gElapsedTime = 0.0f;
    gHasWonGame = false;
    gDefaultStateCount = 0;
    gDefaultADRSum = 0;
    gScore = 0;
    gClockPaused = false;
    gComputerActivity = 0;
    gStartSetName.clear();
    gMasterPassword.clear();
    gPlayMode = 0;
    gResourcePath.clear();
    gDatabasePath.clear();
    gTVChannel = 0;
    gLastDialogString.clear();
}
