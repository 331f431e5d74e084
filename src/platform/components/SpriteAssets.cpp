/*
 * Answers sprite lookups by resource path from two process-wide maps, one of pixel sizes and one
 * of textures. A size request tries the texture lookup first and decodes the file itself only when
 * that gives nothing, so sizes work with no display set. Failed lookups are stored too, as an
 * empty optional or a null pointer, until clear() empties both maps.
 */
#include "platform/components/SpriteAssets.h"

#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/render/Display.h"
#include "platform/resources/Resources.h"

#include <SDL_image.h>

#include <map>

namespace platform {

render::Display* Services::display = nullptr;
audio::Mixer* Services::mixer = nullptr;

namespace {
std::map<std::string, std::optional<Vec2>, std::less<>>& sizes() {
  static std::map<std::string, std::optional<Vec2>, std::less<>> cache;
  return cache;
}
std::map<std::string, std::shared_ptr<render::Texture>, std::less<>>& textures() {
  static std::map<std::string, std::shared_ptr<render::Texture>, std::less<>> cache;
  return cache;
}
}  // namespace

std::optional<Vec2> SpriteAssets::pixelSize(const std::string& path) {
  auto& cache = sizes();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::optional<Vec2> size;
  if (auto texture = SpriteAssets::texture(path)) {
    size = Vec2{float(texture->width()), float(texture->height())};
  } else if (auto file = Resources::find(path, ResourceKind::Sprite)) {
    if (SDL_Surface* surface = IMG_Load(file->string().c_str())) {
      size = Vec2{float(surface->w), float(surface->h)};
      SDL_FreeSurface(surface);
    } else {
      log::error("sprite \"{}\" could not be decoded: {}", path, IMG_GetError());
    }
  }
  cache[path] = size;
  return size;
}

// Looked up once per path (a missing sprite logs once, not every frame).
std::shared_ptr<render::Texture> SpriteAssets::texture(const std::string& path) {
  // Returning before the cache is touched matters: a null stored while there is no display would
  // hide the sprite after one is set.
  if (!Services::display || path.empty()) return nullptr;
  auto& cache = textures();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::shared_ptr<render::Texture> texture;
  if (auto file = Resources::find(path, ResourceKind::Sprite)) texture = Services::display->loadTexture(file->string());
  cache[path] = texture;
  return texture;
}

// Callers that still hold a texture keep it alive through their own shared_ptr.
void SpriteAssets::clear() {
  sizes().clear();
  textures().clear();
}

}  // namespace platform
