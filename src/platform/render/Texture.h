#pragma once
// An image uploaded to the display: a shared handle with its pixel size.
// The display that made it destroys the GPU side when it goes away, so a
// handle kept longer is harmless (it just stops drawing).
#include <string>

struct SDL_Texture;

namespace platform::render {

class Texture {
 public:
  Texture(SDL_Texture* handle, int width, int height, std::string path, bool opaque = false);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // The file it came from; empty for textures made in memory.
  const std::string& path() const { return path_; }

  SDL_Texture* handle() const { return handle_; }
  // Every pixel fully covers what is under it, so drawing it untinted needs
  // no blending (which lets a software renderer scale it straight onto the
  // canvas instead of through a canvas-sized intermediate image).
  bool opaque() const { return opaque_; }
  // Destroys the GPU texture now; used when the renderer shuts down.
  void release();

 private:
  SDL_Texture* handle_;
  int width_;
  int height_;
  std::string path_;
  bool opaque_;
};

}  // namespace platform::render
