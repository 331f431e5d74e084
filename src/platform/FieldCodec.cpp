/*
 * Turns JSON into numbers, colours and object references for the field readers. Numbers and
 * colours are read at once and bad data is reported by returning false, while references are
 * queued on the load context.
 */
#include "platform/FieldCodec.h"

#include <cstdlib>

namespace platform {

bool readNumbers(const Json& v, float* out, size_t count, size_t minimum) {
  if (!v.isArray() || v.count() < minimum || v.count() > count) return false;
  for (size_t i = 0; i < v.count(); ++i) {
    if (!v[i].isNumber()) return false;
    // On false, out may already hold the leading numbers, so callers pass a temporary array.
    out[i] = v[i].asFloat();
  }
  return true;
}

void resolveLater(const Json& v, LoadContext& ctx, Component& self,
                  std::function<void(GameObject&, const std::string&)> assign, std::function<void()> clear) {
  if (v.isNull()) return clear();
  if (!v.isString()) return ctx.error("expected an object path, got " + v.dump());
  GameObject* from = ctx.object();
  auto alive = self.refAs<Component>();
  const std::string path = v.asText();
  // The callback keeps ctx by reference and from as a plain pointer, so both must outlive it.
  ctx.later([assign = std::move(assign), path, from, &ctx, alive] {
    if (!alive) return;  // the component was removed while loading
    GameObject* target = ctx.resolve(path, *from);
    if (!target) return ctx.error("no object at path \"" + path + "\"");
    assign(*target, path);
  });
}

bool readColor(const Json& v, Color& out) {
  if (v.isString()) {
    const std::string s = v.asText();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    for (size_t i = 1; i < s.size(); ++i)
      if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    // Two hex digits at a time: "#ff8000" gives 255/255 = 1, 128/255 = about 0.5, and 0.
    auto part = [&](size_t at) { return float(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
    out = {part(1), part(3), part(5), s.size() == 9 ? part(7) : 1.0f};
    return true;
  }
  float n[4] = {1, 1, 1, 1};
  if (!readNumbers(v, n, 4, 3)) return false;
  out = {n[0], n[1], n[2], n[3]};
  return true;
}

}  // namespace platform
