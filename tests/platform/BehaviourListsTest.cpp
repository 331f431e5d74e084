// The engine keeps the behaviours to start, update and fixed-update in lists
// that follow activation, enabling, destruction and moves in the tree. These
// are the cases where a list could go stale or out of order.
#include "Recorder.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::countOf;
using testing_support::journal;
using testing_support::Recorder;

namespace {

using Journal = std::vector<std::string>;

// A recorder with per-test actions in more hooks.
class Actor : public Recorder {
 public:
  // Each action runs after the recorder's own hook, so the journal holds the hook's entry ahead of
  // whatever the action sets off.
  std::function<void(Actor&)> onStart, onEnabled, onDisabled;
  void start() override {
    Recorder::start();
    if (onStart) onStart(*this);
  }
  void onEnable() override {
    Recorder::onEnable();
    if (onEnabled) onEnabled(*this);
  }
  void onDisable() override {
    Recorder::onDisable();
    if (onDisabled) onDisabled(*this);
  }
};

// Behaviours with only one of the two repeating hooks.
class UpdateOnly : public Behaviour {
 public:
  int updates = 0;
  void update() override { ++updates; }
};
class FixedOnly : public Behaviour {
 public:
  int steps = 0;
  void fixedUpdate() override { ++steps; }
};
// Has update() by inheritance only; the engine has to find it all the same.
class UpdateOnlyDerived : public UpdateOnly {};

class BehaviourLists : public ::testing::Test {
 protected:
  void SetUp() override { journal().clear(); }
  // The tag is set after addComponent, so on an active object awake and enable are recorded under
  // the default "r".
  Actor& actor(GameObject& o, const std::string& tag) {
    auto& a = o.addComponent<Actor>();
    a.tag = tag;
    return a;
  }
  // A started actor on a new root object.
  Actor& started(const std::string& name) {
    Actor& a = actor(engine.createObject(name), name);
    engine.runFrame();
    journal().clear();
    return a;
  }
  // Returns a copy of one frame's entries. The clear drops what hooks recorded between frames, so
  // tests that want those entries read journal() directly.
  Journal frame() {
    journal().clear();
    engine.runFrame();
    return journal();
  }
  // Runs `action` in the next update of `a`, once.
  static void onNextUpdate(Recorder& a, std::function<void()> action) {
    a.onUpdate = [action](Recorder& self) {
      auto once = action;  // clearing onUpdate ends this closure
      self.onUpdate = nullptr;
      once();
    };
  }
  Engine engine;
};

// A frame runs the starts before the updates. b wakes and is enabled inside a's update, when the
// starts of that frame are over, so its start and first update wait for the next frame.
TEST_F(BehaviourLists, ActivatedDuringAnotherUpdateWakesAtOnceAndStartsNextFrame) {
  Actor& a = started("a");
  GameObject& bo = engine.createObject("b");
  bo.setActive(false);
  actor(bo, "b");
  engine.runFrame();
  onNextUpdate(a, [&] { bo.setActive(true); });
  EXPECT_EQ(frame(), (Journal{"a:update", "b:awake", "b:enable"}));
  EXPECT_EQ(frame(), (Journal{"b:start", "a:update", "b:update"}));
  EXPECT_EQ(frame(), (Journal{"a:update", "b:update"}));
}

// b is still ahead in the update pass when a switches it off, and the pass has to skip it. Having
// started once, it comes back with an update and no second start.
TEST_F(BehaviourLists, DeactivatedDuringAnotherUpdateMissesItsUpdateAndResumesWithoutAnotherStart) {
  Actor& a = started("a");
  GameObject& bo = engine.createObject("b");
  actor(bo, "b");
  engine.runFrame();
  onNextUpdate(a, [&] { bo.setActive(false); });
  EXPECT_EQ(frame(), (Journal{"a:update", "b:disable"}));
  EXPECT_EQ(frame(), (Journal{"a:update"}));
  bo.setActive(true);
  EXPECT_EQ(frame(), (Journal{"a:update", "b:update"}));
  EXPECT_EQ(countOf("b:start"), 0);
}

// The four hooks run at once, inside a's update. b was in the list when the pass began, so it
// keeps its turn between a and c.
TEST_F(BehaviourLists, SwitchedOffAndOnDuringTheUpdatesUpdatesOnceInItsPlace) {
  Actor& a = started("a");
  GameObject& bo = engine.createObject("b");
  Actor& b = actor(bo, "b");
  actor(engine.createObject("c"), "c");
  engine.runFrame();
  onNextUpdate(a, [&] {
    bo.setActive(false);
    bo.setActive(true);
    b.setEnabled(false);
    b.setEnabled(true);
  });
  EXPECT_EQ(frame(), (Journal{"a:update", "b:disable", "b:enable", "b:disable", "b:enable", "b:update", "c:update"}));
  // Left and joined twice, and still in the list once.
  EXPECT_EQ(frame(), (Journal{"a:update", "b:update", "c:update"}));
}

// a sits before the running entry, so removing it must not upset the pass that is under way.
// destroyImmediate runs a's last hooks inside b's update.
TEST_F(BehaviourLists, DestroyedAfterItsUpdateIsGoneNextFrame) {
  GameObject& ao = engine.createObject("a");
  actor(ao, "a");
  Actor& b = actor(engine.createObject("b"), "b");
  engine.runFrame();
  onNextUpdate(b, [&] { engine.destroyImmediate(ao); });
  EXPECT_EQ(frame(), (Journal{"a:update", "b:update", "a:disable", "a:destroy"}));
  EXPECT_EQ(frame(), (Journal{"b:update"}));
}

// destroy() waits for the end of the frame: b still gets this update, and its last hooks come
// after b2's. The other component on the object stays.
TEST_F(BehaviourLists, ComponentDestroyedDuringUpdatesStillUpdatesThatFrame) {
  Actor& a = started("a");
  GameObject& bo = engine.createObject("b");
  Actor& b = actor(bo, "b");
  actor(bo, "b2");
  engine.runFrame();
  onNextUpdate(a, [&] { engine.destroy(b); });
  EXPECT_EQ(frame(), (Journal{"a:update", "b:update", "b2:update", "b:disable", "b:destroy"}));
  EXPECT_EQ(frame(), (Journal{"a:update", "b2:update"}));
}

TEST_F(BehaviourLists, ReparentedUnderAnInactiveParentStopsUntilTheParentIsActive) {
  GameObject& parent = engine.createObject("parent");
  parent.setActive(false);
  Actor& a = started("a");
  GameObject& bo = engine.createObject("b");
  actor(bo, "b");
  engine.runFrame();
  onNextUpdate(a, [&] { bo.setParent(&parent); });
  EXPECT_EQ(frame(), (Journal{"a:update", "b:disable"}));
  EXPECT_EQ(frame(), (Journal{"a:update"}));
  parent.setActive(true);
  // Activation outside a frame runs the hook at once, so its entry lands behind those of the last
  // frame.
  EXPECT_EQ(journal(), (Journal{"a:update", "b:enable"}));
  // Now a child of the first root, so before "a" in tree order.
  EXPECT_EQ(frame(), (Journal{"b:update", "a:update"}));
  bo.setParent(nullptr);
  EXPECT_EQ(frame(), (Journal{"a:update", "b:update"}));
  EXPECT_EQ(countOf("b:start"), 0);
}

// The order is depth first: an object's behaviours, then its children, with roots by sibling
// index. With a moved under c the roots are b and c, hence b, c, a.
TEST_F(BehaviourLists, UpdatesFollowTreeOrderThroughMovesAddsAndSwitches) {
  GameObject& ao = engine.createObject("a");
  GameObject& bo = engine.createObject("b");
  GameObject& co = engine.createObject("c");
  actor(ao, "a");
  actor(bo, "b");
  actor(co, "c");
  engine.runFrame();
  EXPECT_EQ(frame(), (Journal{"a:update", "b:update", "c:update"}));
  ao.setParent(&co);
  EXPECT_EQ(frame(), (Journal{"b:update", "c:update", "a:update"}));
  bo.setSiblingIndex(1);  // roots: c, b
  EXPECT_EQ(frame(), (Journal{"c:update", "a:update", "b:update"}));
  // A behaviour added to an object with children comes before the children.
  actor(co, "c2");
  EXPECT_EQ(frame(), (Journal{"c2:start", "c:update", "c2:update", "a:update", "b:update"}));
  // Switching off and on again, without moves, keeps every place.
  co.setActive(false);
  co.setActive(true);
  ao.setActive(false);
  ao.setActive(true);
  bo.getComponent<Actor>()->setEnabled(false);
  bo.getComponent<Actor>()->setEnabled(true);
  EXPECT_EQ(frame(), (Journal{"c:update", "c2:update", "a:update", "b:update"}));
  // Surviving scene loads moves an object into the persistent scene, after this one.
  engine.dontDestroyOnLoad(co);
  EXPECT_EQ(frame(), (Journal{"b:update", "c:update", "c2:update", "a:update"}));
}

TEST_F(BehaviourLists, FixedStepsFollowTheSameLists) {
  Engine fixedEngine(std::make_unique<FixedStepClock>(0.02));  // one step a frame
  GameObject& ao = fixedEngine.createObject("a");
  GameObject& bo = fixedEngine.createObject("b");
  Actor& a = actor(ao, "a");
  Actor& b = actor(bo, "b");
  a.recordFixed = b.recordFixed = true;
  fixedEngine.runFrame();
  journal().clear();
  // The fixed step of a frame comes before its updates, so a switch made here shows in the next
  // frame's step. When b comes back it gets no update in that frame either, since it was off when
  // the pass began.
  a.onUpdate = [&](Recorder&) { bo.setActive(!bo.activeSelf()); };
  fixedEngine.runFrame();  // b goes off in a's update
  fixedEngine.runFrame();  // b is off for the fixed step and comes back in a's update
  fixedEngine.runFrame();
  EXPECT_EQ(journal(), (Journal{"a:fixed", "b:fixed", "a:update", "b:disable",  //
                                "a:fixed", "a:update", "b:enable",              //
                                "a:fixed", "b:fixed", "a:update", "b:disable"}));
}

// x counts as started while its start still runs, so coming back on must not queue a second one;
// it is in time for the updates of the same frame.
TEST_F(BehaviourLists, EnablingItselfDuringItsOwnStartKeepsOneStartAndItsUpdate) {
  Actor& x = actor(engine.createObject("x"), "x");
  x.onStart = [](Actor& self) {
    self.setEnabled(false);
    self.setEnabled(true);
  };
  EXPECT_EQ(frame(), (Journal{"x:start", "x:disable", "x:enable", "x:update"}));
  EXPECT_EQ(frame(), (Journal{"x:update"}));
}

// Going off inside start costs x the update of that frame, but the start counts as done and is not
// run again later.
TEST_F(BehaviourLists, DisabledDuringItsOwnStartWaitsUntilEnabled) {
  Actor& x = actor(engine.createObject("x"), "x");
  x.onStart = [](Actor& self) { self.setEnabled(false); };
  EXPECT_EQ(frame(), (Journal{"x:start", "x:disable"}));
  EXPECT_EQ(frame(), (Journal{}));
  x.setEnabled(true);
  EXPECT_EQ(frame(), (Journal{"x:update"}));
}

// y was off when the starts began, so it misses them and the updates of that frame, although its
// enable hook runs at once.
TEST_F(BehaviourLists, EnabledDuringAnotherStartStartsNextFrame) {
  GameObject& o = engine.createObject("o");
  Actor& x = actor(o, "x");
  Actor& y = actor(o, "y");
  y.setEnabled(false);
  x.onStart = [&](Actor&) { y.setEnabled(true); };
  EXPECT_EQ(frame(), (Journal{"x:start", "y:enable", "x:update"}));
  EXPECT_EQ(frame(), (Journal{"y:start", "x:update", "y:update"}));
}

// y is waiting for its turn in the same pass when x removes it, so the pass must drop it; just its
// disable and destroy hooks run.
TEST_F(BehaviourLists, DestroyedDuringAnotherStartNeverStarts) {
  Actor& x = actor(engine.createObject("x"), "x");
  GameObject& yo = engine.createObject("y");
  actor(yo, "y");
  x.onStart = [&](Actor&) { engine.destroyImmediate(yo); };
  EXPECT_EQ(frame(), (Journal{"x:start", "y:disable", "y:destroy", "x:update"}));
  EXPECT_EQ(frame(), (Journal{"x:update"}));
}

// The new actor comes after "b" on the same object, so it updates last, one frame later, once its
// start has run.
TEST_F(BehaviourLists, AddedDuringUpdatesToAnActiveObjectStartsNextFrameInItsPlace) {
  Actor& a = started("a");
  GameObject& bo = engine.createObject("b");
  actor(bo, "b");
  engine.runFrame();
  onNextUpdate(a, [&] { bo.addComponent<Actor>(); });  // tag "r"
  EXPECT_EQ(frame(), (Journal{"a:update", "r:awake", "r:enable", "b:update"}));
  EXPECT_EQ(frame(), (Journal{"r:start", "a:update", "b:update", "r:update"}));
}

// All objects are disabled before the first is destroyed, so a destroy hook finds the whole
// subtree already off. Both rounds go depth first: o, a, a1, b.
TEST_F(BehaviourLists, DestroyingASubtreeRunsItsHooksInTreeOrder) {
  GameObject& o = engine.createObject("o");
  GameObject& a = engine.createObject("a", &o);
  engine.createObject("a1", &a);
  engine.createObject("b", &o);
  for (const char* name : {"o", "a", "a1", "b"}) actor(*engine.find(name), name);
  engine.runFrame();
  journal().clear();
  engine.destroyImmediate(o);
  EXPECT_EQ(journal(), (Journal{"o:disable", "a:disable", "a1:disable", "b:disable",  //
                                "o:destroy", "a:destroy", "a1:destroy", "b:destroy"}));
}

// x destroys the object while y is still waiting to be disabled. y must get its disable before
// either destroy hook, and the outer switch-off must not then run it again.
TEST_F(BehaviourLists, DestroyingItsObjectInOnDisableRunsEachHookOnce) {
  GameObject& o = engine.createObject("o");
  Actor& x = actor(o, "x");
  actor(o, "y");
  engine.runFrame();
  journal().clear();
  Ref<GameObject> handle = o.ref();
  x.onDisabled = [&](Actor&) { engine.destroyImmediate(o); };
  // After this o refers to a destroyed object, so the test goes on with the handle and the
  // journal.
  o.setActive(false);
  EXPECT_EQ(journal(), (Journal{"x:disable", "y:disable", "x:destroy", "y:destroy"}));
  EXPECT_FALSE(handle);
  EXPECT_EQ(frame(), (Journal{}));
}

// The inner call meets an object already being destroyed and must add nothing: the hooks come out
// as from a single call, child included.
TEST_F(BehaviourLists, DestroyingAgainInOnDisableWhileBeingDestroyedRunsEachHookOnce) {
  GameObject& o = engine.createObject("o");
  GameObject& child = engine.createObject("child", &o);
  Actor& x = actor(o, "x");
  actor(child, "c");
  engine.runFrame();
  journal().clear();
  x.onDisabled = [&](Actor&) { engine.destroyImmediate(o); };
  engine.destroyImmediate(o);
  EXPECT_EQ(journal(), (Journal{"x:disable", "c:disable", "x:destroy", "c:destroy"}));
  EXPECT_EQ(frame(), (Journal{}));
}

// The destroy is deferred, so x stays until the end of the next frame. It is already disabled by
// then, hence no second disable entry.
TEST_F(BehaviourLists, DestroyingItselfInOnDisableEndsItAtTheEndOfTheFrame) {
  GameObject& o = engine.createObject("o");
  Actor& x = actor(o, "x");
  actor(o, "y");
  engine.runFrame();
  x.onDisabled = [&](Actor& self) { engine.destroy(self); };
  x.setEnabled(false);
  EXPECT_EQ(frame(), (Journal{"y:update", "x:destroy"}));
  // getComponent gives the first match, which was x while it existed.
  EXPECT_EQ(o.getComponent<Actor>()->tag, "y");
  EXPECT_EQ(frame(), (Journal{"y:update"}));
}

TEST_F(BehaviourLists, EachRepeatingHookReachesTheTypesThatHaveIt) {
  GameObject& o = engine.createObject("o");
  auto& u = o.addComponent<UpdateOnly>();
  auto& f = o.addComponent<FixedOnly>();
  auto& d = o.addComponent<UpdateOnlyDerived>();
  for (int i = 0; i < 30; ++i) engine.runFrame();
  // Off and on again: the hooks a type lacks stay off, the ones it has come back.
  o.setActive(false);
  o.setActive(true);
  u.setEnabled(false);
  u.setEnabled(true);
  for (int i = 0; i < 30; ++i) engine.runFrame();
  // Both runs of 30 frames count in full, as switching between frames loses none. Fixed steps come
  // every 0.02 s, so 1 s holds 50 of them.
  EXPECT_EQ(u.updates, 60);
  EXPECT_EQ(d.updates, 60);
  EXPECT_EQ(f.steps, 50);  // a second of 1/60 s frames
}

}  // namespace
