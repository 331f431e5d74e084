/*
 * Breaks text in three stages: wrapText cuts it at line breaks, wrapParagraph fills lines with
 * words, and breakLongWord cuts up a word too wide for a line of its own. All three append to one
 * list of finished lines, while the line still being filled is held back until its successor
 * starts or the paragraph ends.
 */
#include "platform/render/TextWrap.h"

#include "text/Utf8.h"

#include <algorithm>

namespace platform::render {
namespace {

// Length in bytes of the UTF-8 character starting at text[at]; a malformed
// byte counts as one so progress is sure.
size_t characterLength(std::string_view text, size_t at) {
  return std::max<size_t>(1, text::characterLength(text.substr(at)));
}

// Splits a word wider than the line into pieces that fit; the last piece
// is returned so following words may join it.
std::string breakLongWord(std::string_view word, int maxWidth, const MeasureWidth& measure,
                          std::vector<std::string>& lines) {
  std::string piece;
  for (size_t at = 0; at < word.size();) {
    const size_t length = characterLength(word, at);
    std::string longer = piece;
    longer.append(word.substr(at, length));
    // An empty piece accepts its character whatever the width, so each step uses up text. With
    // width 3 and characters 1 wide, "abcdefgh" pushes "abc" and "def" and returns "gh".
    if (!piece.empty() && measure(longer) > maxWidth) {
      lines.push_back(std::move(piece));
      piece.assign(word.substr(at, length));
    } else {
      piece = std::move(longer);
    }
    at += length;
  }
  return piece;
}

void wrapParagraph(std::string_view paragraph, int maxWidth, const MeasureWidth& measure,
                   std::vector<std::string>& lines) {
  if (maxWidth <= 0 || paragraph.empty() || measure(paragraph) <= maxWidth) {
    lines.emplace_back(paragraph);
    return;
  }
  std::string line;
  bool lineStarted = false;
  size_t start = 0;
  // The <= lets a trailing space yield one last empty word. Doubled spaces also give empty words,
  // so spaces inside a line survive.
  while (start <= paragraph.size()) {
    size_t end = paragraph.find(' ', start);
    if (end == std::string_view::npos) end = paragraph.size();
    const std::string_view word = paragraph.substr(start, end - start);
    std::string candidate = line;
    if (lineStarted) candidate.push_back(' ');
    candidate.append(word);
    // A flag is needed because a started line can be empty, as after a leading space.
    if (!lineStarted || measure(candidate) <= maxWidth) {
      line = std::move(candidate);
    } else {
      // The space at the break is dropped, as neither line receives it.
      lines.push_back(std::move(line));
      line.assign(word);
    }
    lineStarted = true;
    if (measure(line) > maxWidth) line = breakLongWord(line, maxWidth, measure, lines);
    start = end + 1;
  }
  lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> wrapText(std::string_view utf8, int maxWidth, const MeasureWidth& measure) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = utf8.find('\n', start);
    std::string_view paragraph = utf8.substr(start, end == std::string_view::npos ? end : end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    wrapParagraph(paragraph, maxWidth, measure, lines);
    if (end == std::string_view::npos) break;
    // Text ending in '\n' gets a final empty line, and empty text gives one empty line.
    start = end + 1;
  }
  return lines;
}

}  // namespace platform::render
