#pragma once
// Packaged resources addressed by path without extension: "slidora/0" is the
// text resources/slidora/0.txt, "slidora/sprite/blocks1" the template
// resources/slidora/sprite/blocks1.json, "sound/click" the clip
// resources/sound/click.ogg (or .wav).
//
// A path is a relative chain of names separated by "/". An empty path, an
// absolute one, a backslash, an empty, "." or ".." part, or a file reached
// through a link that leads out of the root is refused; refused and missing
// resources yield nothing and a log line naming the path.
//
// Main thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Json.h"

namespace platform {

enum class ResourceKind {
  Text,      // .txt
  Template,  // .json: templates and scene files
  Sprite,    // .png
  Audio,     // .ogg, else .wav
};

class Resources {
 public:
  // Uses `root` from now on (tests, tools, the game's options).
  static void setRoot(const std::filesystem::path& root);
  // The root in use, found by discoverRoot() on first use.
  static const std::filesystem::path& root();
  // SLIDORA_RESOURCES when set; else the first "resources" folder beside the
  // executable's folder or one of its parents (build/bin/slidora finds the
  // repository's resources/); else "resources" in the working directory.
  static std::filesystem::path discoverRoot();

  // The file of a resource of that kind, or nothing (logged).
  static std::optional<std::filesystem::path> find(std::string_view path, ResourceKind kind);

  // The text of a text resource, without a leading byte-order mark and with
  // "\r\n" line ends turned into "\n".
  static std::optional<std::string> loadText(std::string_view path);
  // A template or scene file parsed; malformed text yields nothing (logged).
  static std::optional<Json> loadJson(std::string_view path);

  // Why a path is refused, or an empty text when it is well formed.
  static std::string checkPath(std::string_view path);
};

}  // namespace platform
