/*
 * Turns strings into line layouts and white line textures, opening fonts on demand. Both layout
 * and lineTexture look in their cache first, then ask font for a face, and store the result even
 * when no face was available. The font files are located once, on first need, and one failed
 * opening turns text off from then on. Sizes and widths are in pixels throughout.
 */
#include "platform/render/TextRenderer.h"

#include "platform/Log.h"
#include "platform/render/TextWrap.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace platform::render {
namespace {

// The text goes last, so a '|' inside it cannot be confused with the separator. Bold "Hi" at size
// 24 and width 300 gives "24b300|Hi".
std::string cacheKey(std::string_view text, int pixelSize, bool bold, int maxWidth = 0) {
  std::string key = std::to_string(pixelSize);
  key += bold ? 'b' : 'r';
  key += std::to_string(maxWidth);
  key += '|';
  key += text;
  return key;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

TextRenderer::~TextRenderer() { clear(); }

// Drops the cached results and closes the fonts, but keeps files_ and failed_, so the search is
// not repeated and a failure stays in force. Textures still held by a caller live on until
// released there.
void TextRenderer::clear() {
  layouts_.clear();
  lines_.clear();
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  fonts_.clear();
}

bool TextRenderer::available() {
  if (!located_) {
    located_ = true;
    files_ = locateFonts();
  }
  return files_.has_value() && !failed_;
}

TTF_Font* TextRenderer::font(int pixelSize, bool bold) {
  if (!available()) return nullptr;
  // The key holds the boldness asked for, not the face used. An emboldened regular face therefore
  // has its own handle, and its style does not leak into regular text.
  const auto key = std::make_pair(pixelSize, bold);
  if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;

  const bool boldFace = bold && !files_->bold.empty();
  const std::string path = (boldFace ? files_->bold : files_->regular).string();
  TTF_Font* opened = TTF_OpenFont(path.c_str(), pixelSize);
  if (!opened) {
    // A font that will not open at one size will not open at others.
    log::error("Cannot open font \"{}\": {}; text will not be drawn", path, TTF_GetError());
    failed_ = true;
    return nullptr;
  }
  if (bold && !boldFace) TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
  // Outlines as designed, without the font's grid-fitting programs: those
  // are for low-resolution desktop screens, change little at phone
  // densities, and running them made laying out and drawing a label about
  // a third slower.
  TTF_SetFontHinting(opened, TTF_HINTING_NONE);
  fonts_.emplace(key, opened);
  return opened;
}

std::shared_ptr<const TextLayout> TextRenderer::layout(std::string_view utf8, int pixelSize, bool bold, int maxWidth) {
  // All widths without a limit become 0 and share one cache entry.
  maxWidth = std::max(maxWidth, 0);
  const std::string key = cacheKey(utf8, pixelSize, bold, maxWidth);
  if (auto* found = layouts_.find(key)) return *found;

  auto result = std::make_shared<TextLayout>();
  if (TTF_Font* face = font(pixelSize, bold)) {
    const auto measure = [face](std::string_view piece) {
      int width = 0, height = 0;
      // The piece is a view into a longer text and need not end in a null byte, which SDL_ttf
      // requires.
      const std::string text(piece);
      if (TTF_SizeUTF8(face, text.c_str(), &width, &height) != 0) return 0;
      return width;
    };
    result->lines = wrapText(utf8, maxWidth, measure);
    result->lineSkip = TTF_FontLineSkip(face);
    for (const std::string& line : result->lines) {
      // Empty lines have width 0 but still count in the height below.
      result->lineWidths.push_back(line.empty() ? 0 : measure(line));
      result->width = std::max(result->width, result->lineWidths.back());
    }
    result->height = result->lineSkip * static_cast<int>(result->lines.size());
  }
  return layouts_.put(key, std::move(result));
}

std::shared_ptr<Texture> TextRenderer::lineTexture(const std::string& line, int pixelSize, bool bold) {
  // Blank lines have nothing to draw and take no cache entry.
  if (line.empty()) return nullptr;
  const std::string key = cacheKey(line, pixelSize, bold);
  if (auto* found = lines_.find(key)) return *found;

  std::shared_ptr<Texture> texture;
  if (TTF_Font* face = font(pixelSize, bold)) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
      log::warn("Cannot render text \"{}\": {}", line, TTF_GetError());
    } else {
      SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer_, surface);
      if (!handle) {
        log::warn("Cannot upload text \"{}\": {}", line, SDL_GetError());
      } else {
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
        // The Texture takes over the handle. Its size is read from the surface, which is freed
        // just after.
        texture = std::make_shared<Texture>(handle, surface->w, surface->h, std::string());
      }
      SDL_FreeSurface(surface);
    }
  }
  // A failure is remembered too, so a bad string is not retried every frame.
  return lines_.put(key, std::move(texture));
}

}  // namespace platform::render
