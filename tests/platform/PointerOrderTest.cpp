// Overlapping things under one press: the press goes to what is drawn on
// top. Each case is drawn too, and the colour drawn under the pointer must be
// that of the thing that took the press.
#include "Recorder.h"

#include "platform/PointerRouter.h"
#include "platform/Presenter.h"
#include "platform/Services.h"
#include "platform/components/BoxCollider.h"
#include "platform/components/Button.h"
#include "platform/components/Camera.h"
#include "platform/components/Image.h"
#include "platform/components/RectTransform.h"
#include "platform/components/SpriteRenderer.h"
#include "platform/render/Display.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>

using namespace platform;
using testing_support::journal;

namespace {

using Journal = std::vector<std::string>;

// Sits on each thing of a case, whatever its kind, so the journal shows which object the router
// called, and whether it called more than one.
class PressNote : public Behaviour {
 public:
  void onPointerDown(const PointerEvent&) override { journal().push_back(gameObject().name() + ":down"); }
};

enum class Kind {
  Sprite,   // a world sprite with a collision shape (a block)
  Button,   // a widget: image and button
  Panel,    // a widget image marked as a raycast target (a modal panel)
  Picture,  // a widget image that lets presses through
  Shape,    // a collision shape that draws nothing
};

// One row of a scene. The defaults let a case name just the values it is about, and the order of
// the fields matters because the table fills them by position.
struct Thing {
  std::string name;
  Kind kind;
  int sortingOrder = 0;
  // A lower z is nearer. In "depth counts in world space", held has local depth 0 under a holder
  // at -5, so its world depth is -5 and it beats other at -1.
  float z = 0;              // local depth
  std::string parent = {};  // an earlier thing, else a root
  bool active = true;
  bool shapeEnabled = true;
};

struct PressCase {
  std::string what;
  std::vector<Thing> things;  // made in this order
  std::string expected;       // the one that takes the press; empty: none
  // Runs once after the things exist and before the first frame, for changes such as a new sibling
  // index or a deactivation. It finds the objects by name, so names within a case must differ.
  std::function<void(std::map<std::string, GameObject*>&)> then = {};
  // What is drawn on top when it is not the one that takes the press (it takes none).
  std::string drawnOnTop = {};
};

// Every thing covers the canvas centre (360, 640), which is world (0, 0).
const std::vector<PressCase>& cases() {
  // Built on the first call and then shared by the instantiation, its name generator and the
  // tests, so an index means the same case in all of them.
  static const std::vector<PressCase> all = {
      {"nearer z is on top, nearer made first", {{"near", Kind::Sprite, 0, -5}, {"far", Kind::Sprite, 0, 5}}, "near"},
      {"nearer z is on top, nearer made last", {{"far", Kind::Sprite, 0, 5}, {"near", Kind::Sprite, 0, -5}}, "near"},
      {"depth counts in world space",
       {{"holder", Kind::Shape, 0, -5}, {"held", Kind::Sprite, 0, 0, "holder"}, {"other", Kind::Sprite, 0, -1}},
       "held"},
      {"sorting order before depth", {{"high", Kind::Sprite, 1, 5}, {"low", Kind::Sprite, 0, -5}}, "high"},
      {"sorting order before tree order", {{"high", Kind::Sprite, 3}, {"low", Kind::Sprite, 2}}, "high"},
      {"tree order last: the later root", {{"first", Kind::Sprite}, {"second", Kind::Sprite}}, "second"},
      {"tree order last: a child after its parent",
       {{"parent", Kind::Sprite}, {"child", Kind::Sprite, 0, 0, "parent"}},
       "child"},
      {"tree order last: the parent's later sibling after its child",
       {{"parent", Kind::Sprite}, {"child", Kind::Sprite, 0, 0, "parent"}, {"sibling", Kind::Sprite}},
       "sibling"},
      {"tree order last: moved to the end",
       {{"moved", Kind::Sprite}, {"stayed", Kind::Sprite}},
       "moved",
       [](auto& o) { o["moved"]->setSiblingIndex(99); }},
      {"widget over a block by sorting order", {{"block", Kind::Sprite, 10}, {"button", Kind::Button, 20}}, "button"},
      {"block over a widget by sorting order", {{"block", Kind::Sprite, 10}, {"button", Kind::Button, 0}}, "block"},
      {"modal panel made before the blocks", {{"panel", Kind::Panel, 100}, {"block", Kind::Sprite, 10}}, "panel"},
      {"widget and block alike: tree order", {{"panel", Kind::Panel}, {"block", Kind::Sprite}}, "block"},
      {"block and widget alike: tree order", {{"block", Kind::Sprite}, {"panel", Kind::Panel}}, "panel"},
      {"nearer widget over a later block", {{"button", Kind::Button, 0, -1}, {"block", Kind::Sprite, 0, 0}}, "button"},
      {"a plain picture lets the press through",
       {{"block", Kind::Sprite, 0}, {"picture", Kind::Picture, 5}},
       "block",
       {},
       "picture"},
      {"an inactive top object takes nothing",
       {{"under", Kind::Sprite, 0}, {"top", Kind::Sprite, 1, 0, "", false}},
       "under"},
      {"below an inactive parent takes nothing",
       {{"under", Kind::Sprite, 0}, {"hidden", Kind::Shape, 0, 0, "", false}, {"top", Kind::Sprite, 5, 0, "hidden"}},
       "under"},
      {"deactivated after it was made",
       {{"under", Kind::Sprite, 0}, {"top", Kind::Button, 5}},
       "under",
       [](auto& o) { o["top"]->setActive(false); }},
      {"a disabled collision shape takes nothing",
       {{"under", Kind::Sprite, 0}, {"top", Kind::Sprite, 1, 0, "", true, false}},
       "under",
       {},
       "top"},
      {"a shape that draws nothing sits at sorting order 0",
       {{"shape", Kind::Shape, 0, 0}, {"below", Kind::Sprite, -1, 0}},
       "shape"},
      {"a sprite at sorting order 1 covers a shape", {{"shape", Kind::Shape}, {"above", Kind::Sprite, 1}}, "above"},
      {"nothing that takes presses", {{"picture", Kind::Picture}}, "", {}, "picture"},
  };
  return all;
}

// The colour follows from the place in the case's list. After five things the palette repeats, and
// the pixel check could no longer tell the first from the sixth. No entry is black, the camera's
// background, so an empty canvas does not match either.
Color colourOf(size_t index) {
  static const Color palette[] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}};
  return palette[index % std::size(palette)];
}

// Alpha is left out. The tolerance of 0.05 is about 13 steps of an 8-bit channel, far less than
// the full step of 1 between palette colours.
bool sameColour(Color a, Color b) {
  return std::fabs(a.r - b.r) < 0.05f && std::fabs(a.g - b.g) < 0.05f && std::fabs(a.b - b.b) < 0.05f;
}

// The parameter is an index into cases(), not the case itself.
class PointerOrder : public ::testing::TestWithParam<size_t> {
 protected:
  // One display for every case: sprite textures are cached for the process.
  static void SetUpTestSuite() {
    Resources::setRoot(SLIDORA_SOURCE_DIR "/resources");
    // Ownership is given up here on purpose of lifetime: the pointer must outlive the suite. If no
    // display can be made it stays null, which SetUp turns into a failure.
    display = render::Display::createHeadless().release();
  }
  // Clears just the shared pointer; the display itself is not destroyed.
  static void TearDownTestSuite() { Services::display = nullptr; }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the body may dereference
    // display without a check of its own.
    ASSERT_NE(display, nullptr);
    Services::display = display;
    // The journal is shared by the whole process and would still hold the press of the case
    // before.
    journal().clear();
  }
  static inline render::Display* display = nullptr;  // kept to the end: cached textures refer to it
};

// Builds the case's scene, runs a frame to draw it, then checks three things against each other:
// the hit test, the pixel under the pointer and the object that receives a real press.
TEST_P(PointerOrder, PressGoesToWhatIsDrawnOnTop) {
  const PressCase& c = cases()[GetParam()];
  SCOPED_TRACE(c.what);
  Engine engine;
  Presenter presenter(*display);
  PointerRouter router;
  // The two hooks tie drawing and input to runFrame: they hold references to the locals above, so
  // frames must run while these are alive.
  engine.hooks().draw = [&] { presenter.draw(); };
  engine.hooks().deliverInput = [&](std::vector<InputEvent>& events) { router.deliver(events); };
  engine.createObject("camera").addComponent<Camera>().background = {0, 0, 0, 1};

  std::map<std::string, GameObject*> objects;
  std::map<std::string, Color> colours;
  for (size_t i = 0; i < c.things.size(); ++i) {
    const Thing& t = c.things[i];
    // The parent is looked up among the things made so far; at() throws if a case names one that
    // comes later or does not exist.
    GameObject& o = engine.createObject(t.name, t.parent.empty() ? nullptr : objects.at(t.parent));
    // x and y stay 0 for parents and children alike, so everything overlaps at the world origin
    // and just depth, sorting order and tree order decide.
    o.setLocalPosition({0, 0, t.z});
    o.setActive(t.active);
    const Color colour = colourOf(i);
    switch (t.kind) {
      case Kind::Sprite: {
        auto& sprite = o.addComponent<SpriteRenderer>();
        sprite.sprite = "ui/white";
        // 4 / 0.02 = 200, the same extent as the collider and the widgets.
        sprite.pixelsPerUnit = 0.02f;  // 4 pixels: 200 units
        sprite.color = colour;
        sprite.sortingOrder = t.sortingOrder;
        // A sprite takes presses through a collider, so it goes on to get the same box as a bare
        // shape.
        [[fallthrough]];
      }
      case Kind::Shape: {
        auto& box = o.addComponent<BoxCollider>();
        box.size = {200, 200};
        box.enabled = t.shapeEnabled;
        break;
      }
      case Kind::Button:
      case Kind::Panel:
      case Kind::Picture: {
        o.addComponent<RectTransform>().size = {200, 200};
        auto& image = o.addComponent<Image>();
        image.color = colour;
        image.sortingOrder = t.sortingOrder;
        // True for a panel alone. A button leaves it false and is still expected to take the
        // press, through its Button component; a picture has neither and lets it through.
        image.raycastTarget = t.kind == Kind::Panel;
        if (t.kind == Kind::Button) o.addComponent<Button>();
        break;
      }
    }
    // A shape gets no colour entry, which is how the pixel check below knows to skip it.
    if (t.kind != Kind::Shape) colours[t.name] = colour;
    o.addComponent<PressNote>();
    objects[t.name] = &o;
  }
  if (c.then) c.then(objects);
  // This frame draws the scene; without it there would be no pixel to read back.
  engine.runFrame();

  // The hit test returns null when nothing takes the press, and that becomes the empty name a case
  // uses for "none".
  GameObject* hit = PointerRouter::hitTest({360, 640});
  EXPECT_EQ(hit ? hit->name() : std::string(), c.expected);
  // What is seen and what is pressed can differ: with a picture at order 5 over a block at order
  // 0, the pixel must be the picture's while the press goes to the block.
  const std::string& top = c.drawnOnTop.empty() ? c.expected : c.drawnOnTop;
  if (colours.count(top)) {  // a shape alone draws nothing
    EXPECT_TRUE(sameColour(display->readPixel(360, 640), colours[top])) << "not drawn on top: " << top;
  }

  // The same point again, this time through the input queue and the router, so delivery is tested
  // as well as the search.
  InputEvent press;
  press.pointer.phase = PointerPhase::Down;
  press.pointer.screen = {360, 640};
  engine.queueInput(press);
  engine.runFrame();
  // Compares the whole journal, so a second receiver fails the case too. When a child lies over
  // its parent, the parent also has a PressNote, yet just "child:down" may appear.
  EXPECT_EQ(journal(), c.expected.empty() ? Journal{} : Journal{c.expected + ":down"});
}

INSTANTIATE_TEST_SUITE_P(Overlaps, PointerOrder, ::testing::Range(size_t(0), cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& test) {
                           std::string name;
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, so spaces and punctuation go: "sorting order before depth"
                           // becomes "sortingorderbeforedepth". Two descriptions that differ in
                           // punctuation alone would clash.
                           for (char ch : cases()[test.param].what)
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

}  // namespace
