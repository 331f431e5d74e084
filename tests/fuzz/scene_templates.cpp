// A scene with templates through the engine's builder. The input holds up to
// three JSON texts separated by a line "----": the scene, then the templates
// "t/a" and "t/b", which may use each other and themselves.
#include "FuzzInput.h"
#include "platform/Engine.h"
#include "platform/EngineTypes.h"
#include "platform/Log.h"

#include <map>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::log::logger().set_level(spdlog::level::off);
  platform::registerEngineTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view rest = fuzz::text(data, size);
  std::vector<std::string_view> parts;
  while (parts.size() < 2) {
    const size_t cut = rest.find("\n----\n");
    if (cut == std::string_view::npos) break;
    parts.push_back(rest.substr(0, cut));
    rest.remove_prefix(cut + 6);
  }
  parts.push_back(rest);
  std::map<std::string, std::string> templates;
  if (parts.size() > 1) templates["t/a"] = std::string(parts[1]);
  if (parts.size() > 2) templates["t/b"] = std::string(parts[2]);

  platform::Engine engine;
  engine.setTemplateLoader([&](const std::string& path) -> std::optional<platform::Json> {
    const auto found = templates.find(path);
    if (found == templates.end()) return std::nullopt;
    return platform::Json::parse(found->second, path);
  });
  engine.loadSceneNow("Fuzz", platform::Json::parse(parts[0], "scene"));
  engine.runFrame();
  engine.runFrame();
  return 0;
}
