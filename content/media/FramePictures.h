#pragma once
// The frame around the scene, the title picture and the slides.
#include "content/media/Backdrops.h"

namespace media {

constexpr int kSlideWidth = 318;
constexpr int kSlideHeight = 212;

std::vector<Picture> framePictures();

} // namespace media
