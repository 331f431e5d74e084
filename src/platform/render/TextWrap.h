#pragma once
// Breaks text into lines that fit a width: at each '\n', then between words,
// and inside a word (between UTF-8 characters) when the word alone is wider
// than the line. Measuring is left to the caller so the rule is testable
// without a font.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::render {

// Width of a piece of text in pixels.
using MeasureWidth = std::function<int(std::string_view)>;

// maxWidth <= 0 means no limit: only '\n' breaks. A "\r\n" pair counts as one
// break. Every line holds at least one character, so a width narrower than
// any character still ends.
std::vector<std::string> wrapText(std::string_view utf8, int maxWidth, const MeasureWidth& measure);

}  // namespace platform::render
