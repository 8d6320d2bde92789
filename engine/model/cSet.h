#pragma once
// One loaded set (placeholder: the scene model fills it in).
#include "engine/model/cShot.h"
class cSet {};
