#pragma once
// The game's short sounds and looped background noises, made from sine waves
// and filtered noise so that nothing recorded is needed.
#include <vector>

namespace media {

std::vector<float> liteUpSound();
std::vector<float> clickSound();
std::vector<float> switchSound();
// Loops: their length holds a whole number of every periodic part, and the
// noise fades across the seam, so they repeat without a click.
std::vector<float> runningWaterLoop();
std::vector<float> fanHumLoop();
std::vector<float> fridgeHumLoop();

} // namespace media
