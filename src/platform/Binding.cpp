/*
 * Turns the scene data's "Type.operation" entries into calls on live objects. Reading checks the
 * type and operation names at once but defers the target path, since the object it names may not
 * be built yet. Firing looks up the component and its operation again each time, so a binding
 * holds no pointer to a behaviour.
 */
#include "platform/Binding.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Registry.h"

namespace platform {

void Binding::fire(const Json& eventValue) const {
  GameObject* object = target.get();
  if (!object) {
    log::warn("binding {}.{}: its target object is gone", type, operation);
    return;
  }
  Component* component = object->getComponent(type);
  if (!component) {
    log::warn("binding {}.{}: \"{}\" has no {}", type, operation, object->name(), type);
    return;
  }
  const TypeInfo::Operation* op = component->typeInfo()->findOperation(operation);
  if (!op) return;  // checked when the scene was loaded
  (*op)(*component, hasArgument ? argument : eventValue);
}

void Event::fire(const Json& value) const {
  // Copies: a handler may change the bindings or listeners (a scene load).
  const auto bindings_ = bindings;
  const auto listeners = listeners_;
  for (const auto& b : bindings_) b.fire(value);
  for (const auto& l : listeners) l(value);
}

void FieldCodec<Binding>::read(Binding& out, const Json& v, LoadContext& ctx, Component& self) {
  const std::string call = v["call"].asText();
  // The first dot splits the call: "Panel.show" gives type "Panel" and operation "show".
  const size_t dot = call.find('.');
  if (!v.isObject() || dot == std::string::npos) {
    return ctx.error("a binding needs \"call\": \"Type.operation\", got " + v.dump());
  }
  out.type = call.substr(0, dot);
  out.operation = call.substr(dot + 1);
  out.hasArgument = v.has("arg");
  out.argument = v["arg"];
  const TypeInfo* type = Registry::instance().find(out.type);
  if (!type) return ctx.error("binding to unknown type \"" + out.type + "\"");
  if (!type->findOperation(out.operation)) {
    return ctx.error("binding to unknown operation \"" + call + "\"");
  }
  const std::string path = v.has("target") ? v["target"].asText() : std::string(".");
  GameObject* from = ctx.object();
  // The deferred step writes through a reference to out, so it gives up if the component being
  // read is gone by then.
  auto alive = self.refAs<Component>();
  ctx.later([&out, path, from, &ctx, alive, call] {
    if (!alive) return;
    GameObject* target = ctx.resolve(path, *from);
    if (!target) return ctx.error("binding " + call + ": no object at path \"" + path + "\"");
    out.target = target->ref();
  });
}

}  // namespace platform
