#include "engine/model/cShot.h"

QString cShot::FriendlyName() const { return sName(); }
void cShot::RefreshVisualElements(bool) {}
void cShot::RefreshSprites(bool) {}
void cShot::RefreshScore() {}
