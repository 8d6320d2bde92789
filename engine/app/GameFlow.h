#pragma once
// Game start and game end.

// Opens the game database, runs the login and, when a pupil enters, shows the
// scene view; after a cancelled login the title screen shows again.
// (Placeholder: the game start is filled in later.)
void StartGame();
