#pragma once
// The authoring dialogs as the scene view opens them: each is modal, created
// on first use, filled from the scene model as it opens, and discarded when
// its close box closes it (the next opening creates it anew).

// The hot-spot dialog for hot spot ShotView::nCurrHS of the shot on show;
// returns at once when nCurrHS is -1.
void ShowHotSpotPopup();
// The shot dialog for the shot on show.
void ShowShotPopup();
// The set dialog for the loaded set; creates an empty set "NewSet" when none is loaded.
void ShowSetPopup();
