#pragma once
// The sprites' cel strips: equal frames side by side, left to right.
#include "content/media/Backdrops.h"

namespace media {

struct CelStrip {
    Picture picture;
    int frames;
};

std::vector<CelStrip> celStrips();

} // namespace media
