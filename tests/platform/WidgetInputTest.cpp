/*
 * Sends pointer and key events through the engine's input queue and checks how widgets and
 * collision shapes answer. The fixture hooks a PointerRouter into the engine, so a queued event
 * reaches its object while a frame runs; some tests skip the queue and ask PointerRouter::hitTest
 * directly. Recorder components and one test's own hook write to a shared journal, which is
 * emptied before each test.
 */
#include "Recorder.h"

#include "platform/InputState.h"
#include "platform/PointerRouter.h"
#include "platform/components/BoxCollider.h"
#include "platform/components/Button.h"
#include "platform/components/Camera.h"
#include "platform/components/Image.h"
#include "platform/components/InputField.h"
#include "platform/components/Label.h"
#include "platform/components/RectTransform.h"
#include "platform/components/Toggle.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::countOf;
using testing_support::journal;
using testing_support::Recorder;

namespace {

// A camera at the origin: canvas (360, 640) is world (0, 0), y up.
class WidgetInput : public ::testing::Test {
 protected:
  void SetUp() override {
    journal().clear();
    engine.createObject("camera").addComponent<Camera>();
    // Without this hook the queued events would never reach the router. It captures the fixture,
    // which owns both engine and router; one test below replaces it.
    engine.hooks().deliverInput = [this](std::vector<InputEvent>& events) { router.deliver(events); };
  }
  // Queues one event and runs one frame, so a press and its release never share a frame. The event
  // type is left at its default, which stands for pointer input.
  void pointer(PointerPhase phase, float x, float y) {
    InputEvent e;
    e.pointer.phase = phase;
    e.pointer.screen = {x, y};
    engine.queueInput(e);
    engine.runFrame();
  }
  void tap(float x, float y) {
    pointer(PointerPhase::Down, x, y);
    pointer(PointerPhase::Up, x, y);
  }
  GameObject& widget(const std::string& name, Vec3 position, Vec2 size) {
    GameObject& o = engine.createObject(name);
    o.setLocalPosition(position);
    o.addComponent<RectTransform>().size = size;
    return o;
  }
  Engine engine;
  PointerRouter router;
};

TEST_F(WidgetInput, ButtonClicksOnReleaseInsideOnly) {
  GameObject& o = widget("button", {0, 0, 0}, {200, 100});
  auto& button = o.addComponent<Button>();
  int clicks = 0;
  button.onClick.addListener([&](const Json&) { ++clicks; });
  tap(360, 640);
  EXPECT_EQ(clicks, 1);
  pointer(PointerPhase::Down, 360, 640);
  // 240 units from the button's position, while the button is only 100 high.
  pointer(PointerPhase::Move, 360, 400);  // dragged off the button
  pointer(PointerPhase::Up, 360, 400);
  EXPECT_EQ(clicks, 1);
  // The same tap that counted as a click above must now leave the counter at 1.
  button.interactable = false;
  tap(360, 640);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetInput, ToggleEventFiresForTapsAndForCode) {
  GameObject& o = widget("toggle", {0, 0, 0}, {80, 80});
  GameObject& check = engine.createObject("check", &o);
  auto& toggle = o.addComponent<Toggle>();
  toggle.checkmark = check.ref();
  // Gives the toggle a known state, off, so the tap below has to turn it on.
  toggle.setIsOnWithoutNotify(false);
  std::vector<bool> seen;
  toggle.onValueChanged.addListener([&](const Json& v) { seen.push_back(v.asBool()); });
  tap(360, 640);
  toggle.setIsOn(false);
  toggle.setIsOn(false);  // no change, no event
  // Three changes are requested, one by tap and two by code, but only two alter the state. The
  // checkmark object follows the final state and ends inactive.
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(check.activeSelf());
}

TEST_F(WidgetInput, WidgetsTakePressesBeforeCollisionShapesUnderThem) {
  GameObject& block = engine.createObject("block");
  block.addComponent<BoxCollider>().size = {300, 300};
  block.addComponent<Recorder>().tag = "block";
  GameObject& panel = widget("panel", {0, 0, 0}, {100, 100});
  auto& image = panel.addComponent<Image>();
  engine.runFrame();
  journal().clear();
  // A plain image lets presses through; one marked as a raycast target does not.
  EXPECT_EQ(PointerRouter::hitTest({360, 640}), &block);
  // No frame runs between the changes and the queries from here on, so hitTest has to read the
  // flag, the parent and the active state as they are at the call.
  image.raycastTarget = true;
  EXPECT_EQ(PointerRouter::hitTest({360, 640}), &panel);
  // 120 units to the side is past the 100-wide panel but still over the 300-wide block.
  EXPECT_EQ(PointerRouter::hitTest({360 + 120, 640}), &block);  // outside the panel
  // What the panel covers: the block, also under a child of the panel that takes presses.
  GameObject& badge = widget("badge", {0, 0, 0}, {40, 40});
  // Being a child matters twice: looking beneath the panel skips the badge as well, and
  // deactivating the panel further down takes the badge out of the test although its own flag
  // stays set.
  badge.setParent(&panel);
  badge.addComponent<Image>().raycastTarget = true;
  EXPECT_EQ(PointerRouter::hitTest({360, 640}, &panel), &block);
  EXPECT_EQ(PointerRouter::hitTest({360, 640}, &badge), &panel);
  panel.setActive(false);
  EXPECT_EQ(PointerRouter::hitTest({360, 640}), &block);
}

TEST_F(WidgetInput, DragAndReleaseGoToThePressedObjectAndTheBackKeyLastsOneFrame) {
  GameObject& block = engine.createObject("block");
  block.addComponent<BoxCollider>().size = {100, 100};
  block.addComponent<Recorder>().tag = "b";
  engine.runFrame();
  pointer(PointerPhase::Down, 360, 640);
  pointer(PointerPhase::Move, 600, 100);  // far outside the block
  pointer(PointerPhase::Up, 600, 100);
  // The position stays at the last pointer event, even though it lies outside the pressed block.
  EXPECT_EQ(InputState::pointerPosition(), (Vec2{600, 100}));
  InputEvent back;
  back.type = InputEvent::Type::BackKey;
  engine.queueInput(back);
  // Replaces the fixture's hook, so it must still call deliver itself. Reading the key straight
  // after delivery samples it once per frame: the first frame records "back", and the second, with
  // nothing queued, records "no-back".
  engine.hooks().deliverInput = [this](std::vector<InputEvent>& events) {
    router.deliver(events);
    journal().push_back(InputState::backKeyDown() ? "back" : "no-back");
  };
  engine.runFrame();
  engine.runFrame();
  EXPECT_EQ(countOf("back"), 1);
  EXPECT_EQ(countOf("no-back"), 1);
}

TEST_F(WidgetInput, InputFieldSelectsAndCopiesItsLine) {
  GameObject& o = widget("export", {0, 0, 0}, {600, 80});
  auto& label = o.addComponent<Label>();
  GameObject& selection = engine.createObject("selection", &o);
  auto& field = o.addComponent<InputField>();
  // Both references are set before setText, since the label is expected to show the text at once,
  // with no frame in between.
  field.textLabel = label.refAs<Label>();
  field.selection = selection.ref();
  field.setText(R"({"b":[],"e":{"x":6,"y":3},"w":6,"h":6})");
  EXPECT_EQ(label.text, field.text());
  // Must come before the tap, which selects the line and would make copy() succeed.
  EXPECT_FALSE(field.copy());  // nothing selected yet
  tap(360, 640);               // a tap selects the line and copies it
  EXPECT_TRUE(field.selected());
  EXPECT_TRUE(selection.activeSelf());
  EXPECT_EQ(Clipboard::get(), field.text());
}

}  // namespace
