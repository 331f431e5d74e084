// The mouse lights the button it points at (the router's hover), and says
// whether what it points at can be pressed (the hand cursor); a touch lights
// nothing.
#include "platform/Engine.h"
#include "platform/PointerRouter.h"
#include "platform/components/Button.h"
#include "platform/components/Camera.h"
#include "platform/components/Image.h"
#include "platform/components/RectTransform.h"
#include "platform/components/Toggle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace platform;

namespace {

// Canvas (360, 640) is world (0, 0). Two buttons side by side, a toggle
// below them, and a panel (a raycast target) that can cover the first.
class Hover : public ::testing::Test {
 public:
  // Wires the router into the engine through two hooks: input reaches it during the frame, and the
  // hover is worked out again at drawing. That second call lets a still mouse gain or lose its
  // button when the scene changes.
  void SetUp() override {
    engine.createObject("camera").addComponent<Camera>();
    engine.hooks().deliverInput = [this](std::vector<InputEvent>& events) { router.deliver(events); };
    // As the game does: the hover follows what is there just before drawing.
    engine.hooks().draw = [this] { hand = router.updateHover(); };
    left = &widget("left", {-100, 0, 0}, {100, 60});
    left->addComponent<Image>();
    left->addComponent<Button>();
    right = &widget("right", {100, 0, 0}, {100, 60});
    right->addComponent<Image>();
    right->addComponent<Button>();
    toggle = &widget("toggle", {0, -200, 0}, {80, 80});
    toggle->addComponent<Image>();
    toggle->addComponent<Toggle>();
    // Spans world x from -250 to 50 and y from -150 to 150, so it covers the left button whole but
    // neither the centre of the right one nor the toggle.
    cover = &widget("cover", {-100, 0, 0}, {300, 300});
    cover->addComponent<Image>().raycastTarget = true;
    // Kept inactive so that it doesn't block the left button until the step that opens it.
    cover->setActive(false);
    // One frame without input lets the new components start before the first step is judged.
    engine.runFrame();
  }
  // Makes a root object, so the local position given is also its world position. The engine owns
  // the object; the fixture only keeps its address.
  GameObject& widget(const std::string& name, Vec3 position, Vec2 size) {
    GameObject& o = engine.createObject(name);
    o.setLocalPosition(position);
    o.addComponent<RectTransform>().size = size;
    return o;
  }
  // Only queues the event. Nothing reaches the router until the next runFrame, so several calls
  // before it arrive in the same frame.
  void pointer(PointerPhase phase, Vec2 at, bool mouse) {
    InputEvent e;
    e.pointer.phase = phase;
    e.pointer.screen = at;
    e.pointer.mouse = mouse;
    engine.queueInput(e);
  }
  // Turns "nothing hovered" into an empty name, so it can be compared directly with the lit column
  // of the table.
  std::string lit() const { return router.hovered() ? router.hovered()->name() : ""; }
  // The Image is used without a check, so ask this only of objects that have one, as the widgets
  // made in SetUp do.
  float light(GameObject* o) const { return o->getComponent<Image>()->hoverLight; }
  float shade(GameObject* o) const { return o->getComponent<Image>()->pressedShade; }

  Engine engine;
  PointerRouter router;
  bool hand = false;
  GameObject* left = nullptr;
  GameObject* right = nullptr;
  GameObject* toggle = nullptr;
  GameObject* cover = nullptr;
};

// Screen points count from the canvas corner with y growing downwards, while world y grows
// upwards. So 260 is world x -100, the centre of the left button, and the toggle's 840 is world y
// -200. The last point is world (0, 540), above every widget.
constexpr Vec2 kOnLeft{260, 640};
constexpr Vec2 kOnRight{460, 640};
constexpr Vec2 kOnToggle{360, 840};
constexpr Vec2 kNowhere{360, 100};

// One row: an action, then what must hold after a single frame. The rows share one fixture, so
// each starts from the state the row before left behind, and moving or removing a row changes the
// meaning of those after it.
struct Step {
  const char* what;
  std::function<void(Hover&)> act;
  const char* lit;      // the object lit after the frame ("" none)
  bool hand;            // the hand cursor
  const char* pressed;  // the button drawn pressed ("" none)
};

TEST_F(Hover, TheMouseLightsWhatItPointsAtAndTouchesLightNothing) {
  // The inner lambda copies the phase and point, because it runs long after this call has
  // returned.
  const auto mouse = [](PointerPhase phase, Vec2 at) { return [=](Hover& t) { t.pointer(phase, at, true); }; };
  const auto finger = [](PointerPhase phase, Vec2 at) { return [=](Hover& t) { t.pointer(phase, at, false); }; };
  // While the left button is held, dragging away lights nothing, and the right one lights only on
  // release. After a touch the hover stays empty until the mouse moves again, even though the
  // mouse was last over the left button. Every row expects the hand exactly when something is lit.
  const Step steps[] = {
      {"nothing has pointed yet", [](Hover&) {}, "", false, ""},
      {"the mouse moves onto the left button", mouse(PointerPhase::Move, kOnLeft), "left", true, ""},
      {"and on to the right one", mouse(PointerPhase::Move, kOnRight), "right", true, ""},
      {"onto the toggle", mouse(PointerPhase::Move, kOnToggle), "toggle", true, ""},
      {"onto nothing", mouse(PointerPhase::Move, kNowhere), "", false, ""},
      {"back onto the left button", mouse(PointerPhase::Move, kOnLeft), "left", true, ""},
      {"pressed there: it looks pressed, not lit", mouse(PointerPhase::Down, kOnLeft), "left", true, "left"},
      {"dragged onto the right one while held: nothing else lights", mouse(PointerPhase::Move, kOnRight), "", false,
       ""},
      {"released there", mouse(PointerPhase::Up, kOnRight), "right", true, ""},
      {"the mouse leaves the window",
       [](Hover& t) {
         // Carries no position of its own; the hover must clear although the last known point was
         // over the right button.
         InputEvent e;
         e.type = InputEvent::Type::PointerLeft;
         t.engine.queueInput(e);
       },
       "", false, ""},
      {"it comes back over the left button", mouse(PointerPhase::Move, kOnLeft), "left", true, ""},
      {"a finger touches the right button", finger(PointerPhase::Down, kOnRight), "", false, "right"},
      {"and lifts: nothing stays lit", finger(PointerPhase::Up, kOnRight), "", false, ""},
      {"a tap on the left button",
       [](Hover& t) {
         // Press and release are delivered in the same frame, so by drawing time the button must
         // be neither pressed nor lit.
         t.pointer(PointerPhase::Down, kOnLeft, false);
         t.pointer(PointerPhase::Up, kOnLeft, false);
       },
       "", false, ""},
      {"the mouse again", mouse(PointerPhase::Move, kOnLeft), "left", true, ""},
      {"the button is switched off under the still mouse",
       [](Hover& t) { t.left->getComponent<Button>()->interactable = false; }, "", false, ""},
      {"and on again", [](Hover& t) { t.left->getComponent<Button>()->interactable = true; }, "left", true, ""},
      {"its object is put away", [](Hover& t) { t.left->setActive(false); }, "", false, ""},
      {"and back", [](Hover& t) { t.left->setActive(true); }, "left", true, ""},
      {"a panel opens over it", [](Hover& t) { t.cover->setActive(true); }, "", false, ""},
      {"the panel closes", [](Hover& t) { t.cover->setActive(false); }, "left", true, ""},
      {"the screen slides the right button under the still mouse",
       [](Hover& t) {
         // The mouse stays at world x -100. The left button now spans -450 to -350 and the right
         // one -150 to -50, so the hover must change without any input event.
         t.left->setLocalPosition({-400, 0, 0});
         t.right->setLocalPosition({-100, 0, 0});
       },
       "right", true, ""},
      {"the lit button is destroyed", [](Hover& t) { t.engine.destroy(*t.right); }, "", false, ""},
  };
  for (const Step& step : steps) {
    // Adds the row's text to a failure, since all the rows share the same expectations.
    SCOPED_TRACE(step.what);
    step.act(*this);
    engine.runFrame();
    EXPECT_EQ(lit(), step.lit);
    EXPECT_EQ(hand, step.hand);
    // Only the lit button is drawn lighter, and a pressed one never.
    for (const char* name : {"left", "right", "toggle"}) {
      // Looked up by name and not through the fixture's pointers: find returns null for an
      // inactive or destroyed object, and after the last row the pointer to the right button no
      // longer leads to a live one.
      GameObject* o = engine.find(name);
      if (!o) continue;
      // An empty pressed column matches no name, so then no button may be shaded.
      const bool pressed = std::string(name) == step.pressed;
      // Hovered and drawn light are different things: with the left button held by the mouse,
      // lit() is still "left" but its light must be zero.
      EXPECT_EQ(light(o) > 0, lit() == name && !pressed) << name;
      // Checked apart from the hover, because a finger shades the right button while nothing is
      // hovered.
      EXPECT_EQ(shade(o) < 1, pressed) << name;
    }
  }
}

}  // namespace
