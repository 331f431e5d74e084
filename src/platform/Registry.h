#pragma once
// The table of component types a scene file may name. Each type registers,
// once and next to its class, its name, the fields a scene may set and the
// operations that bindings, delayed calls and routines may name.
#include "platform/Component.h"
#include "platform/FieldCodec.h"
#include "platform/Json.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace platform {

class Routine;

struct TypeInfo {
  using FieldSetter = std::function<void(Component&, const Json&, LoadContext&)>;
  using Operation = std::function<void(Component&, const Json& argument)>;
  using RoutineStarter = std::function<Routine(Component&)>;

  std::string name;
  std::type_index type = typeid(void);
  std::function<std::shared_ptr<Component>()> create;
  std::function<std::shared_ptr<Component>(const Component&)> copy;
  std::map<std::string, FieldSetter, std::less<>> fields;
  std::map<std::string, Operation, std::less<>> operations;
  std::map<std::string, RoutineStarter, std::less<>> routines;
  // A registered base type whose fields, operations and routines are
  // inherited; looked up when needed, so registration order does not matter.
  std::type_index baseType = typeid(void);

  const FieldSetter* findField(std::string_view field) const;
  const Operation* findOperation(std::string_view operation) const;
  const RoutineStarter* findRoutine(std::string_view routine) const;
};

class Registry {
 public:
  static Registry& instance();
  // A new entry for `name`; nothing (and an error in the log) when the name
  // or the C++ type is registered already, which leaves the first entry as it was.
  TypeInfo* add(std::string name, std::type_index type);
  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
};

// Builder handed to a type's registration function.
template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A member of T or of one of its bases.
  template <typename Field, typename Owner>
  TypeBuilder& field(const std::string& name, Field Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    info_.fields[name] = [member](Component& c, const Json& value, LoadContext& ctx) {
      FieldCodec<Field>::read(static_cast<T&>(c).*member, value, ctx, c);
    };
    return *this;
  }
  // A field that needs more than a plain assignment.
  TypeBuilder& field(const std::string& name, std::function<void(T&, const Json&, LoadContext&)> set) {
    info_.fields[name] = [set](Component& c, const Json& value, LoadContext& ctx) {
      set(static_cast<T&>(c), value, ctx);
    };
    return *this;
  }

  // An operation without an argument, or with one argument read from JSON.
  TypeBuilder& op(const std::string& name, void (T::*method)()) {
    info_.operations[name] = [method](Component& c, const Json&) { (static_cast<T&>(c).*method)(); };
    return *this;
  }
  template <typename Arg>
  TypeBuilder& op(const std::string& name, void (T::*method)(Arg)) {
    using Plain = std::remove_cvref_t<Arg>;
    info_.operations[name] = [method](Component& c, const Json& argument) {
      (static_cast<T&>(c).*method)(ArgumentCodec<Plain>::read(argument));
    };
    return *this;
  }
  TypeBuilder& routine(const std::string& name, Routine (T::*method)()) {
    info_.routines[name] = [method](Component& c) { return (static_cast<T&>(c).*method)(); };
    return *this;
  }
  template <typename Base>
  TypeBuilder& inherits() {
    info_.baseType = typeid(Base);
    return *this;
  }

 private:
  TypeInfo& info_;
};

// Registers T under a name; false (with an error in the log) when the name or
// the type is taken. Each area's registration function calls it once per type:
//   platform::registerType<Spinner>("Spinner", [](auto& t) { t.field(...); });
template <typename T>
bool registerType(std::string name, const std::function<void(TypeBuilder<T>&)>& describe = {}) {
  TypeInfo* info = Registry::instance().add(std::move(name), typeid(T));
  if (!info) return false;
  if constexpr (std::is_default_constructible_v<T>) {
    info->create = [] { return std::make_shared<T>(); };
  }
  if constexpr (std::is_copy_constructible_v<T>) {
    info->copy = [](const Component& c) { return std::make_shared<T>(static_cast<const T&>(c)); };
  }
  TypeBuilder<T> builder(*info);
  if (describe) describe(builder);
  return true;
}

// Registers T when the program starts; for types that live only in one test
// or benchmark program, whose object files are always linked.
template <typename T>
struct Registration {
  explicit Registration(std::string name, const std::function<void(TypeBuilder<T>&)>& describe = {}) {
    registerType<T>(std::move(name), describe);
  }
};

}  // namespace platform
