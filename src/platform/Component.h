#pragma once
// Components are attached to scene objects. Behaviours are components with
// hooks that the engine calls; plain components (renderers, rectangles,
// colliders, cameras) only hold data for the engine.
#include "platform/Ref.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class GameObject;
struct TypeInfo;
class Routine;
struct PointerEvent;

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

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool removed_ = false;
};

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Hooks, in the order the engine calls them over a behaviour's life:
  // awake once when its object is first active (before any start), onEnable
  // each time it becomes active and enabled, start once before its first
  // per-frame call, update every frame, fixedUpdate every physics step,
  // onDisable when it stops being active and enabled, onDestroy at the end.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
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

  bool started() const { return started_; }
  bool awoken() const { return awoken_; }

 private:
  friend class Engine;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // onEnable ran and onDisable has not
};

}  // namespace platform
