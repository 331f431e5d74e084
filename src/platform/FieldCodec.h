#pragma once
// How scene data becomes field values: one reader per field type. Wrong types
// are logged through the load context and leave the field unchanged.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/LoadContext.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

template <typename T, typename Enable = void>
struct FieldCodec;

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void read(T& out, const Json& v, LoadContext& ctx, Component&) {
    if (!v.isNumber()) return ctx.error("expected a number, got " + v.dump());
    if constexpr (std::is_integral_v<T>)
      out = T(v.asInt());
    else
      out = T(v.asDouble());
  }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void read(T& out, const Json& v, LoadContext& ctx, Component&) {
    if (!v.isNumber()) return ctx.error("expected a whole number, got " + v.dump());
    out = T(v.asInt());
  }
};

template <>
struct FieldCodec<bool> {
  static void read(bool& out, const Json& v, LoadContext& ctx, Component&) {
    if (!v.isBool()) return ctx.error("expected true or false, got " + v.dump());
    out = v.asBool();
  }
};

template <>
struct FieldCodec<std::string> {
  static void read(std::string& out, const Json& v, LoadContext& ctx, Component&) {
    if (!v.isString()) return ctx.error("expected a text, got " + v.dump());
    out = v.asText();
  }
};

template <>
struct FieldCodec<Json> {
  static void read(Json& out, const Json& v, LoadContext&, Component&) { out = v; }
};

// Reads [x, y] or [x, y, z]; missing elements stay 0.
bool readNumbers(const Json& v, float* out, size_t count, size_t minimum);

template <>
struct FieldCodec<Vec2> {
  static void read(Vec2& out, const Json& v, LoadContext& ctx, Component&) {
    float n[2] = {0, 0};
    if (!readNumbers(v, n, 2, 2)) return ctx.error("expected [x, y], got " + v.dump());
    out = {n[0], n[1]};
  }
};

template <>
struct FieldCodec<Vec3> {
  static void read(Vec3& out, const Json& v, LoadContext& ctx, Component&) {
    float n[3] = {0, 0, 0};
    if (!readNumbers(v, n, 3, 2)) return ctx.error("expected [x, y, z], got " + v.dump());
    out = {n[0], n[1], n[2]};
  }
};

// A colour is [r, g, b] or [r, g, b, a] with parts from 0 to 1, or "#rrggbb[aa]".
bool readColor(const Json& v, Color& out);

template <>
struct FieldCodec<Color> {
  static void read(Color& out, const Json& v, LoadContext& ctx, Component&) {
    if (!readColor(v, out)) ctx.error("expected a colour, got " + v.dump());
  }
};

// Object references are resolved once the whole tree exists; `assign` gets
// the object at the path (a missing one is logged).
void resolveLater(const Json& v, LoadContext& ctx, Component& self,
                  std::function<void(GameObject& target, const std::string& path)> assign, std::function<void()> clear);

template <>
struct FieldCodec<Ref<GameObject>> {
  static void read(Ref<GameObject>& out, const Json& v, LoadContext& ctx, Component& self) {
    resolveLater(
        v, ctx, self, [&out](GameObject& target, const std::string&) { out = target.ref(); }, [&out] { out.reset(); });
  }
};

// A reference to a component: the path of its object; the first component of
// the field's type on that object is taken.
template <typename T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void read(Ref<T>& out, const Json& v, LoadContext& ctx, Component& self) {
    resolveLater(
        v, ctx, self,
        [&out, &ctx](GameObject& target, const std::string& path) {
          T* component = target.getComponent<T>();
          if (!component) return ctx.error("object \"" + path + "\" has no component of the field's type");
          out = component->template refAs<T>();
        },
        [&out] { out.reset(); });
  }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
  static void read(std::vector<T>& out, const Json& v, LoadContext& ctx, Component& self) {
    if (!v.isArray()) return ctx.error("expected a list, got " + v.dump());
    out.clear();
    out.resize(v.count());
    for (size_t i = 0; i < v.count(); ++i) FieldCodec<T>::read(out[i], v[i], ctx, self);
  }
};

// Arguments of operations called by name (bindings, delayed calls).
template <typename T, typename Enable = void>
struct ArgumentCodec;

template <typename T>
struct ArgumentCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static T read(const Json& v) {
    if constexpr (std::is_integral_v<T>)
      return T(v.asInt());
    else
      return T(v.asDouble());
  }
};
template <>
struct ArgumentCodec<bool> {
  static bool read(const Json& v) { return v.asBool(); }
};
template <>
struct ArgumentCodec<std::string> {
  static std::string read(const Json& v) { return v.asText(); }
};
template <>
struct ArgumentCodec<Json> {
  static Json read(const Json& v) { return v; }
};

}  // namespace platform
