#pragma once
// A set of named on/off states held as one value: the lifecycle state of an
// object or a component.
#include <cstdint>
#include <initializer_list>

namespace platform {

template <typename Flag>
class StateFlags {
 public:
  constexpr StateFlags() = default;
  constexpr StateFlags(std::initializer_list<Flag> on) {
    for (Flag f : on) bits_ |= bit(f);
  }

  constexpr bool has(Flag f) const { return (bits_ & bit(f)) != 0; }
  // Every one of `all` is on.
  constexpr bool hasAll(StateFlags all) const { return (bits_ & all.bits_) == all.bits_; }
  constexpr void set(Flag f, bool on = true) { bits_ = on ? uint16_t(bits_ | bit(f)) : uint16_t(bits_ & ~bit(f)); }
  constexpr void clear(Flag f) { set(f, false); }

 private:
  static constexpr uint16_t bit(Flag f) { return uint16_t(1u << unsigned(f)); }
  uint16_t bits_ = 0;
};

}  // namespace platform
