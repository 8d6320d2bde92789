#include "frontend/choosers/SelectMusic.h"

void ShowSelectMusic(const QImage&) {}

void UnloadSelectMusic() {}
