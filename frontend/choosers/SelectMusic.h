#pragma once
// The music chooser, as the scene view and the game end reach it.
// (Placeholder: the chooser itself is still to be built; these do nothing.)
#include <QImage>

// Shows the music chooser modally, its colours taken from `palette` (the
// picture now shown in the scene view).
void ShowSelectMusic(const QImage& palette);

// Destroys the music chooser if it exists, so that the next game starts it afresh.
void UnloadSelectMusic();
