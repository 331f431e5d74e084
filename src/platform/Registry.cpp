/*
 * Holds the process-wide table of component types and answers lookups by name, by C++ type and
 * through base types. Registration fills two maps together: one owns the entries by name, the
 * other points at the same entries by type.
 */
#include "platform/Registry.h"

#include "platform/Log.h"

namespace platform {

Registry& Registry::instance() {
  static Registry registry;
  return registry;
}

TypeInfo* Registry::add(std::string name, std::type_index type) {
  if (byName_.count(name)) {
    log::error("component type \"{}\" is registered twice; the first registration stays", name);
    return nullptr;
  }
  // Both checks come before either map is touched, so a refused registration changes nothing.
  if (auto it = byType_.find(type); it != byType_.end()) {
    log::error("component type \"{}\" is refused: its class is registered already as \"{}\"", name, it->second->name);
    return nullptr;
  }
  auto entry = std::make_unique<TypeInfo>();
  entry->name = name;
  entry->type = type;
  // Taken before the move below empties entry; the heap object stays put, so this pointer remains
  // good for byType_ and the caller.
  TypeInfo* info = entry.get();
  byName_.emplace(std::move(name), std::move(entry));
  byType_[type] = info;
  return info;
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::find(std::type_index type) const {
  // void is the default baseType, meaning no base, and this ends the walk in findInherited.
  if (type == typeid(void)) return nullptr;
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

namespace {
template <typename Value>
const Value* findInherited(const TypeInfo* t, std::string_view key,
                           std::map<std::string, Value, std::less<>> TypeInfo::*map) {
  // The type's own map is searched first, so its entry hides a base's entry of the same name. An
  // unregistered base ends the search with nullptr.
  for (; t; t = Registry::instance().find(t->baseType)) {
    auto it = (t->*map).find(key);
    if (it != (t->*map).end()) return &it->second;
  }
  return nullptr;
}
}  // namespace

const TypeInfo::FieldSetter* TypeInfo::findField(std::string_view field) const {
  return findInherited(this, field, &TypeInfo::fields);
}
const TypeInfo::Operation* TypeInfo::findOperation(std::string_view operation) const {
  return findInherited(this, operation, &TypeInfo::operations);
}
const TypeInfo::RoutineStarter* TypeInfo::findRoutine(std::string_view routine) const {
  return findInherited(this, routine, &TypeInfo::routines);
}

}  // namespace platform
