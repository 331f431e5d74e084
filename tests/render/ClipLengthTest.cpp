/*
 * Checks how long a sound is said to play, asking once by path and once with bytes already in
 * memory. A WAV must give the seconds it was written with, a shortened one the seconds its
 * remaining samples fill, and whatever is no sound must give no value at all rather than zero.
 */
#include "platform/audio/ClipLength.h"

#include "Fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using platform::audio::clipLengthSeconds;

namespace {

std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ClipLength, WavLengthComesFromItsFormatAndDataChunks) {
  const struct {
    double seconds;
    int rate;
  } cases[] = {{0.5, 22050}, {1.0, 44100}, {0.02, 8000}, {3.25, 48000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    const auto file = fixtures::writeWav("clip-" + std::to_string(c.rate) + ".wav", c.seconds, c.rate);
    const std::optional<double> seconds = clipLengthSeconds(file);
    ASSERT_TRUE(seconds.has_value());
    EXPECT_NEAR(*seconds, c.seconds, 1e-3);
  }
}

TEST(ClipLength, ATruncatedWavPlaysWhatItHolds) {
  std::string wav = bytesOf(fixtures::writeWav("whole.wav", 1.0, 10000));  // 20,000 bytes of samples
  // At 10,000 Hz the 20,000 bytes make 2 bytes per sample. Cutting 10,000 leaves 5,000 samples, so
  // 5,000 / 10,000 = 0.5 s, while the header in front still declares the full second.
  wav.resize(wav.size() - 10000);
  const std::optional<double> seconds = clipLengthSeconds(std::string_view(wav));
  ASSERT_TRUE(seconds.has_value());
  EXPECT_NEAR(*seconds, 0.5, 1e-3);
}

TEST(ClipLength, ThingsThatAreNoSoundHaveNoLength) {
  const std::string wav = bytesOf(fixtures::writeWav("some.wav", 0.1));
  const std::string cases[] = {
      "",
      "RIFF",
      "not a sound file at all",
      wav.substr(0, 30),               // cut inside the format chunk, before the data
      "OggS" + std::string(60, '\0'),  // an Ogg page without a Vorbis header
      "\x89PNG\r\n\x1a\n" + std::string(40, 'x'),
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    EXPECT_FALSE(clipLengthSeconds(std::string_view(bytes)).has_value());
  }
  EXPECT_FALSE(clipLengthSeconds(fixtures::scratch() / "missing.ogg").has_value());
}

}  // namespace
