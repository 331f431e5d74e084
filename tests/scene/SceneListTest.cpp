// Every scene of the scene list, and every template the code instances by
// path, builds against the registered behaviours: no unknown component type,
// no unknown field and no binding to an unknown operation. A renamed
// operation or field shows here, naming the file and the object, instead of
// as a control that silently does nothing.
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/render/Display.h"
#include "platform/resources/Resources.h"
#include "scene/MusicScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Templates that no scene names but the code instances by path.
const char* const kCodeTemplates[] = {
    "slidora/sprite/blocks1", "slidora/sprite/blocks2", "slidora/sprite/blocks3",
    "slidora/sprite/blocks4", "slidora/sprite/blocks5", "slidora/sprite/exitarea",
};

// The load errors of one origin ("scene Game", "template x/y") among the
// recorded lines: every such error names its origin and an object.
std::vector<std::string> loadErrors(const std::string& origin) {
  std::vector<std::string> found;
  for (const std::string& line : log::recorded())
    if (line.rfind(origin + ": object \"", 0) == 0) found.push_back(line);
  return found;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

class SceneList : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::setRoot(std::filesystem::path(SLIDORA_SOURCE_DIR) / "resources");
    display = render::Display::createHeadless();
    ASSERT_NE(display, nullptr);
    Services::display = display.get();
    musicScript::loaded = true;  // the loading screen brings no other scene in behind it
  }
  void TearDown() override {
    Services::display = nullptr;
    musicScript::loaded = false;
  }

  // Builds the scene data in a fresh engine and returns its load errors.
  static std::vector<std::string> errorsOfScene(const std::string& name, const Json& data) {
    Engine engine;
    engine.setTemplateLoader([](const std::string& path) { return Resources::loadJson(path); });
    log::clearRecorded();
    engine.loadSceneNow(name, data, LoadMode::Single);
    return loadErrors("scene " + name);
  }

  std::unique_ptr<render::Display> display;
};

TEST_F(SceneList, EverySceneOfTheListBuildsWithoutUnknownNames) {
  const std::optional<Json> list = Resources::loadJson("scenes/list");
  ASSERT_TRUE(list && list->isObject());
  const Json scenes = (*list)["scenes"];
  int built = 0;
  for (size_t i = 0; i < scenes.count(); ++i) {
    if (scenes[i].isNull()) continue;  // a build index kept free
    const std::string name = scenes[i].asText();
    SCOPED_TRACE(name);
    const std::optional<Json> data = Resources::loadJson("scenes/" + name);
    ASSERT_TRUE(data) << "the scene list names \"" << name << "\", which cannot be read";
    const std::vector<std::string> errors = errorsOfScene(name, *data);
    EXPECT_TRUE(errors.empty()) << joined(errors);
    ++built;
  }
  EXPECT_GE(built, 6);  // Loading, LevelMenu, Game, Demo, MainMenu, LevelEditor
}

TEST_F(SceneList, EveryTemplateTheCodeInstancesBuildsWithoutUnknownNames) {
  Engine engine;
  engine.setTemplateLoader([](const std::string& path) { return Resources::loadJson(path); });
  GameObject& parent = engine.createObject("parent");
  for (const char* path : kCodeTemplates) {
    SCOPED_TRACE(path);
    const std::optional<Json> data = Resources::loadJson(path);
    ASSERT_TRUE(data && data->isObject());
    log::clearRecorded();
    EXPECT_NE(engine.instantiate(*data, &parent, std::string("template ") + path), nullptr);
    const std::vector<std::string> errors = loadErrors(std::string("template ") + path);
    EXPECT_TRUE(errors.empty()) << joined(errors);
  }
}

// The check itself finds each kind of fault, so that a scene passing it
// means something.
TEST_F(SceneList, EachKindOfUnknownNameIsFound) {
  struct Case {
    const char* what;
    const char* object;
    const char* says;
  };
  const Case cases[] = {
      {"an unknown type", R"({"name":"a","components":[{"type":"NoSuchBehaviour"}]})", "unknown component type"},
      {"an unknown field", R"({"name":"a","components":[{"type":"MainScript","noSuchField":1}]})", "unknown field"},
      {"an unknown operation",
       R"({"name":"a","components":[{"type":"Button","onClick":[{"target":".","call":"MainScript.noSuchOperation"}]},
           {"type":"MainScript"}]})",
       "unknown operation"},
      {"an unknown member", R"({"name":"a","noSuchMember":true})", "unknown member"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json data = Json::parse(std::string(R"({"objects":[)") + c.object + "]}");
    const std::vector<std::string> errors = errorsOfScene("Probe", data);
    ASSERT_EQ(errors.size(), 1u) << joined(errors);
    EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("object \"a\""), std::string::npos) << errors[0];
  }
}

}  // namespace
