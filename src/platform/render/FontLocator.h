#pragma once
// Finds a font file on the system without running any command: the file
// named by SLIDORA_FONT, else DejaVu Sans in the usual folders, else the
// first .ttf found below the system font folders.
#include <filesystem>
#include <optional>

namespace platform::render {

struct FontFiles {
  std::filesystem::path regular;
  // Empty when no bold face was found; bold text is then emboldened from
  // the regular face.
  std::filesystem::path bold;
};

std::optional<FontFiles> locateFonts();

}  // namespace platform::render
