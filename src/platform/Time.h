#pragma once
// Frame time as behaviours see it. Game time follows the time scale; real
// time does not. The clock is either the wall clock or a fixed step, so tests
// and headless runs see the same times on every machine.
#include <chrono>
#include <cstdint>

namespace platform {

struct Time {
  float deltaTime = 0;          // game seconds since the last frame (scaled)
  float unscaledDeltaTime = 0;  // real seconds since the last frame
  double time = 0;              // game seconds since start
  double realTime = 0;          // real seconds since start
  float timeScale = 1;
  static constexpr float fixedDeltaTime = 1.0f / 50.0f;  // physics step
  uint64_t frameCount = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Real seconds that passed since the previous call.
  virtual double tick() = 0;
};

class FixedStepClock final : public Clock {
 public:
  explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
  double tick() override { return step_; }

 private:
  double step_;
};

class WallClock final : public Clock {
 public:
  // Real time, but a stall longer than a quarter of a second counts as a
  // quarter of a second.
  double tick() override;
  // The loop is about to wait on purpose for up to `seconds`: the next tick
  // may span that wait in full, so timers due after it are on time.
  void allowGap(double seconds) { allowedGap_ = seconds; }

 private:
  std::chrono::steady_clock::time_point last_{};
  bool started_ = false;
  double allowedGap_ = 0;
};

}  // namespace platform
