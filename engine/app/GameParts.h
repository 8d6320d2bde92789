#pragma once
// Puts the game's own parts behind every seam the lower layers declare: the
// game flow (GameControl), the scene view's hover timer (GameClockPause), the
// sprites' stage, the scene model's host, the script commands' screen and the
// computer's activities. The program calls it once at start-up; the tests'
// support calls it too, so that tests run the game as it plays.
void InstallGameParts();
