#pragma once
// Game start and game end: one pupil's visit to the house, from the title
// screen's Start button to the scene view's Exit button. Any number of games
// run one after another in one process.

// Opens the game database, lets the pupil log in, reads the score baselines,
// runs the start-up script and shows the scene view at the pupil's saved shot
// of the start set. After a cancelled login the title screen shows again and
// the database stays open. A game that cannot start (the database cannot be
// opened, no start-up script, a baseline out of range, a start set that shows
// no shot, the database held by another program) is reported in a message and
// undone: the scene view hidden, sounds, set and database released, the title
// screen in front.
void StartGame();

// Saves the pupil's playing time, releases the sounds, the set and the
// database and brings the title screen to the front. While another program
// holds the database, the pupil is asked whether to try again, and stays in
// the game until the time is stored or the pupil chooses to leave without
// it. A playing time that cannot be saved otherwise (the pupil's row is gone)
// is reported; the game still ends.
void EndGame();

// True from the pupil's login until the game ends: there is playing time to keep.
bool GameIsRunning();

// Saves the playing time of a running game before the program ends by any
// road other than the Exit button (the CD prompt's Cancel, Quit in the
// resource-directory dialog, the window closed, a signal, the session
// ending). A failure is told to the pupil when `tellPupil` is set (the pupil
// chose to quit); at a signal or the session's end no one may be there to
// answer a message. Does nothing when no game runs.
void SavePlayingTimeOnExit(bool tellPupil);

// The message that opens every report of a game that could not start,
inline constexpr const char* kGameCannotStart = "The game cannot start.";
// except when another program held the game database: then a later start may work.
inline constexpr const char* kDatabaseBusyAtStart =
    "The game database is busy just now, so the game could not start. Please try again in a moment.";
