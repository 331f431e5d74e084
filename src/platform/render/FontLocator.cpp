/*
 * Looks for a regular font file, and a bold one where it can, by trying sources in a fixed order
 * and stopping at the first that yields a file: the SLIDORA_FONT variable, the known DejaVu
 * folders, then a walk of the font roots. Only the DejaVu step can fill in the bold path; the
 * other two leave it empty. Nothing is kept between calls, so each one reads the environment and
 * the disk again.
 */
#include "platform/render/FontLocator.h"

#include "platform/Log.h"

#include <algorithm>
#include <cctype>
#include <array>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace platform::render {
namespace fs = std::filesystem;
namespace {

// Order matters: the first folder holding the regular face wins.
constexpr std::array kDejaVuFolders = {
    "/usr/share/fonts/truetype/dejavu",  // Debian, Ubuntu
    "/usr/share/fonts/dejavu",           // Fedora and others
    "/usr/share/fonts/TTF",              // Arch
    "/usr/local/share/fonts",
    "/system/fonts",  // Android
};

constexpr std::array kFontRoots = {"/usr/share/fonts", "/usr/local/share/fonts", "/system/fonts"};

bool isFile(const fs::path& path) {
  // With an error code, a missing or inaccessible path gives false instead of throwing.
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool hasTtfExtension(const fs::path& path) {
  std::string ext = path.extension().string();
  // Taking unsigned char keeps bytes above 127 from reaching tolower as negative values, which is
  // undefined.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".ttf";
}

// Every .ttf below the roots, sorted so the choice does not depend on the
// order the file system lists them in. Unreadable folders are skipped.
std::vector<fs::path> anyTtfFiles() {
  std::vector<fs::path> found;
  for (const char* root : kFontRoots) {
    std::error_code ec;
    // A root that does not exist sets ec, so its loop never runs and the next root starts with a
    // fresh code.
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (hasTtfExtension(it->path()) && isFile(it->path())) found.push_back(it->path());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

std::optional<FontFiles> locateFonts() {
  // A variable set to an empty string counts as unset, without a warning.
  if (const char* chosen = std::getenv("SLIDORA_FONT"); chosen && *chosen) {
    if (isFile(chosen)) return FontFiles{chosen, {}};
    log::warn("SLIDORA_FONT names \"{}\", which is not a readable file; looking for a system font", chosen);
  }
  for (const char* folder : kDejaVuFolders) {
    const fs::path regular = fs::path(folder) / "DejaVuSans.ttf";
    if (!isFile(regular)) continue;
    const fs::path bold = fs::path(folder) / "DejaVuSans-Bold.ttf";
    return FontFiles{regular, isFile(bold) ? bold : fs::path()};
  }
  const std::vector<fs::path> any = anyTtfFiles();
  if (any.empty()) {
    log::error("No font found: set SLIDORA_FONT to a .ttf file; text will not be drawn");
    return std::nullopt;
  }
  // A sans face reads best on buttons when one is there.
  const auto sans = std::find_if(any.begin(), any.end(), [](const fs::path& p) {
    // Matches the file name alone, case-sensitively: "LiberationSans-Regular.ttf" passes,
    // "LiberationSans-Bold.ttf" does not.
    const std::string name = p.filename().string();
    return name.find("Sans") != std::string::npos && name.find("Bold") == std::string::npos &&
           name.find("Mono") == std::string::npos;
  });
  // The list is not empty here, so front() is valid.
  const fs::path regular = sans != any.end() ? *sans : any.front();
  log::info("Using font \"{}\"", regular.string());
  return FontFiles{regular, {}};
}

}  // namespace platform::render
