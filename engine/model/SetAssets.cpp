#include "engine/model/cSet.h"

void cSet::LoadAssets() {}
