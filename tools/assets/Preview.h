#pragma once
// A mock game screen (720 x 1280) assembled from the generated images, for
// judging the art as a player would see it.
#include <filesystem>
#include <map>
#include <string>

#include "Canvas.h"

namespace assets {

// images: the drawn catalogue by path.
Canvas composePreview(const std::map<std::string, Canvas>& images);

}  // namespace assets
