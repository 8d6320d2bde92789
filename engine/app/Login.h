#pragma once
// The login road of a game's start.

// Shows the login dialog modally; true when a pupil entered (the user globals
// are then loaded), false after Cancel (the globals stay as they were).
bool LoginUser();
