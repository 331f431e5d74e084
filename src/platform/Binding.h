#pragma once
// A control binding written in scene data: on an event, call a registered
// operation of a behaviour on a target object.
//
//   "onClick": [ { "target": "/all_game", "call": "MainScript.OnRetryClick" },
//                { "target": "..", "call": "Panel.show", "arg": 2 } ]
//
// Without "arg" the event's own value (a toggle's state) is passed.
#include "platform/FieldCodec.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct Binding {
  Ref<GameObject> target;
  std::string type;
  std::string operation;
  Json argument;
  bool hasArgument = false;

  // Calls the operation; a missing target or behaviour is logged and skipped.
  void fire(const Json& eventValue = Json()) const;
};

// Bindings plus listeners added by code.
class Event {
 public:
  std::vector<Binding> bindings;
  void addListener(std::function<void(const Json&)> listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }
  void fire(const Json& value = Json()) const;

 private:
  std::vector<std::function<void(const Json&)>> listeners_;
};

template <>
struct FieldCodec<Binding> {
  static void read(Binding& out, const Json& v, LoadContext& ctx, Component& self);
};

template <>
struct FieldCodec<Event> {
  static void read(Event& out, const Json& v, LoadContext& ctx, Component& self) {
    FieldCodec<std::vector<Binding>>::read(out.bindings, v, ctx, self);
  }
};

}  // namespace platform
