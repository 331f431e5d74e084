#pragma once
// Base of behaviours that must exist once per scene (the localisation table,
// for example). The first instance that wakes claims the class-level slot;
// a later one, woken while the first is alive, removes its own object.
// Nothing keeps the object across scene loads: each scene that needs the
// behaviour carries its own.
//
//   class Localization : public Singleton<Localization> {
//     void awake() override {
//       if (!claimInstance()) return;  // a duplicate: its object is going away
//       ...
//     }
//   };
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

template <typename T>
class Singleton : public platform::Behaviour {
 public:
  // The live instance of T: the one that claimed the slot or, when that one is
  // gone, the first active T in the loaded scenes. Null (with a warning in the
  // log) when the scenes hold none; callers test it.
  static T* Instance() {
    if (!instance.get() && platform::Engine::exists()) {
      if (T* found = platform::Engine::current().findObjectOfType<T>()) instance = found->template refAs<T>();
    }
    T* live = instance.get();
    if (!live) platform::log::warn("An instance of {} is needed in the scene, but there is none.", typeName());
    return live;
  }

  // True while the slot refers to a live object; never searches or logs.
  static bool IsInstance() { return instance.get() != nullptr; }

  // Runs when the object is first active, before any start hook. Derived
  // types that replace it call claimInstance() first.
  void awake() override { claimInstance(); }

 protected:
  // Takes the slot for this object, or, when another live instance holds it,
  // destroys this object (at the end of the frame) and returns false.
  bool claimInstance() {
    T* live = instance.get();
    if (live && live != static_cast<T*>(this)) {
      if (platform::Engine::exists()) platform::Engine::current().destroy(gameObject());
      return false;
    }
    instance = this->template refAs<T>();
    return true;
  }

 private:
  // The registered component name of T, else its C++ name.
  static std::string typeName() {
    if (const platform::TypeInfo* info = platform::Registry::instance().find(typeid(T))) return info->name;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(typeid(T).name());
  }

  inline static platform::Ref<T> instance;
};
