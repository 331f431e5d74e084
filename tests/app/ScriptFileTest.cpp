// What a script file may be: a regular file of bounded size and line length;
// CR LF line ends read as LF.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/ScriptFile.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Owns one fresh directory for the lifetime of the object and deletes it with its contents on
// destruction. The case loop makes a new one each round, so cases can reuse the name "s" without
// seeing each other's files.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable string
    // rather than a temporary or a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "slidora-script-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Binary mode keeps CR and LF bytes exactly as given. The unnamed stream closes at the end of the
// statement, so the text is flushed before the file is read.
void write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

TEST(ScriptFile, TakesOnlyBoundedRegularFilesAndReadsCrLfAsLf) {
  struct Case {
    const char* name;
    // Runs only once the case's folder exists, and returns the path to read, which may lie outside
    // that folder.
    std::function<std::filesystem::path(const std::filesystem::path& folder)> make;
    std::vector<std::string> lines;  // when read
    const char* error;               // a part of the refusal ("" when read)
  };
  const Case cases[] = {
      {"plain lines",
       [](const auto& d) {
         write(d / "s", "frames 3\nwait 1\n");
         return d / "s";
       },
       {"frames 3", "wait 1"},
       ""},
      {"CR LF line ends",
       [](const auto& d) {
         write(d / "s", "frames 3\r\nwait 1\r\n# done\r\n");
         return d / "s";
       },
       {"frames 3", "wait 1", "# done"},
       ""},
      {"no line end at the end",
       [](const auto& d) {
         write(d / "s", "a\r\nb");
         return d / "s";
       },
       {"a", "b"},
       ""},
      {"a lone CR stays inside its line",
       [](const auto& d) {
         write(d / "s", "a\rb\n");
         return d / "s";
       },
       {"a\rb"},
       ""},
      {"an endless device", [](const auto&) { return std::filesystem::path("/dev/zero"); }, {}, "not a regular file"},
      {"a FIFO (no writer: opening it would wait)",
       [](const auto& d) {
         mkfifo((d / "pipe").c_str(), 0600);
         return d / "pipe";
       },
       {},
       "not a regular file"},
      {"a folder", [](const auto& d) { return d; }, {}, "not a regular file"},
      {"missing", [](const auto& d) { return d / "none"; }, {}, "not a regular file"},
      {"too large (sparse, nothing read)",
       [](const auto& d) {
         write(d / "s", "frames 1\n");
         // Growing the file to one byte past the limit tests the boundary without writing
         // megabytes of data.
         std::filesystem::resize_file(d / "s", ScriptFile::kMaxBytes + 1);
         return d / "s";
       },
       {},
       "larger than 16 MiB"},
      {"a line too long",
       [](const auto& d) {
         write(d / "s", "frames 1\nexpect-text x " + std::string(ScriptFile::kMaxLineBytes, 'y') + "\nframes 1\n");
         return d / "s";
       },
       {},
       "line 2 is longer than 65536 bytes"},
      {"the longest line allowed",
       [](const auto& d) {
         // The text alone fills the limit, and the CR makes the raw line one byte longer, so the
         // CR must not count towards the length.
         write(d / "s", std::string(ScriptFile::kMaxLineBytes, 'y') + "\r\n");
         return d / "s";
       },
       {std::string(ScriptFile::kMaxLineBytes, 'y')},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const ScriptFile script = ScriptFile::read(c.make(folder.path()));
    // An empty expected error has a terminator as its first character, which selects the branch
    // for files that are read.
    if (*c.error) {
      EXPECT_NE(script.error.find(c.error), std::string::npos) << script.error;
      EXPECT_TRUE(script.lines.empty());
    } else {
      EXPECT_EQ(script.error, "");
      EXPECT_EQ(script.lines, c.lines);
    }
  }
}

}  // namespace
