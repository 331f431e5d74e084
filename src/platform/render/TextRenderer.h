#pragma once
// Text for the display: fonts opened once per pixel size, line layouts and
// rendered lines kept in bounded caches so a screen of unchanging labels
// costs only lookups per frame. Lines are rendered white and tinted when
// drawn, so one texture serves every colour.
#include "platform/render/FontLocator.h"
#include "platform/render/LruCache.h"
#include "platform/render/Texture.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace platform::render {

// A block of text laid out in pixels.
struct TextLayout {
  std::vector<std::string> lines;
  std::vector<int> lineWidths;
  int lineSkip = 0;  // distance from one line's top to the next
  int width = 0;     // of the widest line
  int height = 0;    // lines × lineSkip
};

class TextRenderer {
 public:
  explicit TextRenderer(SDL_Renderer* renderer);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // False when no font could be found or opened; text then draws nothing.
  bool available();

  // maxWidth <= 0: lines break only at '\n'.
  std::shared_ptr<const TextLayout> layout(std::string_view utf8, int pixelSize, bool bold, int maxWidth);
  // The white rendering of one line; nullptr for an empty line or on failure.
  std::shared_ptr<Texture> lineTexture(const std::string& line, int pixelSize, bool bold);

  // Forgets every font and cached rendering, e.g. when the pixel density
  // changes and other sizes are needed.
  void clear();

 private:
  TTF_Font* font(int pixelSize, bool bold);

  SDL_Renderer* renderer_;
  std::optional<FontFiles> files_;
  bool located_ = false;
  bool failed_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  LruCache<std::shared_ptr<const TextLayout>> layouts_{2048};
  LruCache<std::shared_ptr<Texture>> lines_{1024};
};

}  // namespace platform::render
