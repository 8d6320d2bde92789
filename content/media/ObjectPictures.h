#pragma once
// Pictures of the objects that the chooser offers for each container.
#include "content/media/Backdrops.h"

namespace media {

constexpr int kObjectPictureWidth = 121;
constexpr int kObjectPictureHeight = 145;

std::vector<Picture> objectPictures();

} // namespace media
