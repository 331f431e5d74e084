/*
 * Runs whole engine frames and compares the order in which callbacks write to one shared journal
 * with the order expected. Hooks for input, physics and drawing write to the same journal as the
 * recorders, so a single vector comparison covers them all. The journal outlives each engine, so a
 * test clears it before the part it measures. Work is queued between frames and takes effect only
 * inside runFrame.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::journal;
using testing_support::Recorder;

namespace {

class Stepper : public Recorder {
 public:
  // Suspends once, so its note is written when the engine resumes it and not at the startRoutine
  // call.
  Routine perFrame() {
    co_await NextFrame{};
    note("routine-next-frame");
  }
};
const Registration<Stepper> stepperRegistration("Stepper", [](auto& t) { t.template inherits<Recorder>(); });

TEST(FrameOrder, OneFrameRunsItsStepsInTheDocumentedOrder) {
  Engine engine;
  journal().clear();
  GameObject& o = engine.createObject("o");
  Stepper& s = o.addComponent<Stepper>();
  s.tag = "s";
  GameObject& doomed = engine.createObject("doomed");
  Recorder& d = doomed.addComponent<Recorder>();
  d.tag = "d";
  // Empty batches are left out, which is why the second measured frame, with nothing queued,
  // expects no "input".
  engine.hooks().deliverInput = [](std::vector<InputEvent>& events) {
    if (!events.empty()) journal().push_back("input");
  };
  engine.hooks().physicsStep = [](float) { journal().push_back("physics"); };
  engine.hooks().draw = [] { journal().push_back("draw"); };
  engine.runFrame();  // start both
  engine.setTimeScale(1);

  // The end-of-frame routine is started first but expected last: the place in the frame decides,
  // not the order of starting.
  s.startRoutine(s.waitEndOfFrame());
  s.startRoutine(s.perFrame());
  s.invoke("ping", 0);
  // At 0.01 s the tween is shorter than one 1/60 s frame, so it updates once and is absent from
  // the next frame.
  engine.tweens().value(&o, 0, 1, 0.01f).onUpdate([](float) { journal().push_back("tween"); });
  // Destruction is deferred, so d still gets its update before its disable and destroy.
  engine.destroy(doomed);
  engine.queueInput(InputEvent{});
  journal().clear();
  // Three frames of 1/60 s give one fixed step of 1/50 s in the second.
  engine.runFrame();
  std::vector<std::string> got = journal();
  std::erase(got, "physics");
  EXPECT_EQ(got, (std::vector<std::string>{"input", "s:update", "d:update", "s:routine-next-frame", "s:ping", "tween",
                                           "d:disable", "d:destroy", "draw", "s:routine-end-of-frame"}));
  // A routine that waits for the next frame during this one resumes in the next.
  journal().clear();
  s.startRoutine(s.perFrame());
  engine.runFrame();
  got = journal();
  std::erase(got, "physics");
  EXPECT_EQ(got, (std::vector<std::string>{"s:update", "s:routine-next-frame", "draw"}));
}

TEST(FrameOrder, StartsComeBeforeFixedStepsAndInput) {
  // A 0.05 s frame holds two whole steps of 0.02 s with 0.01 s left over, hence exactly two
  // "r:fixed" entries.
  Engine engine(std::make_unique<FixedStepClock>(0.05));  // more than one physics step
  journal().clear();
  engine.hooks().deliverInput = [](std::vector<InputEvent>& events) {
    if (!events.empty()) journal().push_back("input");
  };
  GameObject& o = engine.createObject("o");
  Recorder& r = o.addComponent<Recorder>();
  r.tag = "r";
  r.recordFixed = true;
  journal().clear();
  engine.queueInput(InputEvent{});
  engine.runFrame();
  EXPECT_EQ(journal(), (std::vector<std::string>{"r:start", "r:fixed", "r:fixed", "input", "r:update"}));
}

TEST(FrameOrder, FixedStepsFollowGameTimeAtFiftyHertz) {
  Engine engine;  // 1/60 s frames
  journal().clear();
  GameObject& o = engine.createObject("o");
  Recorder& r = o.addComponent<Recorder>();
  r.tag = "r";
  r.recordFixed = true;
  // Sixty frames of 1/60 s make one second, or 50 steps of 1/50 s.
  for (int i = 0; i < 60; ++i) engine.runFrame();
  EXPECT_EQ(testing_support::countOf("r:fixed"), 50);
  // With the scale at zero, game time stays at 1 s and fixed steps stop, while real time runs on
  // to 2 s.
  engine.setTimeScale(0);
  for (int i = 0; i < 60; ++i) engine.runFrame();
  EXPECT_EQ(testing_support::countOf("r:fixed"), 50);
  EXPECT_NEAR(engine.time().time, 1.0, 1e-6);
  EXPECT_NEAR(engine.time().realTime, 2.0, 1e-6);
}

}  // namespace
