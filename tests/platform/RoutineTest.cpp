/*
 * Tests how routines and delayed calls move with the engine's frames, and what the engine reports
 * about being idle. Waiter's routines write a note before or after each wait, and a test starts
 * one, runs a counted number of frames and compares the journal. Frames last 1/60 s, so 30 of them
 * make half a second; the counts stop one frame short of a due time and then go past it, because
 * rounding may shift the exact frame. The idle tests use fresh engines and ask for settled() and
 * secondsUntilDue() between frames.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using namespace platform;
using testing_support::countOf;
using testing_support::journal;
using testing_support::Recorder;

namespace {

class Waiter : public Recorder {
 public:
  Routine seconds(float s) {
    note("begin");
    co_await WaitForSeconds{s};
    note("after-seconds");
  }
  Routine realSeconds(float s) {
    co_await WaitForSecondsRealtime{s};
    note("after-real");
  }
  Routine quietly(float s) {
    co_await WaitForSecondsQuietly{s};
    note("after-quiet");
  }
  Routine child() {
    note("child-begin");
    co_await NextFrame{};
    note("child-end");
  }
  Routine parent() {
    note("parent-begin");
    co_await child();
    note("parent-end");
  }
  // Waits before it notes, so starting it gives no tick and each later frame gives one.
  Routine forever() {
    for (;;) {
      co_await NextFrame{};
      note("tick");
    }
  }
};
// Inheriting Recorder's table is what lets "ping" and "waitEndOfFrame" be found by name on a
// Waiter.
const Registration<Waiter> waiterRegistration("Waiter", [](auto& t) { t.template inherits<Recorder>(); });

class Routines : public ::testing::Test {
 protected:
  void SetUp() override {
    journal().clear();
    object = &engine.createObject("w");
    waiter = &object->addComponent<Waiter>();
    waiter->tag = "w";
    // Gets awake, enable and start out of the way, and the clear after it drops their notes, so a
    // test sees just what it causes.
    engine.runFrame();
    journal().clear();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame();
  }
  Engine engine;  // 1/60 s frames
  GameObject* object = nullptr;
  Waiter* waiter = nullptr;
};

TEST_F(Routines, StartRunsToTheFirstWaitAtOnce) {
  waiter->startRoutine(waiter->seconds(1));
  EXPECT_EQ(countOf("w:begin"), 1);
}

// A quiet wait is resumed by the frames that run, on the first one past its
// time in game time, as a wait for seconds is.
TEST_F(Routines, AQuietWaitResumesOnTheFirstFramePastItsTime) {
  engine.setTimeScale(0.5f);
  // At half speed a frame is 1/120 s of game time: 29 frames reach 0.242 s, 31 reach 0.258 s.
  waiter->startRoutine(waiter->quietly(0.25f));  // half a real second at half speed
  frames(29);
  EXPECT_EQ(countOf("w:after-quiet"), 0);
  frames(2);
  EXPECT_EQ(countOf("w:after-quiet"), 1);
}

TEST_F(Routines, SecondsFollowGameTimeAndRealSecondsIgnoreTheScale) {
  engine.setTimeScale(0.5f);
  waiter->startRoutine(waiter->seconds(0.5f));      // 1 real second at half speed
  waiter->startRoutine(waiter->realSeconds(0.5f));  // half a real second
  frames(29);
  EXPECT_EQ(countOf("w:after-real"), 0);
  frames(2);
  EXPECT_EQ(countOf("w:after-real"), 1);
  EXPECT_EQ(countOf("w:after-seconds"), 0);
  // Now 57 frames have run, 0.475 s of game time; the 5 that follow make 62, or 0.517 s, past the
  // 0.5 s asked for.
  frames(26);
  EXPECT_EQ(countOf("w:after-seconds"), 0);
  frames(5);
  EXPECT_EQ(countOf("w:after-seconds"), 1);
}

TEST_F(Routines, AwaitedChildRunsToItsEndBeforeTheParentGoesOn) {
  waiter->startRoutine(waiter->parent());
  // No frame has run yet: the start carries the parent into the child and on to the child's first
  // wait.
  EXPECT_EQ(journal(), (std::vector<std::string>{"w:parent-begin", "w:child-begin"}));
  // Both ends fall in the same frame, so a finished child resumes its parent without costing a
  // frame, and routines go on after update.
  frames(1);
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"w:parent-begin", "w:child-begin", "w:update", "w:child-end", "w:parent-end"}));
}

TEST_F(Routines, EndWhenTheirObjectIsDestroyedOrDeactivated) {
  waiter->startRoutine(waiter->forever());
  frames(3);
  EXPECT_EQ(countOf("w:tick"), 3);
  object->setActive(false);
  frames(3);
  object->setActive(true);
  frames(3);
  EXPECT_EQ(countOf("w:tick"), 3);  // deactivation ended it for good
  waiter->startRoutine(waiter->forever());
  frames(1);
  EXPECT_EQ(countOf("w:tick"), 4);
  engine.destroy(*object);  // takes effect after the routines of the next frame
  // The first of these frames still ticks, from 4 to 5, and then the object goes; the other two
  // add nothing.
  frames(3);
  EXPECT_EQ(countOf("w:tick"), 5);
  EXPECT_EQ(engine.scheduler().running(), 0u);
}

TEST_F(Routines, StopAllEndsEveryRoutineOfTheBehaviour) {
  waiter->startRoutine(waiter->forever());
  waiter->startRoutine(waiter->seconds(0.1f));
  waiter->stopAllRoutines();
  // Ten frames are 0.167 s, enough for both the ticks and the 0.1 s wait to have shown had they
  // survived.
  frames(10);
  EXPECT_EQ(countOf("w:tick"), 0);
  EXPECT_EQ(countOf("w:after-seconds"), 0);
}

TEST_F(Routines, RoutineByNameUsesTheRegisteredTable) {
  EXPECT_TRUE(waiter->startRoutine("waitEndOfFrame"));  // inherited from Recorder
  frames(1);
  EXPECT_EQ(countOf("w:routine-end-of-frame"), 1);
  // The mark limits the search to lines logged from here on, so an earlier test's message cannot
  // satisfy it.
  const size_t mark = log::recordedCount();
  EXPECT_FALSE(waiter->startRoutine("noSuchRoutine"));
  EXPECT_TRUE(log::recordedContains("\"noSuchRoutine\" is not a routine of Waiter", mark));
}

TEST_F(Routines, DelayedCallsByNameRunOnGameTime) {
  waiter->invoke("ping", 0.5f);
  EXPECT_TRUE(waiter->isInvoking("ping"));
  // 0.5 s is 30 frames: one short of it here, one past it after the next two.
  frames(29);
  EXPECT_EQ(countOf("w:ping"), 0);
  frames(2);
  EXPECT_EQ(countOf("w:ping"), 1);
  EXPECT_FALSE(waiter->isInvoking("ping"));

  waiter->invokeRepeating("ping", 0, 0.25f);
  // 55 frames are 0.917 s, so the call due at 1 s has not come. With the single ping from before,
  // the total is 5.
  frames(55);  // calls at 0, 0.25, 0.5 and 0.75 s
  EXPECT_EQ(countOf("w:ping"), 1 + 4);
  waiter->cancelInvoke("ping");
  // A further second would have brought about four more calls had the repeat not been cancelled.
  frames(60);
  EXPECT_EQ(countOf("w:ping"), 5);

  const size_t mark = log::recordedCount();
  waiter->invoke("nope", 0);
  EXPECT_TRUE(log::recordedContains("delayed call \"nope\" is not an operation of Waiter", mark));
}

TEST_F(Routines, DelayedCallOfADestroyedBehaviourIsDropped) {
  waiter->invoke("ping", 0.1f);
  // The call is due after about 6 frames, by which time its object is gone.
  engine.destroy(*object);
  frames(20);
  EXPECT_EQ(countOf("w:ping"), 0);
}

}  // namespace

// What the window loop asks before it sleeps: whether anything still moves
// by itself, and how long until the next timed routine or delayed call.
TEST(EngineIdle, SettledUnlessSomethingRunsEveryFrameAndTimersSayWhenTheyAreDue) {
  const double never = std::numeric_limits<double>::infinity();
  const struct {
    const char* what;
    std::function<void(Engine&, Waiter&)> start;
    bool settled;
    // Independent of settled: the endless routine is unsettled and due at once, while the tween is
    // unsettled with no due time. At half speed 1 s of game time takes 2 real seconds, less the
    // frame already run.
    double dueIn;  // after one more frame
  } cases[] = {
      {"nothing", [](Engine&, Waiter&) {}, true, never},
      {"a routine waiting 1 s", [](Engine&, Waiter& w) { w.startRoutine(w.seconds(1)); }, true, 1 - 1.0 / 60},
      {"the same at half speed",
       [](Engine& e, Waiter& w) {
         e.setTimeScale(0.5f);
         w.startRoutine(w.seconds(1));
       },
       true, 2 - 1.0 / 60},
      {"real seconds ignore the scale",
       [](Engine& e, Waiter& w) {
         e.setTimeScale(0.5f);
         w.startRoutine(w.realSeconds(1));
       },
       true, 1 - 1.0 / 60},
      {"stopped game time",
       [](Engine& e, Waiter& w) {
         e.setTimeScale(0);
         w.startRoutine(w.seconds(1));
       },
       true, never},
      {"a delayed call", [](Engine&, Waiter& w) { w.invoke("ping", 0.5f); }, true, 0.5 - 1.0 / 60},
      {"the nearest of two",
       [](Engine&, Waiter& w) {
         w.invoke("ping", 3);
         w.startRoutine(w.seconds(0.25f));
       },
       true, 0.25 - 1.0 / 60},
      {"a quiet wait never wakes the loop", [](Engine&, Waiter& w) { w.startRoutine(w.quietly(0.1f)); }, true, never},
      {"beside a routine waiting 1 s",
       [](Engine&, Waiter& w) {
         // The quiet wait would end first, at 0.1 s, but it does not count; the answer comes from
         // the 1 s wait.
         w.startRoutine(w.quietly(0.1f));
         w.startRoutine(w.seconds(1));
       },
       true, 1 - 1.0 / 60},
      {"a routine that runs every frame", [](Engine&, Waiter& w) { w.startRoutine(w.forever()); }, false, 0},
      {"a tween", [](Engine& e, Waiter& w) { e.tweens().value(&w.gameObject(), 0, 1, 1); }, false, never},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Engine fresh;
    Waiter& w = fresh.createObject("w").addComponent<Waiter>();
    // The new behaviour must start first, since one still waiting to start keeps the engine
    // unsettled.
    fresh.runFrame();
    EXPECT_TRUE(fresh.settled());
    c.start(fresh, w);
    fresh.runFrame();
    EXPECT_EQ(fresh.settled(), c.settled);
    // The difference of two infinities is not a number, so this case is compared for equality and
    // not by distance.
    if (c.dueIn == never)
      EXPECT_EQ(fresh.secondsUntilDue(), never);
    else
      EXPECT_NEAR(fresh.secondsUntilDue(), c.dueIn, 1e-4);
  }
}

TEST(EngineIdle, ABehaviourWaitingToStartOrAnObjectWaitingToBeDestroyedIsNotSettled) {
  Engine engine;
  GameObject& first = engine.createObject("first");
  first.addComponent<Waiter>();
  engine.runFrame();
  EXPECT_TRUE(engine.settled());
  engine.createObject("late").addComponent<Waiter>();  // starts in the next frame
  EXPECT_FALSE(engine.settled());
  engine.runFrame();
  EXPECT_TRUE(engine.settled());
  // The object lives until the next frame removes it, and that pending work is what makes the
  // engine unsettled.
  engine.destroy(first);
  EXPECT_FALSE(engine.settled());
  engine.runFrame();
  EXPECT_TRUE(engine.settled());
}
