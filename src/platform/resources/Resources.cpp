/*
 * Turns a short resource path and a kind into a file under one root folder, and reads text and
 * JSON through that lookup. Both loaders go through find(), which checks the path's spelling,
 * tries the kind's extensions in turn and then makes sure that links have not led out of the root.
 * The root is state shared by the whole process: it is either set by setRoot() or discovered and
 * remembered at the first root() call. Failures come back as empty optionals.
 */
#include "platform/resources/Resources.h"

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/Log.h"

namespace platform {
namespace {

// How far up from the executable's folder to look for "resources" (a build
// tree; an installed game's are in PREFIX/share/slidora): enough
// for build/bin/slidora and build/bin/<tool>, not so far as to find an
// unrelated folder near the file-system root.
constexpr int kLevelsAboveExecutable = 4;

// `known` tells whether a root has been settled, so an empty path given to setRoot() is kept and
// does not start a discovery.
struct RootState {
  std::filesystem::path root;
  bool known = false;
};

// A function-local static is built on first use, so the state is ready however early a caller
// asks.
RootState& rootState() {
  static RootState state;
  return state;
}

// The extensions tried for each kind, in order of preference.
std::vector<std::string_view> extensionsOf(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::Text: return {".txt"};
    case ResourceKind::Template: return {".json"};
    case ResourceKind::Sprite: return {".png"};
    case ResourceKind::Audio: return {".ogg", ".wav"};
  }
  return {};
}

const char* nameOf(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::Text: return "text";
    case ResourceKind::Template: return "template";
    case ResourceKind::Sprite: return "sprite";
    case ResourceKind::Audio: return "audio";
  }
  return "resource";
}

// True when `inner` is `outer` or lies below it; both already canonical.
bool isWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  // Compares whole path components, not characters: "/a/bc" is not within "/a/b", though its text
  // begins the same way.
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty() && std::next(o) == outer.end()) break;  // a trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

// Read in blocks: a stream copied into a string stream goes a character at
// a time, which in the browser build costs milliseconds per file at start-up.
std::optional<std::string> readFile(const std::filesystem::path& file, std::string_view path) {
  std::ifstream in(file, std::ios::binary);
  std::string content;
  char block[16384];
  while (in && (in.read(block, sizeof block), in.gcount() > 0)) content.append(block, size_t(in.gcount()));
  // Reaching the end of the file sets the eof and fail bits but not the bad bit, so a normal
  // finish passes here and an empty file yields an empty string. A file that never opened sets
  // only the fail bit, hence the separate is_open() test.
  if (!in.is_open() || in.bad()) {
    log::error("cannot read resource \"{}\" ({})", path, file.string());
    return std::nullopt;
  }
  return content;
}

}  // namespace

void Resources::setRoot(const std::filesystem::path& root) {
  auto& state = rootState();
  state.root = root;
  state.known = true;
}

// The reference points into the shared state, so a later setRoot() changes what its holder sees.
const std::filesystem::path& Resources::root() {
  auto& state = rootState();
  if (!state.known) {
    state.root = discoverRoot();
    state.known = true;
    log::info("resources from {}", state.root.string());
  }
  return state.root;
}

std::filesystem::path Resources::discoverRoot() {
  std::error_code ec;
  // A variable set to an empty string counts as unset. Any other value ends the search even when
  // it is no folder: after the warning, lookups fail under that name and no other tree is silently
  // used.
  if (const char* fromEnvironment = std::getenv("SLIDORA_RESOURCES"); fromEnvironment && *fromEnvironment) {
    if (!std::filesystem::is_directory(fromEnvironment, ec))
      log::warn("SLIDORA_RESOURCES names {}, which is not a folder", fromEnvironment);
    return fromEnvironment;
  }
  // Where this link does not exist, `ec` is set and the working directory's "resources" is the
  // answer.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path dir = executable.parent_path();
    // An installed game: PREFIX/bin/slidora with PREFIX/share/slidora.
    const std::filesystem::path installed = dir.parent_path() / "share" / "slidora";
    // The "scenes" folder must be there too; a bare share/slidora does not count as an installed
    // game.
    if (std::filesystem::is_directory(installed / "scenes", ec)) return installed;
    // Level 0 is the executable's own folder, so at most five folders are tried. For
    // /src/build/bin/slidora they are /src/build/bin, /src/build, /src and /, where the walk stops
    // because the root is its own parent.
    for (int level = 0; level <= kLevelsAboveExecutable && !dir.empty(); ++level) {
      if (std::filesystem::is_directory(dir / "resources", ec)) return dir / "resources";
      if (dir == dir.parent_path()) break;
      dir = dir.parent_path();
    }
  }
  return std::filesystem::absolute("resources", ec);
}

std::string Resources::checkPath(std::string_view path) {
  if (path.empty()) return "the path is empty";
  if (path.front() == '/') return "the path is absolute";
  if (path.find('\\') != std::string_view::npos) return "the path holds a backslash";
  if (path.find('\0') != std::string_view::npos) return "the path holds a NUL character";
  size_t start = 0;
  // The "<=" gives a trailing slash its empty last part: for "a/" the second round starts at 2,
  // equal to the size, and is refused. For "a/b" the start moves from 0 to 2 to 4, and the loop
  // ends.
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty()) return "the path has an empty part";
    if (part == "." || part == "..") return "the path has a \".\" or \"..\" part";
    start = end + 1;
  }
  return {};
}

std::optional<std::filesystem::path> Resources::find(std::string_view path, ResourceKind kind) {
  if (const std::string problem = checkPath(path); !problem.empty()) {
    log::error("refused resource path \"{}\": {}", path, problem);
    return std::nullopt;
  }
  const std::filesystem::path base = root();
  for (const std::string_view extension : extensionsOf(kind)) {
    // The extension is appended to the text, not substituted, so a dot in the name survives: "a.b"
    // becomes "a.b.png".
    const std::filesystem::path candidate = base / (std::string(path).append(extension));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(candidate, ec)) continue;
    // The name is clean, but a link inside the tree may still lead elsewhere.
    std::error_code rootEc;
    const auto real = std::filesystem::weakly_canonical(candidate, ec);
    // The root is resolved as well, so a root that is itself reached through a link still matches
    // its own files.
    const auto realRoot = std::filesystem::weakly_canonical(base, rootEc);
    if (ec || rootEc || !isWithin(real, realRoot)) {
      log::error("refused resource \"{}\": {} leads outside {}", path, candidate.string(), base.string());
      // A link that leads outside ends the lookup; the remaining extensions are not tried.
      return std::nullopt;
    }
    return candidate;
  }
  log::error("missing {} resource \"{}\" under {}", nameOf(kind), path, base.string());
  return std::nullopt;
}

std::optional<std::string> Resources::loadText(std::string_view path) {
  const auto file = find(path, ResourceKind::Text);
  if (!file) return std::nullopt;
  auto text = readFile(*file, path);
  if (!text) return std::nullopt;
  if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  std::string lines;
  lines.reserve(text->size());
  // Only a "\r" directly before a "\n" is dropped: "a\r\nb\r" becomes "a\nb\r".
  for (size_t i = 0; i < text->size(); ++i)
    if (!((*text)[i] == '\r' && i + 1 < text->size() && (*text)[i + 1] == '\n')) lines += (*text)[i];
  return lines;
}

std::optional<Json> Resources::loadJson(std::string_view path) {
  const auto file = find(path, ResourceKind::Template);
  if (!file) return std::nullopt;
  const auto text = readFile(*file, path);
  if (!text) return std::nullopt;
  Json json = Json::parse(*text, file->string());
  // Null stands for failure here, so callers never receive a null document.
  if (json.isNull()) return std::nullopt;
  return json;
}

}  // namespace platform
