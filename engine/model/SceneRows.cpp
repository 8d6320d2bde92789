// The scene model's rows in the game database: a shot's Shots row written
// with the set file, and the pupil's "Current Shot" at every shot change.
#include "engine/model/cSet.h"
#include "engine/model/cShot.h"

void cShot::SaveShotRow() const {}

void cSet::SaveCurrentShotRow() const {}
