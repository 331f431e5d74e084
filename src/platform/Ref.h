#pragma once
// Weak handles to scene objects and components. A handle reports the target
// as gone as soon as the engine has destroyed it, even while the memory is
// still held until the end of the frame.
#include <memory>

namespace platform {

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& target) : target_(target) {}
  template <typename U>
  Ref(const Ref<U>& other) : target_(other.weak()) {}

  // The live target, or nullptr when none was set or it has been destroyed.
  T* get() const {
    T* p = target_.lock().get();
    return p && !p->destroyed() ? p : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { target_.reset(); }
  const std::weak_ptr<T>& weak() const { return target_; }

 private:
  std::weak_ptr<T> target_;
};

}  // namespace platform
