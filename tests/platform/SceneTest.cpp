/*
 * Tests how scenes and templates become live objects, using JSON text held in memory instead of
 * files. The fixture's two loaders look names up in maps and parse what they find, so a test can
 * add, replace or erase an entry before it loads. A load is requested first and carried out by
 * later frames, so the tests run frames before they look for objects. Recorder components show the
 * outcome twice: their fields hold what was read, and the journal holds the hooks that ran. Faulty
 * data is checked through the log and through what loaded beside it.
 */
#include "Recorder.h"

#include "platform/Log.h"
#include "platform/components/Button.h"

#include <gtest/gtest.h>

#include <map>

using namespace platform;
using testing_support::countOf;
using testing_support::journal;
using testing_support::Recorder;

namespace {

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    journal().clear();
    // The position is the build index: Menu 0, Game 1, Broken 2.
    engine.setSceneList({"Menu", "Game", "Broken"});
    engine.setSceneLoader([this](const std::string& name) -> std::optional<Json> {
      auto it = files.find(name);
      // An empty result stands for a file that cannot be read, which differs from one that holds
      // malformed JSON.
      if (it == files.end()) return std::nullopt;
      // The name goes to the parser so that its messages can say which source is at fault, as in
      // "malformed JSON in Game".
      return Json::parse(it->second, name);
    });
    engine.setTemplateLoader([this](const std::string& path) -> std::optional<Json> {
      auto it = templates.find(path);
      if (it == templates.end()) return std::nullopt;
      return Json::parse(it->second, path);
    });
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame();
  }
  Engine engine;
  // Menu has an object that survives loads and a reference to an inactive child; Game refers to
  // Menu's survivor and uses a template; Broken mixes faulty entries with sound ones.
  std::map<std::string, std::string> files = {
      {"Menu", R"({"objects":[
          {"name":"music","survive":true,"components":[{"type":"Recorder","tag":"music"}]},
          {"name":"menu","position":[1,2],"components":[{"type":"Recorder","tag":"menu","counter":4,
              "numbers":[1,2],"other":"/menu/child"}],
           "children":[{"name":"child","active":false}]}]})"},
      {"Game", R"({"objects":[{"name":"board","components":[{"type":"Recorder","tag":"game",
              "other":"/music"}]},
          {"name":"button","template":"ui/button","position":[5,0],
           "components":[{"type":"Recorder","tag":"override"}]}]})"},
      {"Broken", R"({"objects":[
          {"name":"good","components":[{"type":"Recorder","tag":"good","counter":1},
              {"type":"Button","onClick":[{"target":".","call":"Recorder.fly"},{"target":".","call":"Recorder.ping"}]}]},
          {"name":"bad","colour":3,"components":[
              {"type":"NoSuchType"},
              {"type":"Recorder","tag":"bad","wings":2,"counter":"many"}]}]})"},
  };
  // Entry and template both have a Recorder, with different tags, and just the template sets
  // counter, so a merge can be told from a replacement or a second component.
  std::map<std::string, std::string> templates = {
      {"ui/button", R"({"name":"btn","scale":[2,2,1],"components":[{"type":"Recorder","tag":"template",
          "counter":9}],"children":[{"name":"Text"}]})"},
  };
};

TEST_F(Scenes, LoadsObjectsFieldsAndReferencesBeforeAnyBehaviourWakes) {
  EXPECT_TRUE(engine.loadScene("Menu"));
  EXPECT_EQ(engine.find("menu"), nullptr);  // loads at the end of the frame
  frames(1);
  GameObject* menu = engine.find("menu");
  ASSERT_NE(menu, nullptr);
  EXPECT_FLOAT_EQ(menu->localPosition().y, 2);
  auto* r = menu->getComponent<Recorder>();
  EXPECT_EQ(r->counter, 4);
  EXPECT_EQ(r->numbers, (std::vector<int>{1, 2}));
  ASSERT_TRUE(r->other);  // resolved even though the child is inactive
  EXPECT_EQ(r->other->name(), "child");
  EXPECT_EQ(engine.activeScene()->name(), "Menu");
  EXPECT_EQ(engine.activeScene()->buildIndex(), 0);
  // The load at the end of the frame wakes the behaviours at once, but start waits for the next
  // frame.
  EXPECT_EQ(countOf("menu:awake"), 1);
  EXPECT_EQ(countOf("menu:start"), 0);
  frames(1);
  EXPECT_EQ(countOf("menu:start"), 1);
}

TEST_F(Scenes, SingleLoadReplacesScenesButKeepsSurvivors) {
  engine.loadScene("Menu");
  frames(1);
  // Index 1 is Game. This is a single load, so Menu goes, except for its object marked as
  // surviving.
  engine.loadScene(1);  // by build index
  frames(1);
  EXPECT_EQ(engine.find("menu"), nullptr);
  EXPECT_EQ(countOf("menu:destroy"), 1);
  ASSERT_NE(engine.find("music"), nullptr);
  EXPECT_EQ(countOf("music:destroy"), 0);
  // Still 1 after the second load: the survivor is the same object, carried over and not made and
  // woken again.
  EXPECT_EQ(countOf("music:awake"), 1);
  // A reference by path reaches an object of an already loaded scene.
  auto* board = engine.find("board")->getComponent<Recorder>();
  ASSERT_TRUE(board->other);
  EXPECT_EQ(board->other->name(), "music");
  EXPECT_FALSE(engine.isSceneLoaded("Menu"));
}

TEST_F(Scenes, AdditiveBackgroundLoadIsReadyOnALaterFrame) {
  engine.loadScene("Menu");
  frames(1);
  auto load = engine.loadSceneAsync("Game", LoadMode::Additive);
  EXPECT_FALSE(load->isDone());
  // The background load is not ready after one frame, and its objects cannot be found until the
  // frame in which isDone turns true.
  frames(1);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(engine.find("board"), nullptr);
  frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_NE(engine.find("board"), nullptr);
  EXPECT_NE(engine.find("menu"), nullptr);  // both scenes stay loaded
  // An additive load adds Game without making it the active scene.
  EXPECT_EQ(engine.activeScene()->name(), "Menu");
}

TEST_F(Scenes, TemplateEntriesMergeComponentsAndKeepTheirChildren) {
  engine.loadScene("Game");
  frames(1);
  GameObject* button = engine.find("button");
  ASSERT_NE(button, nullptr);
  // The scale 2 comes from the template and the position 5 from the scene entry, which states no
  // scale.
  EXPECT_FLOAT_EQ(button->localScale().x, 2);
  EXPECT_FLOAT_EQ(button->localPosition().x, 5);
  ASSERT_NE(button->findChild("Text"), nullptr);
  auto* r = button->getComponent<Recorder>();
  // The entry's tag wins over "template", while counter 9, which the entry leaves out, stays from
  // the template. One Recorder in the whole subtree shows the two were merged.
  EXPECT_EQ(r->tag, "override");
  EXPECT_EQ(r->counter, 9);
  EXPECT_EQ(button->getComponentsInChildren<Recorder>().size(), 1u);
}

TEST_F(Scenes, UnknownTypesFieldsAndMembersAreLoggedAndTheRestLoads) {
  // Marks the log so that just messages of this load are searched.
  const size_t mark = log::recordedCount();
  engine.loadScene("Broken");
  frames(1);
  EXPECT_TRUE(log::recordedContains("scene Broken: object \"bad\": unknown member \"colour\"", mark));
  EXPECT_TRUE(log::recordedContains("scene Broken: object \"bad\": unknown component type \"NoSuchType\"", mark));
  EXPECT_TRUE(log::recordedContains("scene Broken: object \"bad\", field \"wings\": unknown field of Recorder", mark));
  EXPECT_TRUE(log::recordedContains("scene Broken: object \"bad\", field \"counter\": expected a number", mark));
  EXPECT_TRUE(log::recordedContains(
      "scene Broken: object \"good\", field \"onClick\": binding to unknown operation \"Recorder.fly\"", mark));
  ASSERT_NE(engine.find("bad"), nullptr);
  // The unknown "wings" and the text given for counter were skipped one by one; the tag beside
  // them was still set.
  EXPECT_EQ(engine.find("bad")->getComponent<Recorder>()->tag, "bad");
  // The good binding of the same list still works.
  journal().clear();
  // Of the two bindings, Recorder.fly was refused while loading and Recorder.ping was kept, so one
  // click gives one ping.
  engine.find("good")->getComponent<Button>()->click();
  EXPECT_EQ(countOf("good:ping"), 1);
  EXPECT_EQ(engine.find("good")->getComponent<Recorder>()->counter, 1);
}

TEST_F(Scenes, UnknownOrUnreadableScenesAreRefusedWithALogLine) {
  size_t mark = log::recordedCount();
  EXPECT_FALSE(engine.loadScene("Nowhere"));
  EXPECT_TRUE(log::recordedContains("scene \"Nowhere\" is not in the scene list", mark));
  // The list has three scenes, so valid indexes end at 2.
  EXPECT_FALSE(engine.loadScene(7));
  // Game stays in the scene list, so this refusal comes from the loader finding nothing and not
  // from the list check above.
  files.erase("Game");
  mark = log::recordedCount();
  engine.loadScene("Game");
  frames(1);
  EXPECT_TRUE(log::recordedContains("scene \"Game\" could not be read", mark));
}

// Scene data can nest or include itself without end; each such entry is
// refused with a line naming the way it got there, and the rest loads.
TEST_F(Scenes, SelfIncludingTemplatesAndDeepNestingAreRefusedAndTheRestLoads) {
  struct Case {
    const char* name;
    std::string objects;
    const char* logged;
  };
  // Makes 101 objects, each inside the last. With their lists that is 201 JSON levels, 203 inside
  // the scene's own object and list, still below the parser's limit of 256. The refusal therefore
  // has to come from the check on nested objects.
  std::string deepObjects = "{\"name\":\"deep\"";
  for (int i = 0; i < 100; ++i) deepObjects += ",\"children\":[{\"name\":\"deep\"";
  for (int i = 0; i < 100; ++i) deepObjects += "}]";
  deepObjects += "}";
  templates["loop/self"] = R"({"name":"self","template":"loop/self"})";
  // The two templates include each other, so a check that compared a template with just its direct
  // parent would miss the loop.
  templates["loop/a"] = R"({"name":"a","template":"loop/b"})";
  templates["loop/b"] = R"({"name":"b","template":"loop/a"})";
  // Two children include the template again, so without a refusal the number of objects would
  // double at each level.
  templates["loop/child"] = R"({"name":"parent","children":[{"template":"loop/child"},{"template":"loop/child"}]})";
  const Case cases[] = {
      {"Itself", R"({"name":"x","template":"loop/self"})",
       "a template includes itself: \"loop/self\" -> \"loop/self\""},
      {"InTurn", R"({"name":"x","template":"loop/a"})",
       "a template includes itself: \"loop/a\" -> \"loop/b\" -> \"loop/a\""},
      {"ThroughItsChildren", R"({"name":"x","template":"loop/child"})",
       "a template includes itself: \"loop/child\" -> \"loop/child\""},
      {"DeepObjects", deepObjects, "objects nested too deeply"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The faulty object comes first and "afterwards" second, so finding the latter shows that
    // loading went on past the refusal.
    files["Game"] = R"({"objects":[)" + c.objects + R"(,{"name":"afterwards"}]})";
    const size_t mark = log::recordedCount();
    // Each round reloads Game as a single load, which drops the previous round's objects; the
    // "afterwards" found belongs to this case.
    engine.loadScene("Game");
    frames(1);
    EXPECT_TRUE(log::recordedContains(c.logged, mark));
    EXPECT_NE(engine.find("afterwards"), nullptr);
  }
}

// Nesting far beyond any scene is refused while the file is parsed, before a
// tree exists that would overflow the stack when copied.
TEST_F(Scenes, AFileNestedAHundredThousandLevelsIsRefusedWhileParsing) {
  std::string deep = R"({"objects":[)";
  // The brackets are never closed, but that does not matter: each object adds two levels, so the
  // limit of 256 is passed after fewer than 130 of them, long before the text ends.
  for (int i = 0; i < 100000; ++i) deep += R"({"name":"d","children":[)";
  files["Game"] = deep;
  const size_t mark = log::recordedCount();
  engine.loadScene("Game");
  frames(1);
  EXPECT_TRUE(log::recordedContains("malformed JSON in Game: nesting deeper than 256", mark));
  // The failed parse still hands the scene loader a value, one without an "objects" list, which
  // causes this second message.
  EXPECT_TRUE(log::recordedContains("scene Game: object \"(none)\": a scene file needs an \"objects\" list", mark));
}

TEST_F(Scenes, InstantiateFromTemplateDataUnderAParent) {
  engine.loadScene("Menu");
  frames(1);
  GameObject* menu = engine.find("menu");
  // The last argument names the source for messages, as there is no scene file to name here.
  GameObject* made = engine.instantiate(Json::parse(templates["ui/button"]), menu, "template ui/button");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->parent(), menu);
  EXPECT_EQ(made->scene(), menu->scene());
  // No frame has run since the call, so the object was already awake when instantiate returned.
  // The tag is the template's own, as no entry overrides it.
  EXPECT_EQ(countOf("template:awake"), 1);
}

}  // namespace
