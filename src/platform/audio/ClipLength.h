#pragma once
// The playing time of a sound file read from its headers alone, without
// decoding it or opening any audio device: PCM WAV (from the format and data
// chunks) and Ogg Vorbis (the last page's sample position over the rate).
// Used where playback is simulated and only lengths matter.
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform::audio {

// nullopt when the bytes are neither a readable WAV nor an Ogg Vorbis stream.
std::optional<double> clipLengthSeconds(std::string_view bytes);
std::optional<double> clipLengthSeconds(const std::filesystem::path& file);

}  // namespace platform::audio
