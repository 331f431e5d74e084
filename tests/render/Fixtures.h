#pragma once
// Small files made at test time: a scratch folder per test program, a PNG
// of one colour (optionally with a differently coloured border) and a
// silent WAV of a given length.
#include "platform/Math.h"

#include <filesystem>

namespace fixtures {

// A fresh folder under the system's temporary folder, removed at exit.
const std::filesystem::path& scratch();

std::filesystem::path writePng(const std::string& name, int width, int height, platform::Color fill, int border = 0,
                               platform::Color borderColor = {});

// 16-bit mono PCM at the given rate.
std::filesystem::path writeWav(const std::string& name, double seconds, int rate = 22050);

std::filesystem::path writeBytes(const std::string& name, const std::string& bytes);

}  // namespace fixtures
