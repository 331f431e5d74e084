#pragma once
// Every image the game ships, with the path under resources/ it is written to.
#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace assets {

// One block cell in sprite pixels.
inline constexpr float cellPixels = 128.0f;

// The square sizes of the program's icon, "icons/slidora-SIZE.png".
inline constexpr int appIconSizes[] = {48, 128, 192, 256, 512};

struct AssetEntry {
  std::string path;  // relative to the resources folder
  std::function<Canvas()> draw;
};

std::vector<AssetEntry> assetCatalog();

}  // namespace assets
