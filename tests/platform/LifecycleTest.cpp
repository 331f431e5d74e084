/*
 * Pins down when components wake, start, update and die, and how objects are found, placed in a
 * tree and copied. Recorders write "tag:event" lines to a shared journal, which the tests compare
 * whole where order matters or count where it doesn't. Activation calls take effect at once, while
 * start and update wait for runFrame. Destruction comes in two forms, deferred to later in the
 * frame or immediate.
 */
#include "Recorder.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::countOf;
using testing_support::indexOf;
using testing_support::journal;
using testing_support::Recorder;

namespace {

// Gives each test its own engine and an empty journal; the journal is global and would otherwise
// still hold the previous test's lines.
class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { journal().clear(); }
  // The tag is set after addComponent returns. On an active object awake and enable have already
  // been written without it, so tests that look for those two lines first make the object or a
  // parent inactive.
  Recorder& addRecorder(GameObject& o, const std::string& tag) {
    auto& r = o.addComponent<Recorder>();
    r.tag = tag;
    return r;
  }
  Engine engine;
};

TEST_F(Lifecycle, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
  GameObject& o = engine.createObject("o");
  addRecorder(o, "a");  // awake and enable happen at once, with the tag not yet set
  journal().clear();
  engine.runFrame();
  engine.runFrame();
  EXPECT_EQ(journal(), (std::vector<std::string>{"a:start", "a:update", "a:update"}));
}

// A component's waking depends on the whole chain of parents: the child is active itself but
// sleeps while its parent is off.
TEST_F(Lifecycle, InactiveParentDelaysAwakeUntilActivated) {
  GameObject& parent = engine.createObject("parent");
  parent.setActive(false);
  GameObject& child = engine.createObject("child", &parent);
  Recorder& r = addRecorder(child, "c");
  engine.runFrame();
  EXPECT_TRUE(journal().empty());
  EXPECT_FALSE(r.awoken());
  EXPECT_FALSE(child.activeInHierarchy());

  parent.setActive(true);
  // Both lines are there before any frame runs, so setActive wakes the subtree during the call.
  EXPECT_EQ(journal(), (std::vector<std::string>{"c:awake", "c:enable"}));
  engine.runFrame();
  parent.setActive(false);
  parent.setActive(true);
  engine.runFrame();
  // Start and awake run once; enable and disable follow every change.
  EXPECT_EQ(countOf("c:awake"), 1);
  EXPECT_EQ(countOf("c:start"), 1);
  // One enable came with the first activation and one with the second; the single disable lies
  // between them.
  EXPECT_EQ(countOf("c:enable"), 2);
  EXPECT_EQ(countOf("c:disable"), 1);
  EXPECT_LT(indexOf("c:awake"), indexOf("c:start"));
}

// The child's own switch is kept apart from its parent's, so turning the parent on doesn't
// override it.
TEST_F(Lifecycle, ChildInactiveItselfStaysAsleepWhenParentActivates) {
  GameObject& parent = engine.createObject("parent");
  parent.setActive(false);
  GameObject& child = engine.createObject("child", &parent);
  child.setActive(false);
  addRecorder(child, "c");
  parent.setActive(true);
  EXPECT_TRUE(journal().empty());
  child.setActive(true);
  EXPECT_EQ(journal(), (std::vector<std::string>{"c:awake", "c:enable"}));
}

TEST_F(Lifecycle, DisabledBehaviourWakesButGetsNoEnableOrUpdate) {
  GameObject& o = engine.createObject("o");
  // Switched off first so that the recorder can be disabled before it wakes; on an active object
  // enable would already have run.
  o.setActive(false);
  Recorder& r = addRecorder(o, "d");
  r.setEnabled(false);
  o.setActive(true);
  engine.runFrame();
  EXPECT_EQ(journal(), (std::vector<std::string>{"d:awake"}));
  r.setEnabled(true);
  engine.runFrame();
  // Start was held back while the component was disabled and comes in the first frame after
  // enabling, just before its first update. Awake isn't repeated.
  EXPECT_EQ(journal(), (std::vector<std::string>{"d:awake", "d:enable", "d:start", "d:update"}));
}

TEST_F(Lifecycle, DeferredDestroyRunsAfterUpdatesAndHandlesReportItGone) {
  GameObject& a = engine.createObject("a");
  GameObject& b = engine.createObject("b");
  Recorder& ra = addRecorder(a, "a");
  addRecorder(b, "b");
  // A handle doesn't keep its object alive; it turns false once the object is gone, where a plain
  // reference would dangle.
  Ref<GameObject> handle = b.ref();
  engine.runFrame();
  journal().clear();
  ra.onUpdate = [&](Recorder&) {
    // Called from a's update, before b has had its turn. The request only marks b, so b still
    // updates in this frame and is taken down afterwards.
    engine.destroy(b);
    EXPECT_TRUE(handle);  // still alive until the end of the frame's updates
  };
  engine.runFrame();
  EXPECT_FALSE(handle);
  EXPECT_EQ(journal(), (std::vector<std::string>{"a:update", "b:update", "b:disable", "b:destroy"}));
  EXPECT_EQ(engine.find("b"), nullptr);
}

// The victim comes later in the same update pass and has a child, so the pass must cope with
// several entries vanishing while it runs.
TEST_F(Lifecycle, ImmediateDestroyDuringIterationSkipsTheVictim) {
  GameObject& a = engine.createObject("a");
  GameObject& b = engine.createObject("b");
  GameObject& bChild = engine.createObject("bChild", &b);
  Recorder& ra = addRecorder(a, "a");
  addRecorder(b, "b");
  addRecorder(bChild, "bc");
  engine.runFrame();
  journal().clear();
  ra.onUpdate = [&](Recorder& self) {
    engine.destroyImmediate(b);
    // Keeps the next frame from destroying b again through a reference that is no longer valid.
    self.onUpdate = nullptr;
  };
  engine.runFrame();
  EXPECT_EQ(countOf("b:update"), 0);
  EXPECT_EQ(countOf("bc:update"), 0);
  EXPECT_EQ(countOf("b:destroy"), 1);
  // Destroying an object takes its children with it, each receiving destroy once.
  EXPECT_EQ(countOf("bc:destroy"), 1);
  engine.runFrame();
  // One update from the frame with the destruction and one from the next: a goes on updating
  // normally.
  EXPECT_EQ(countOf("a:update"), 2);
}

// An object made in the middle of a frame doesn't join the updates of that frame; its start and
// first update both come in the next.
TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
  GameObject& a = engine.createObject("a");
  Recorder& ra = addRecorder(a, "a");
  engine.runFrame();
  journal().clear();
  ra.onUpdate = [&](Recorder& self) {
    GameObject& n = engine.createObject("new");
    Recorder& rn = n.addComponent<Recorder>();
    rn.tag = "n";
    self.onUpdate = nullptr;
  };
  engine.runFrame();
  EXPECT_EQ(countOf("n:update"), 0);
  engine.runFrame();
  EXPECT_EQ(countOf("n:start"), 1);
  EXPECT_EQ(countOf("n:update"), 1);
}

TEST_F(Lifecycle, DestroyedEngineObjectIsGoneForFindAndHandles) {
  GameObject& o = engine.createObject("thing");
  Recorder& r = addRecorder(o, "t");
  Ref<Recorder> handle = r.refAs<Recorder>();
  EXPECT_EQ(engine.find("thing"), &o);
  // No frame runs after this call, so the handle and the lookup must both report the loss straight
  // away.
  engine.destroyImmediate(o);
  EXPECT_FALSE(handle);
  EXPECT_EQ(engine.find("thing"), nullptr);
}

// A plain name matches at any depth, a path such as "bg/btnYes" may begin anywhere, and a leading
// slash ties the path to a root.
TEST_F(Lifecycle, FindByNameAndPathSkipsInactiveObjects) {
  GameObject& panel = engine.createObject("panel");
  GameObject& bg = engine.createObject("bg", &panel);
  GameObject& yes = engine.createObject("btnYes", &bg);
  GameObject& other = engine.createObject("other");
  GameObject& otherYes = engine.createObject("btnYes", &other);
  // Two objects share this name, and the one created first is returned.
  EXPECT_EQ(engine.find("btnYes"), &yes);
  EXPECT_EQ(engine.find("bg/btnYes"), &yes);
  EXPECT_EQ(engine.find("/panel/bg/btnYes"), &yes);
  EXPECT_EQ(engine.find("/bg/btnYes"), nullptr);  // bg is not a root
  panel.setActive(false);
  // Hiding the panel hides everything beneath it from lookups, so the same name now leads to the
  // second object.
  EXPECT_EQ(engine.find("btnYes"), &otherYes);
  EXPECT_EQ(engine.find("bg/btnYes"), nullptr);
  EXPECT_EQ(engine.findObjectOfType<Recorder>(), nullptr);
}

TEST_F(Lifecycle, ReparentingKeepsWorldPositionUnlessAsked) {
  GameObject& a = engine.createObject("a");
  a.setLocalPosition({100, 50, 0});
  a.setLocalScale({2, 2, 1});
  GameObject& b = engine.createObject("b");
  b.setLocalPosition({10, 10, 0});
  b.setParent(&a);
  // The world position is kept by changing the local one: (10 - 100) / 2 = -45, and a scale of 1
  // under a parent scaled by 2 becomes 0.5.
  EXPECT_FLOAT_EQ(b.position().x, 10);
  EXPECT_FLOAT_EQ(b.localPosition().x, -45);
  EXPECT_FLOAT_EQ(b.localScale().x, 0.5f);
  // With false the local values are kept instead, so without a parent the local -45 becomes the
  // world position.
  b.setParent(nullptr, false);
  EXPECT_FLOAT_EQ(b.position().x, -45);
}

// The parent's scale is applied before its rotation: (10, 0) doubles to (20, 0), and a quarter
// turn anticlockwise makes it (0, 20).
TEST_F(Lifecycle, RotationAndScaleCombineDownTheTree) {
  GameObject& a = engine.createObject("a");
  a.setLocalRotation(90);
  a.setLocalScale({2, 2, 1});
  GameObject& b = engine.createObject("b", &a);
  b.setLocalPosition({10, 0, 0});
  EXPECT_NEAR(b.position().x, 0, 1e-4);
  EXPECT_NEAR(b.position().y, 20, 1e-4);
  // The same steps in reverse: (0, -40) turned back is (-40, 0), and halved gives a local x of
  // -20.
  b.setPosition({0, -40, 0});
  EXPECT_NEAR(b.localPosition().x, -20, 1e-4);
  EXPECT_NEAR(b.localPosition().y, 0, 1e-4);
}

TEST_F(Lifecycle, InstantiateCopiesComponentsFieldsAndChildren) {
  GameObject& original = engine.createObject("proto");
  original.setLocalScale({3, 3, 1});
  Recorder& r = addRecorder(original, "p");
  r.counter = 7;
  r.numbers = {1, 2, 3};
  GameObject& kid = engine.createObject("kid", &original);
  // Switched off before it gets a recorder, so neither the original kid nor its copy ever wakes
  // here.
  kid.setActive(false);
  addRecorder(kid, "k");
  GameObject& holder = engine.createObject("holder");
  // Drops the lines written while the original was built, leaving only what the copy causes.
  journal().clear();

  GameObject* copy = engine.instantiate(original, &holder);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "proto");
  EXPECT_EQ(copy->parent(), &holder);
  EXPECT_FLOAT_EQ(copy->localScale().x, 3);
  Recorder* rc = copy->getComponent<Recorder>();
  ASSERT_NE(rc, nullptr);
  // The copy must have a component of its own, not share the original's.
  EXPECT_NE(rc, &r);
  EXPECT_EQ(rc->counter, 7);
  EXPECT_EQ(rc->numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(copy->childCount(), 1u);
  EXPECT_FALSE(copy->child(0)->activeSelf());
  // The copy wakes at once (its parent is active); the inactive child does not.
  EXPECT_EQ(journal(), (std::vector<std::string>{"p:awake", "p:enable"}));
}

}  // namespace
