/*
 * Builds throwaway files for the render tests inside one per-process folder. The writers put their
 * output under that folder by name, so writing the same name again replaces the earlier file, and
 * the folder is made on first use. The WAV is assembled as bytes in memory, header first.
 */
#include "Fixtures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fixtures {
namespace fs = std::filesystem;
namespace {

Uint32 mapColour(const SDL_Surface* surface, platform::Color c) {
  // Rounds to the nearest step, so 0.5 gives 127.5 and then 128; components must lie in 0..1 to
  // fit a byte.
  const auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
  return SDL_MapRGBA(surface->format, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

void putLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

const fs::path& scratch() {
  static const fs::path folder = [] {
    fs::path path = fs::temp_directory_path() / ("slidora-render-test-" + std::to_string(::getpid()));
    fs::remove_all(path);
    fs::create_directories(path);
    // The exit handler is a plain function pointer and cannot capture, so it needs a static. This
    // copy is built before the handler is registered and therefore outlives it, whereas folder is
    // destroyed earlier.
    static const fs::path removeAtExit = path;
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(removeAtExit, ec);
    });
    return path;
  }();
  return folder;
}

fs::path writePng(const std::string& name, int width, int height, platform::Color fill, int border,
                  platform::Color borderColor) {
  const fs::path path = scratch() / name;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, mapColour(surface, border > 0 ? borderColor : fill));
  if (border > 0) {
    const SDL_Rect inner{border, border, width - 2 * border, height - 2 * border};
    SDL_FillRect(surface, &inner, mapColour(surface, fill));
  }
  IMG_SavePNG(surface, path.string().c_str());
  SDL_FreeSurface(surface);
  return path;
}

fs::path writeWav(const std::string& name, double seconds, int rate) {
  const uint32_t samples = static_cast<uint32_t>(std::lround(seconds * rate));
  const uint32_t dataBytes = samples * 2;
  std::string wav = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36.
  putLittleEndian(wav, 36 + dataBytes, 4);
  wav += "WAVEfmt ";
  putLittleEndian(wav, 16, 4);  // format chunk size
  putLittleEndian(wav, 1, 2);   // PCM
  putLittleEndian(wav, 1, 2);   // mono
  putLittleEndian(wav, rate, 4);
  putLittleEndian(wav, rate * 2, 4);  // bytes per second
  putLittleEndian(wav, 2, 2);         // bytes per frame
  putLittleEndian(wav, 16, 2);        // bits per sample
  wav += "data";
  putLittleEndian(wav, dataBytes, 4);
  wav.append(dataBytes, '\0');
  return writeBytes(name, wav);
}

fs::path writeBytes(const std::string& name, const std::string& bytes) {
  const fs::path path = scratch() / name;
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

}  // namespace fixtures
