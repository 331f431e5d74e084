#pragma once
// Chooses the font size at which a text fits its box: the largest size, from
// the asked one down to a floor, at which no word is wider than the box, the
// lines (wrapped between words) are no more than the limit and their height
// is within the box. Measuring is left to the caller so the rule is testable
// without a font.
#include <functional>
#include <string_view>
#include <vector>

namespace platform::render {

struct TextFit {
  int pixelSize = 0;
  bool fits = false;  // false: even the floor size overflows (drawn at the floor)
};

struct FitMeasure {
  // The widest word at a size (words are split at blanks and line breaks).
  std::function<int(int pixelSize)> widestWord;
  // Lines and height of the text wrapped to the box width at a size.
  std::function<void(int pixelSize, int& lines, int& height)> wrapped;
};

// boxWidth or boxHeight <= 0 leaves that dimension unchecked; maxLines <= 0
// leaves the line count free.
TextFit fitText(int pixelSize, int minPixelSize, int boxWidth, int boxHeight, int maxLines, const FitMeasure& measure);

// The words of a text: pieces between blanks and line breaks.
std::vector<std::string_view> wordsOf(std::string_view utf8);

}  // namespace platform::render
