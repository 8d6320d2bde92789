#include "engine/app/WinMain.h"

void Main() {}
void LoadSettings() {}
bool ResourcesFound() { return false; }
void ShowTitleScreen() {}
