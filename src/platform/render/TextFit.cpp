/*
 * Splits text into words and searches downwards for the first font size that passes every limit.
 */
#include "platform/render/TextFit.h"

#include <algorithm>

namespace platform::render {

std::vector<std::string_view> wordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  size_t begin = 0;
  // Runs one step past the end so the last word is closed like the others. Runs of blanks yield no
  // empty words.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t') {
      if (i > begin) words.push_back(text.substr(begin, i - begin));
      begin = i + 1;
    }
  }
  return words;
}

TextFit fitText(int pixelSize, int minPixelSize, int boxWidth, int boxHeight, int maxLines, const FitMeasure& measure) {
  // The floor is kept between 1 and the asked size, so the loop below tries at least one size.
  minPixelSize = std::clamp(minPixelSize, 1, std::max(1, pixelSize));
  const auto fitsAt = [&](int size) {
    if (boxWidth > 0 && measure.widestWord(size) > boxWidth) return false;
    int lines = 0, height = 0;
    measure.wrapped(size, lines, height);
    if (maxLines > 0 && lines > maxLines) return false;
    return boxHeight <= 0 || height <= boxHeight;
  };
  for (int size = std::max(1, pixelSize); size >= minPixelSize; --size)
    if (fitsAt(size)) return {size, true};
  return {minPixelSize, false};
}

}  // namespace platform::render
