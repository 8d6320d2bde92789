#pragma once
// The global game state: every variable that more than one procedure shares.
// It lives for the whole process and is touched only on the UI thread.
#include <QString>
#include <cstdint>
#include <memory>

class Database;
class cSet;
class cShot;

extern std::shared_ptr<Database> gDB;      // open from game start to game end
extern int32_t gUserID;                    // "ID" of the logged-in pupil's Users row
extern QString gUserName;
extern int16_t gCurrShotNum;               // number of the shown shot in the current set
extern float gElapsedTime;                 // playing time in days
extern bool gHasWonGame;
extern int16_t gDefaultStateCount;         // state-score baseline
extern int16_t gDefaultADRSum;             // selection-score baseline
extern int16_t gScore;                     // the score now shown; 1 once won
extern bool gClockPaused;                  // the information box or object chooser is open
extern int16_t gComputerActivity;          // 0 none, 1 progress summary, 3 clean air, 4 home checkup
extern std::shared_ptr<cSet> gCurrSet;
extern std::shared_ptr<cShot> gCurrShot;
extern QString gStartSetName;              // the ".set" file a game starts in
extern QString gMasterPassword;            // Argon2id hash of the master password, or empty
extern int16_t gPlayMode;                  // 1 play mode, 0 authoring mode
extern QString gResourcePath;              // the resource directory, ending with "/" when set
extern QString gDatabasePath;              // the database directory, ending with "/"
extern int16_t gTVChannel;                 // the TV channel 0..3
extern QString gLastDialogString;          // the text "last" brings back

// Puts every variable back to its starting value (tests; a fresh process).
void ResetGlobals();
