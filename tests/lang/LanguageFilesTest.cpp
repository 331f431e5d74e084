// Checks the language resources under resources/lang: every file must parse
// into the same keys as English, with texts a label can show.
//
// The parser here is deliberately a small copy of the line rules the game's
// localisation follows, so that the data can be checked on its own.

#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Language 0 comes first; the position in this list is the language id.
const std::vector<std::string> kLanguagesInOrder = {"en", "de", "fr", "es", "pt_BR"};

// Keys that the screens' code looks up by name; a missing one would show
// the bare key on a label.
const std::vector<std::string> kKeysLookedUpByCode = {
    "mainTitle", "levelTitle", "btneasy",       "btnmedium", "btnadvanced", "btnhard",  "btnexpert",
    "continue",  "lb_ins",     "levelComplete", "btnNext",   "btnOK",       "btnRetry", "askTip",
    "btnyes",    "btnno",      "buyTip",        "tipRemain", "titleShop",   "btnClose", "price0Tip",
    "price1Tip", "price2Tip",  "price0",        "price1",    "price2",      "free",     "freeCoin",
};

// A button caption should fit a phone button; longer ones must be split
// into lines with the line-break escape.
constexpr std::size_t kMaxButtonLineLength = 12;

struct Entry {
  std::string key;
  std::string text;
  int line = 0;  // counted from 1
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string trimBlanks(std::string_view s) {
  std::size_t begin = 0;
  std::size_t end = s.size();
  while (begin < end && isBlank(s[begin])) ++begin;
  while (end > begin && isBlank(s[end - 1])) --end;
  return std::string(s.substr(begin, end - begin));
}

std::string expandLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Lines are split at line feeds; a line with an equals sign is one entry,
// every other line is skipped.
std::vector<Entry> parseLanguage(std::string_view resource) {
  std::vector<Entry> entries;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start <= resource.size()) {
    std::size_t stop = resource.find('\n', start);
    if (stop == std::string_view::npos) stop = resource.size();
    const std::string_view line = resource.substr(start, stop - start);
    ++lineNumber;
    const std::size_t eq = line.find('=');
    if (eq != std::string_view::npos) {
      entries.push_back(
          {trimBlanks(line.substr(0, eq)), expandLineBreaks(trimBlanks(line.substr(eq + 1))), lineNumber});
    }
    start = stop + 1;
  }
  return entries;
}

// Strict UTF-8: the offset of the first bad byte, or npos when the text is valid.
std::size_t firstInvalidUtf8(std::string_view s) { return text::firstInvalid(s); }

std::size_t codePointCount(std::string_view s) {
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::vector<std::string> splitAtLineFeeds(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

fs::path languageFolder() { return fs::path(SLIDORA_SOURCE_DIR) / "resources" / "lang"; }

std::string readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

struct LanguageFile {
  std::string name;  // file name without extension, the language's name
  std::string content;
  std::vector<Entry> entries;
};

// Every .txt in the folder is a language resource, the known ones first in
// id order, then any others by name so that a new language is checked too.
std::vector<LanguageFile> loadLanguageFiles() {
  std::vector<std::string> names = kLanguagesInOrder;
  std::vector<std::string> others;
  if (fs::is_directory(languageFolder())) {
    for (const auto& item : fs::directory_iterator(languageFolder())) {
      if (!item.is_regular_file() || item.path().extension() != ".txt") continue;
      const std::string name = item.path().stem().string();
      if (std::find(names.begin(), names.end(), name) == names.end()) others.push_back(name);
    }
  }
  std::sort(others.begin(), others.end());
  names.insert(names.end(), others.begin(), others.end());

  std::vector<LanguageFile> files;
  for (const auto& name : names) {
    const fs::path path = languageFolder() / (name + ".txt");
    if (!fs::exists(path)) continue;
    LanguageFile file{name, readWhole(path), {}};
    file.entries = parseLanguage(file.content);
    files.push_back(std::move(file));
  }
  return files;
}

const std::vector<LanguageFile>& languageFiles() {
  static const std::vector<LanguageFile> files = loadLanguageFiles();
  return files;
}

std::map<std::string, std::string> tableOf(const LanguageFile& file) {
  std::map<std::string, std::string> table;
  for (const auto& entry : file.entries) table.emplace(entry.key, entry.text);
  return table;
}

const LanguageFile* findLanguage(const std::string& name) {
  for (const auto& file : languageFiles())
    if (file.name == name) return &file;
  return nullptr;
}

}  // namespace

// The checker is only as good as its parser, so pin the line rules first.
TEST(LanguageParser, FollowsTheLineRules) {
  struct Case {
    const char* what;
    std::string resource;
    std::vector<std::pair<std::string, std::string>> expected;
  };
  const std::vector<Case> cases = {
      {"blanks around key and text", "  key \t=  some text \t", {{"key", "some text"}}},
      {"second equals sign is text", "a=b=c", {{"a", "b=c"}}},
      {"leading equals sign is the empty key", "=x", {{"", "x"}}},
      {"carriage returns are trimmed", "k=v\r\nm=w\r\n", {{"k", "v"}, {"m", "w"}}},
      {"one escape gives two lines", "k=one\\ntwo", {{"k", "one\ntwo"}}},
      {"two escapes give three lines", "k=a\\nb\\nc", {{"k", "a\nb\nc"}}},
      {"escape survives at the end", "k=left: \\n ", {{"k", "left: \n"}}},
      {"lines without equals are skipped", "# note\n\nplain\nk=v", {{"k", "v"}}},
      {"blank text stays empty", "k=  \t", {{"k", ""}}},
      {"last line needs no line feed", "a=1\nb=2", {{"a", "1"}, {"b", "2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto entries = parseLanguage(c.resource);
    ASSERT_EQ(entries.size(), c.expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].key, c.expected[i].first);
      EXPECT_EQ(entries[i].text, c.expected[i].second);
    }
  }
}

TEST(LanguageParser, Utf8CheckRejectsBrokenSequences) {
  struct Case {
    const char* what;
    std::string text;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"ascii", "Hello", true},
      {"two, three and four bytes", "\xC3\xA9 \xE2\x80\xA6 \xF0\x9F\x99\x82", true},
      {"lone continuation byte", "a\x80", false},
      {"cut-off sequence", "a\xC3", false},
      {"overlong slash", "\xC0\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(firstInvalidUtf8(c.text) == std::string_view::npos, c.valid);
  }
}

TEST(LanguageFiles, EveryLanguageIsPresentWithEnglishFirst) {
  for (const auto& name : kLanguagesInOrder)
    EXPECT_NE(findLanguage(name), nullptr) << "missing resources/lang/" << name << ".txt";
  ASSERT_FALSE(languageFiles().empty());
  EXPECT_EQ(languageFiles().front().name, "en");
}

TEST(LanguageFiles, AreCleanUtf8EndingInOneLineFeed) {
  for (const auto& file : languageFiles()) {
    SCOPED_TRACE(file.name);
    const std::string& s = file.content;
    ASSERT_FALSE(s.empty());
    // A byte-order mark is not trimmed and would become part of the first key.
    EXPECT_FALSE(s.rfind("\xEF\xBB\xBF", 0) == 0) << "starts with a byte-order mark";
    const std::size_t bad = firstInvalidUtf8(s);
    EXPECT_EQ(bad, std::string_view::npos) << "invalid UTF-8 at byte " << bad;
    EXPECT_EQ(s.find('\r'), std::string::npos) << "line ends must be line feeds only";
    EXPECT_EQ(s.back(), '\n') << "the last line must end with a line feed";
    EXPECT_FALSE(s.size() >= 2 && s[s.size() - 2] == '\n') << "blank lines at the end";
    EXPECT_EQ(s.find('\0'), std::string::npos) << "contains a NUL byte";
  }
}

TEST(LanguageFiles, EveryLineIsAnEntryABlankOrAComment) {
  for (const auto& file : languageFiles()) {
    SCOPED_TRACE(file.name);
    int lineNumber = 0;
    for (const auto& line : splitAtLineFeeds(file.content)) {
      ++lineNumber;
      const std::string trimmed = trimBlanks(line);
      if (trimmed.empty() || line.find('=') != std::string::npos) continue;
      // A line without an equals sign is ignored by the game; anything but a
      // comment there is most likely an entry that lost its equals sign.
      EXPECT_EQ(trimmed.front(), '#') << "line " << lineNumber << " is neither entry nor comment: " << line;
    }
  }
}

TEST(LanguageFiles, KeysAreUniqueAndTextsAreShowable) {
  for (const auto& file : languageFiles()) {
    SCOPED_TRACE(file.name);
    std::map<std::string, int> firstLineOfKey;
    for (const auto& entry : file.entries) {
      EXPECT_FALSE(entry.key.empty()) << "empty key on line " << entry.line;
      // A comment that contains an equals sign is read as an entry.
      EXPECT_NE(entry.key.front(), '#') << "comment with an equals sign on line " << entry.line;
      EXPECT_EQ(entry.key.find_first_of(" \t"), std::string::npos)
          << "blank inside key '" << entry.key << "' on line " << entry.line;
      const auto [it, added] = firstLineOfKey.emplace(entry.key, entry.line);
      EXPECT_TRUE(added) << "key '" << entry.key << "' on line " << entry.line << " already defined on line "
                         << it->second;
      EXPECT_FALSE(trimBlanks(entry.text).empty()) << "empty text for '" << entry.key << "' on line " << entry.line;
      // Only the line-break escape is meant; any other backslash shows as is.
      EXPECT_EQ(entry.text.find('\\'), std::string::npos)
          << "stray backslash in '" << entry.key << "' on line " << entry.line;
    }
  }
}

TEST(LanguageFiles, EveryLanguageHasExactlyTheEnglishKeys) {
  const LanguageFile* english = findLanguage("en");
  ASSERT_NE(english, nullptr);
  const auto englishTable = tableOf(*english);
  ASSERT_FALSE(englishTable.empty());
  for (const auto& file : languageFiles()) {
    SCOPED_TRACE(file.name);
    const auto table = tableOf(file);
    for (const auto& [key, text] : englishTable) EXPECT_TRUE(table.count(key)) << "missing key '" << key << "'";
    for (const auto& [key, text] : table)
      EXPECT_TRUE(englishTable.count(key)) << "key '" << key << "' is not in English";
  }
}

TEST(LanguageFiles, EnglishDefinesEveryKeyTheScreensLookUp) {
  const LanguageFile* english = findLanguage("en");
  ASSERT_NE(english, nullptr);
  const auto table = tableOf(*english);
  for (const auto& key : kKeysLookedUpByCode) EXPECT_TRUE(table.count(key)) << "no text for '" << key << "'";
}

// The hint count is written straight after this text, so it must end in a
// way that keeps the number apart from the words.
TEST(LanguageFiles, HintCountTextLeavesRoomForTheNumber) {
  for (const auto& file : languageFiles()) {
    SCOPED_TRACE(file.name);
    const auto table = tableOf(file);
    const auto it = table.find("tipRemain");
    ASSERT_NE(it, table.end());
    const std::string& text = it->second;
    // Trailing blanks are trimmed away, so only a line break or a
    // non-breaking space can separate the words from the number.
    const bool endsInLineBreak = !text.empty() && text.back() == '\n';
    const bool endsInNoBreakSpace = text.size() >= 2 && text.compare(text.size() - 2, 2, "\xC2\xA0") == 0;
    EXPECT_TRUE(endsInLineBreak || endsInNoBreakSpace)
        << "text of 'tipRemain' would run into the number: " << text << "3";
  }
}

TEST(LanguageFiles, ButtonCaptionsFitOnAPhoneButton) {
  for (const auto& file : languageFiles()) {
    SCOPED_TRACE(file.name);
    for (const auto& entry : file.entries) {
      if (entry.key.rfind("btn", 0) != 0) continue;
      for (const auto& line : splitAtLineFeeds(entry.text))
        EXPECT_LE(codePointCount(line), kMaxButtonLineLength)
            << "'" << entry.key << "' = '" << line << "' is too long for a button";
    }
  }
}
