#pragma once
// Sprite images by resource path: their pixel size (known without a display,
// so layout works in tests and headless tools) and their texture for drawing.
#include "platform/Math.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

namespace render {
class Texture;
}

class SpriteAssets {
 public:
  // Pixel size of the image, or nothing (logged once) when it is missing.
  static std::optional<Vec2> pixelSize(const std::string& path);
  // The texture, or nullptr without a display or for a missing image.
  static std::shared_ptr<render::Texture> texture(const std::string& path);
  static void clear();
};

}  // namespace platform
