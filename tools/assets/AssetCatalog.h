#pragma once
// Every image the game ships, with the path under resources/ it is written to.
#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace assets {

// One block cell in sprite pixels.
inline constexpr float cellPixels = 128.0f;

struct AssetEntry {
  std::string path;  // relative to the resources folder
  std::function<Canvas()> draw;
};

std::vector<AssetEntry> assetCatalog();

}  // namespace assets
