#include "engine/app/GameFlow.h"

void StartGame() {}
