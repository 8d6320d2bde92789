#pragma once
// The refresh that brings the shot on screen in line with the pupil's stored
// house: score, backdrop and the shot's sprites. With no game database open
// (a set edited for authoring only) there is nothing to refresh.
class cShot;

// Score, backdrop (only with bRepaintBackdrop) and sprites of `shot`.
void RefreshVisualElements(const cShot& shot, bool bRepaintBackdrop);
void RefreshSprites(const cShot& shot, bool bRepaint);
void RefreshScore();
