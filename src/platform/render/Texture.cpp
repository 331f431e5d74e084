/*
 * Owns one SDL texture and destroys it in release, which clears the handle so that a second call
 * does nothing.
 */
#include "platform/render/Texture.h"

#include <SDL.h>

#include <utility>

namespace platform::render {

Texture::Texture(SDL_Texture* handle, int width, int height, std::string path, bool opaque)
    : handle_(handle), width_(width), height_(height), path_(std::move(path)), opaque_(opaque) {}

Texture::~Texture() { release(); }

void Texture::release() {
  if (handle_) SDL_DestroyTexture(handle_);
  handle_ = nullptr;
}

}  // namespace platform::render
