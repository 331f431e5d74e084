/*
 * Runs coroutines and delayed operations for their owning behaviours. A started routine becomes an
 * entry whose stack holds it and the children it awaits; step resumes the top frame until
 * something waits, and arm notes when that wait began and ends. Both resume methods share one pass
 * over routines_, during which new entries collect in incoming_ and stopped ones are only marked.
 * All times are measured against the values given to setNow, so it must be called before a frame's
 * passes.
 */
#include "platform/Scheduler.h"

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Registry.h"

#include <algorithm>

namespace platform {

// Logs the exception and swallows it, so it reaches neither the scheduler nor a parent routine.
// The coroutine then counts as done, and step resumes a waiting parent.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::error("a waiting routine ended with an error: {}", e.what());
  } catch (...) {
    log::error("a waiting routine ended with an unknown error");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

Scheduler::~Scheduler() {
  for (auto& e : routines_) destroyStack(e);
  for (auto& e : incoming_) destroyStack(e);
}

// Leaves the stack empty, so a second call does nothing; resumeWhere relies on this for entries it
// has already destroyed.
void Scheduler::destroyStack(Entry& entry) {
  // Children first: a parent's frame may still refer to its child.
  while (!entry.stack.empty()) {
    entry.stack.back().destroy();
    entry.stack.pop_back();
  }
}

void Scheduler::setNow(double gameTime, double realTime, uint64_t frame) {
  gameTime_ = gameTime;
  realTime_ = realTime;
  frame_ = frame;
}

void Scheduler::start(Behaviour& owner, Routine routine) {
  if (!routine.valid()) return;
  Entry entry;
  entry.owner = owner.refAs<Behaviour>();
  // Compared by address only, never dereferenced, so matching needs no live owner.
  entry.ownerKey = &owner;
  entry.stack.push_back(routine.release());
  // The entry is still local, so only a routine that reached a wait gets into a list. If the owner
  // is inactive, step returns false before the first resume.
  if (!step(entry)) return destroyStack(entry);
  (inPass_ ? incoming_ : routines_).push_back(std::move(entry));
}

void Scheduler::arm(Entry& entry) {
  auto& promise = entry.stack.back().promise();
  // Waits count from the current frame's clocks: two seconds requested at game time 10 give a
  // wakeAt of 12.
  entry.armedFrame = frame_;
  if (promise.wait == WaitKind::Seconds || promise.wait == WaitKind::QuietSeconds)
    entry.wakeAt = gameTime_ + promise.seconds;
  if (promise.wait == WaitKind::RealSeconds) entry.wakeAt = realTime_ + promise.seconds;
}

bool Scheduler::step(Entry& entry) {
  while (!entry.stack.empty()) {
    // Checked before each resume, because the frame that just ran may have destroyed or
    // deactivated the owner.
    Behaviour* owner = entry.owner.get();
    if (!owner || !owner->gameObject().activeInHierarchy()) return false;
    Routine::Handle top = entry.stack.back();
    top.promise().wait = WaitKind::None;
    top.resume();
    if (top.done()) {
      top.destroy();
      entry.stack.pop_back();
      continue;  // the parent goes on at once
    }
    auto& promise = top.promise();
    if (promise.wait == WaitKind::Child) {
      // The child's handle moves from the promise to the stack, where destroyStack finds it.
      Routine::Handle child = promise.child;
      promise.child = {};
      entry.stack.push_back(child);
      continue;  // a child runs at once up to its first wait
    }
    arm(entry);
    return true;
  }
  return false;
}

// Marks all ready entries before resuming any. While inPass_ is set, start must not grow
// routines_, because e refers into it across step. A resumed routine may cancel a later one, hence
// the second test of cancelled.
template <typename Pred>
void Scheduler::resumeWhere(Pred ready) {
  inPass_ = true;
  for (auto& e : routines_) e.due = !e.cancelled && !e.stack.empty() && ready(e);
  // Index loop: a routine may start others, which wait in incoming_.
  for (size_t i = 0; i < routines_.size(); ++i) {
    Entry& e = routines_[i];
    if (!e.due || e.cancelled) continue;
    e.due = false;
    if (!step(e)) {
      destroyStack(e);
      e.cancelled = true;
    }
  }
  inPass_ = false;
  // Routines whose owner is gone end without being resumed again.
  for (auto& e : routines_) {
    if (!e.cancelled) {
      Behaviour* owner = e.owner.get();
      if (!owner || !owner->gameObject().activeInHierarchy()) e.cancelled = true;
    }
    if (e.cancelled) destroyStack(e);
  }
  std::erase_if(routines_, [](const Entry& e) { return e.cancelled; });
  // Newcomers join after the loop: start already ran them to their first wait, and this pass must
  // not resume them.
  for (auto& e : incoming_) routines_.push_back(std::move(e));
  incoming_.clear();
}

void Scheduler::resumeTimed() {
  resumeWhere([this](const Entry& e) {
    const auto wait = e.stack.back().promise().wait;
    // A wait armed in frame 7, even one of zero seconds, ends in frame 8 at the earliest.
    if (e.armedFrame >= frame_) return false;  // never in the frame it began waiting
    if (wait == WaitKind::NextFrame) return true;
    if (wait == WaitKind::Seconds || wait == WaitKind::QuietSeconds) return gameTime_ >= e.wakeAt;
    if (wait == WaitKind::RealSeconds) return realTime_ >= e.wakeAt;
    return false;
  });
}

void Scheduler::resumeEndOfFrame() {
  // There is no armedFrame test here, so a wait begun earlier in this frame can end in it.
  resumeWhere([](const Entry& e) { return e.stack.back().promise().wait == WaitKind::EndOfFrame; });
}

void Scheduler::stopAll(const Behaviour& owner) {
  for (auto* list : {&routines_, &incoming_})
    for (auto& e : *list)
      if (e.ownerKey == &owner && !e.cancelled) {
        e.cancelled = true;
        // A routine cannot destroy its own running frame; the pass does it.
        if (!inPass_) destroyStack(e);
      }
  if (!inPass_) {
    std::erase_if(routines_, [](const Entry& e) { return e.cancelled; });
  }
}

void Scheduler::invoke(Behaviour& owner, std::string_view operation, double delay, double interval) {
  Delayed d;
  d.owner = owner.refAs<Behaviour>();
  d.ownerKey = &owner;
  d.operation = std::string(operation);
  d.due = gameTime_ + std::max(0.0, delay);
  d.interval = interval;
  delayed_.push_back(std::move(d));
}

void Scheduler::cancelInvoke(const Behaviour& owner, std::string_view operation) {
  // Only marks, since an operation may cancel while runDelayedCalls walks the list; that method
  // erases the entries when it ends.
  for (auto& d : delayed_)
    if (d.ownerKey == &owner && (operation.empty() || d.operation == operation)) d.cancelled = true;
}

bool Scheduler::isInvoking(const Behaviour& owner, std::string_view operation) const {
  return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
    return !d.cancelled && d.ownerKey == &owner && (operation.empty() || d.operation == operation);
  });
}

Scheduler::NextDue Scheduler::nextDue() const {
  NextDue next;
  for (const auto* list : {&routines_, &incoming_})
    for (const Entry& e : *list) {
      if (e.cancelled || e.stack.empty()) continue;
      // Only the innermost routine counts, as its parents wait for it. A routine due at 12 and a
      // delayed call due at 11.5 give 11.5.
      switch (e.stack.back().promise().wait) {
        case WaitKind::NextFrame:
        case WaitKind::EndOfFrame: next.everyFrame = true; break;
        case WaitKind::Seconds: next.gameTime = std::min(next.gameTime, e.wakeAt); break;
        // Resumed by a frame that runs anyway; never the reason for one.
        case WaitKind::QuietSeconds: break;
        case WaitKind::RealSeconds: next.realTime = std::min(next.realTime, e.wakeAt); break;
        default: break;
      }
    }
  for (const Delayed& d : delayed_)
    if (!d.cancelled) next.gameTime = std::min(next.gameTime, d.due);
  return next;
}

void Scheduler::runDelayedCalls() {
  // Calls made now may add more; those wait for a later frame.
  const size_t count = delayed_.size();
  for (size_t i = 0; i < count; ++i) {
    if (delayed_[i].cancelled || delayed_[i].due > gameTime_) continue;
    Behaviour* owner = delayed_[i].owner.get();
    if (!owner) {
      delayed_[i].cancelled = true;
      continue;
    }
    const std::string operation = delayed_[i].operation;
    // Settled before the operation runs, so it can cancel its own repeat. The next time counts
    // from the last due time: due at 1.0 with interval 0.5 and run at 1.2, it is due again at 1.5.
    if (delayed_[i].interval >= 0) {
      delayed_[i].due += std::max(delayed_[i].interval, 1e-6);
    } else {
      delayed_[i].cancelled = true;
    }
    // Unity-like behaviour: a delayed call on an inactive object still runs.
    const TypeInfo* type = owner->typeInfo();
    const TypeInfo::Operation* op = type ? type->findOperation(operation) : nullptr;
    if (!op) {
      log::error("delayed call \"{}\" is not an operation of {} on \"{}\"", operation, owner->typeName(),
                 owner->gameObject().name());
      continue;
    }
    (*op)(*owner, Json());
  }
  std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled; });
}

}  // namespace platform
