#pragma once
// Runs the waiting routines and the delayed calls of all behaviours.
#include "platform/Json.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Behaviour;

class Scheduler {
 public:
  ~Scheduler();

  // Runs the routine at once up to its first wait, then keeps it.
  void start(Behaviour& owner, Routine routine);
  void stopAll(const Behaviour& owner);
  size_t running() const { return routines_.size(); }

  void invoke(Behaviour& owner, std::string_view operation, double due, double interval);
  void cancelInvoke(const Behaviour& owner, std::string_view operation);
  bool isInvoking(const Behaviour& owner, std::string_view operation) const;

  // The clocks and frame number of the frame being run.
  void setNow(double gameTime, double realTime, uint64_t frame);
  // Resumes routines waiting for a later frame or for seconds.
  void resumeTimed();
  // Resumes routines waiting for the end of the current frame.
  void resumeEndOfFrame();
  void runDelayedCalls();

  // When the next routine or delayed call wants to run: on every frame (a
  // routine waiting for the next frame or for the end of one), or at a game
  // or real time (infinity for none). Routines waiting quietly are left
  // out: they wait for a frame that comes for another reason.
  struct NextDue {
    bool everyFrame = false;
    double gameTime = std::numeric_limits<double>::infinity();
    double realTime = std::numeric_limits<double>::infinity();
  };
  NextDue nextDue() const;

 private:
  struct Entry {
    Ref<Behaviour> owner;
    const Behaviour* ownerKey = nullptr;
    std::vector<Routine::Handle> stack;  // the routine and the children it awaits
    double wakeAt = 0;
    uint64_t armedFrame = 0;
    bool due = false;  // set when the entry is ready in the current pass
    bool cancelled = false;
  };
  struct Delayed {
    Ref<Behaviour> owner;
    const Behaviour* ownerKey = nullptr;
    std::string operation;
    double due = 0;
    double interval = -1;  // negative: once
    bool cancelled = false;
  };

  // Resumes the entry until it waits again; false once it has ended.
  bool step(Entry& entry);
  void arm(Entry& entry);
  static void destroyStack(Entry& entry);
  template <typename Pred>
  void resumeWhere(Pred ready);

  std::vector<Entry> routines_;
  std::vector<Entry> incoming_;  // started while a pass runs
  bool inPass_ = false;
  std::vector<Delayed> delayed_;
  double gameTime_ = 0, realTime_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace platform
