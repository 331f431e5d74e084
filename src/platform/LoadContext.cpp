/*
 * Supports loading: counts and logs errors with the object and field at hand, runs steps put off
 * until later, and turns object paths into objects.
 */
#include "platform/LoadContext.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform {

void LoadContext::error(const std::string& message) const {
  ++errors_;
  const std::string object = object_ ? object_->name() : std::string("(none)");
  if (field_.empty()) {
    log::error("{}: object \"{}\": {}", origin_, object, message);
  } else {
    log::error("{}: object \"{}\", field \"{}\": {}", origin_, object, field_, message);
  }
}

void LoadContext::runDeferred() {
  // Steps may add further steps; run until none are left.
  for (size_t i = 0; i < deferred_.size(); ++i) {
    // Moved out first, since a step that adds another may reallocate deferred_ and destroy the
    // function being run.
    auto step = std::move(deferred_[i]);
    step();
  }
  deferred_.clear();
}

GameObject* LoadContext::resolve(std::string_view path, GameObject& from) const {
  if (path.empty()) return nullptr;
  if (path.front() != '/') return from.findChild(path);
  path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  // For "/Canvas/Panel/Title", first is "Canvas" and rest is "Panel/Title". The first root of that
  // name settles the answer: whatever findChild returns there is final, and loaded scenes are not
  // searched.
  for (GameObject* root : roots_)
    if (root->name() == first) return rest.empty() ? root : root->findChild(rest);
  // An object of a scene that is already loaded (found by name, active or not).
  GameObject* found = nullptr;
  if (Engine::exists()) {
    Engine::current().forEachObject(
        [&](GameObject& o) {
          if (found) return false;
          if (!o.parent() && o.name() == first) found = rest.empty() ? &o : o.findChild(rest);
          return false;  // roots only
        },
        true);
  }
  return found;
}

}  // namespace platform
