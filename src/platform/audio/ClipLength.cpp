#include "platform/audio/ClipLength.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace platform::audio {
namespace {

uint64_t littleEndian(std::string_view bytes, size_t at, int size) {
  uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | uint8_t(bytes[at + size_t(i)]);
  return value;
}

std::optional<double> wavLength(std::string_view bytes) {
  uint64_t byteRate = 0;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const uint64_t size = littleEndian(bytes, at + 4, 4);
    if (id == "fmt " && size >= 16 && at + 8 + 16 <= bytes.size()) {
      byteRate = littleEndian(bytes, at + 8 + 8, 4);
    } else if (id == "data") {
      if (byteRate == 0) return std::nullopt;
      // A truncated file plays what it holds.
      const uint64_t held = std::min<uint64_t>(size, bytes.size() - (at + 8));
      return double(held) / double(byteRate);
    }
    at += 8 + size + (size & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

std::optional<double> oggLength(std::string_view bytes) {
  // The identification header opens the first page: packet type 1, "vorbis",
  // version (4 bytes), channels (1), sample rate (4).
  const size_t ident = bytes.find("\x01vorbis");
  if (ident == std::string_view::npos || ident + 16 > bytes.size()) return std::nullopt;
  const uint64_t rate = littleEndian(bytes, ident + 12, 4);
  if (rate == 0) return std::nullopt;
  // The last page's granule position is the stream's sample count.
  for (size_t at = bytes.rfind("OggS"); at != std::string_view::npos; at = bytes.rfind("OggS", at - 1)) {
    if (at + 14 <= bytes.size()) {
      const uint64_t granule = littleEndian(bytes, at + 6, 8);
      // ~0 marks a page on which no packet ends.
      if (granule != ~uint64_t(0)) return double(granule) / double(rate);
    }
    if (at == 0) break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> clipLengthSeconds(std::string_view bytes) {
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") return wavLength(bytes);
  if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return oggLength(bytes);
  return std::nullopt;
}

std::optional<double> clipLengthSeconds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return clipLengthSeconds(std::string_view(bytes));
}

}  // namespace platform::audio
