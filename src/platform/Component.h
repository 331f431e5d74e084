#pragma once
// Components are attached to scene objects. Behaviours are components with
// hooks that the engine calls; plain components (renderers, rectangles,
// colliders, cameras) only hold data for the engine.
#include "platform/Ref.h"
#include "platform/StateFlags.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class GameObject;
struct TypeInfo;
class Routine;
struct PointerEvent;

// The lifecycle state of a component, one flag set per component. The
// behaviour flags are unused on plain components.
enum class ComponentState : uint8_t {
  Behaviour,      // the component is a Behaviour (set by its constructors)
  Removed,        // destroyed on its own; its object lives on
  Enabled,        // Behaviour::enabled()
  Awoken,         // awake has run
  Started,        // start has run
  Live,           // onEnable has run and onDisable has not: active, enabled, in the engine's lists
  NoUpdate,       // the type has no update of its own (found at its first call)
  NoFixedUpdate,  // the type has no fixedUpdate of its own
};

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  // A copy (used when instancing) belongs to no object until attached.
  Component(const Component&) : std::enable_shared_from_this<Component>() {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  // True once the component or its object has been destroyed.
  bool destroyed() const;
  // The registered type, or nullptr for a type that was never registered.
  const TypeInfo* typeInfo() const { return type_; }
  std::string_view typeName() const;

  template <typename T>
  Ref<T> refAs() {
    return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
  }

  // True for behaviours, without a type check.
  bool isBehaviour() const { return state_.has(ComponentState::Behaviour); }

 private:
  friend class GameObject;
  friend class Engine;
  friend class Behaviour;
  StateFlags<ComponentState> state_;
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
};

class Behaviour : public Component {
 public:
  Behaviour() { state_ = {ComponentState::Behaviour, ComponentState::Enabled}; }
  Behaviour(const Behaviour& other) : Behaviour() { state_.set(ComponentState::Enabled, other.enabled()); }

  bool enabled() const { return state_.has(ComponentState::Enabled); }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Hooks, in the order the engine calls them over a behaviour's life:
  // awake once when its object is first active (before any start), onEnable
  // each time it becomes active and enabled, start once before its first
  // per-frame call, update every frame, fixedUpdate every physics step
  // (both below), onDisable when it stops being active and enabled,
  // onDestroy at the end.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // Pointer events over the object's collision shape or widget rectangle.
  virtual void onPointerEnter(const PointerEvent&) {}
  virtual void onPointerExit(const PointerEvent&) {}
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerDrag(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}

  // Waiting routines owned by this behaviour; they end with its object.
  // Starting runs the routine at once up to its first wait.
  void startRoutine(Routine routine);
  // Starts a routine registered under this name for the behaviour's type.
  bool startRoutine(std::string_view name);
  void stopAllRoutines();

  // Delayed calls of a registered operation by name, on game time.
  void invoke(std::string_view operation, float seconds);
  void invokeRepeating(std::string_view operation, float seconds, float interval);
  void cancelInvoke(std::string_view operation = {});
  bool isInvoking(std::string_view operation = {}) const;

  bool started() const { return state_.has(ComponentState::Started); }
  bool awoken() const { return state_.has(ComponentState::Awoken); }

 private:
  friend class Engine;
  // The per-frame and per-physics-step hooks; an override may be public.
  // The engine calls them only for behaviours in its update and fixed-update
  // lists. These defaults do nothing but tell the engine so, which drops the
  // behaviour from that list for good; they are private so that no override
  // can call them.
  virtual void update() { state_.set(ComponentState::NoUpdate); }
  virtual void fixedUpdate() { state_.set(ComponentState::NoFixedUpdate); }

  static constexpr uint32_t kNoSlot = UINT32_MAX;
  // Place in each of the engine's hook lists (start, update, fixed update).
  uint32_t slots_[3] = {kNoSlot, kNoSlot, kNoSlot};
  // Rank in tree order among all behaviours, set by the engine when it sorts its lists.
  uint32_t treeRank_ = 0;
};

}  // namespace platform
