// Builds object trees from scene and template data:
//
//   { "name": "btnRetry", "active": true, "position": [x, y, z], "scale": [x, y, z],
//     "rotation": degrees, "survive": false, "template": "ui/button",
//     "components": [ { "type": "Image", "sprite": "ui/button" }, ... ],
//     "children": [ ... ] }
//
// "template" starts from the object of a template resource; the entry's own
// members then override it: plain members replace, components of a type the
// template already has are merged field by field, others and children are added.
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"

#include <algorithm>

namespace platform {
namespace {

// Bounds on what one scene or template may build, so that no data can run
// the builder's recursion off the stack or make objects without end: objects
// nested deeper, templates expanded within one another beyond kMaxDepth, and
// more objects than kMaxObjects are refused.
constexpr int kMaxDepth = 64;
constexpr size_t kMaxObjects = 100000;

std::string chainText(const std::vector<std::string>& chain, const std::string& last) {
  std::string text;
  for (const std::string& name : chain) text += "\"" + name + "\" -> ";
  return text + "\"" + last + "\"";
}

const char* const kObjectKeys[] = {"name",    "active",   "position",   "scale",    "rotation",
                                   "survive", "template", "components", "children", "comment"};

bool isObjectKey(const std::string& key) {
  for (const char* k : kObjectKeys)
    if (key == k) return true;
  return false;
}

Json mergeComponents(const Json& base, const Json& extra) {
  Json::Tree merged = base.isArray() ? base.tree() : Json::Tree::array();
  if (!extra.isArray()) return Json(merged);
  for (const auto& component : extra.tree()) {
    bool done = false;
    if (component.is_object() && component.contains("type")) {
      for (auto& existing : merged)
        if (existing.is_object() && existing.value("type", "") == component["type"]) {
          for (auto it = component.begin(); it != component.end(); ++it) existing[it.key()] = it.value();
          done = true;
          break;
        }
    }
    if (!done) merged.push_back(component);
  }
  return Json(merged);
}

}  // namespace

Json Engine::expandTemplate(const Json& data, LoadContext& ctx, int depth) {
  const std::string path = data["template"].asText();
  std::vector<std::string>& chain = ctx.templateChain;
  const bool repeated = std::find(chain.begin(), chain.end(), path) != chain.end();
  if (repeated || depth > kMaxDepth || chain.size() >= size_t(kMaxDepth)) {
    ctx.error(std::string(repeated ? "a template includes itself" : "templates nested too deeply") + ": " +
              chainText(chain, path) + "; the entry is built without it");
    Json::Tree without = data.tree();
    without.erase("template");
    return Json(std::move(without));
  }
  chain.push_back(path);
  std::optional<Json> base = templateLoader_ ? templateLoader_(path) : std::nullopt;
  if (!base || !base->isObject()) {
    ctx.error("template \"" + path + "\" could not be read");
    return data;
  }
  Json expanded = base->has("template") ? expandTemplate(*base, ctx, depth + 1) : *base;
  Json::Tree result = expanded.tree();
  result.erase("template");
  for (auto it = data.tree().begin(); it != data.tree().end(); ++it) {
    if (it.key() == "template") continue;
    if (it.key() == "components") {
      result["components"] =
          mergeComponents(Json(result.value("components", Json::Tree::array())), Json(it.value())).tree();
    } else if (it.key() == "children" && result.contains("children") && result["children"].is_array() &&
               it.value().is_array()) {
      for (const auto& c : it.value()) result["children"].push_back(c);
    } else {
      result[it.key()] = it.value();
    }
  }
  return Json(result);
}

std::shared_ptr<GameObject> Engine::buildTree(const Json& input, LoadContext& ctx, int depth) {
  if (depth > kMaxDepth) {
    ctx.error("objects nested too deeply (more than " + std::to_string(kMaxDepth) + " levels)");
    return nullptr;
  }
  if (++ctx.objectsBuilt > kMaxObjects) {
    if (ctx.objectsBuilt == kMaxObjects + 1)
      ctx.error("more than " + std::to_string(kMaxObjects) + " objects; the rest are left out");
    return nullptr;
  }
  if (!input.isObject()) {
    ctx.error("an object entry must be a JSON object, got " + log::printable(input.dump(), 200));
    return nullptr;
  }
  // The templates this entry expands stay on the chain while its children
  // are built, so a child that uses one of them again is caught too.
  const size_t chainBefore = ctx.templateChain.size();
  const Json data = input.has("template") ? expandTemplate(input, ctx, depth) : input;
  auto object = std::make_shared<GameObject>(data["name"].isString() ? data["name"].asText() : "GameObject");
  GameObject* previous = ctx.object();
  ctx.setObject(object.get());
  ctx.setField("");

  for (auto it = data.tree().begin(); it != data.tree().end(); ++it)
    if (!isObjectKey(it.key())) ctx.error("unknown member \"" + it.key() + "\"");

  float n[3] = {0, 0, 0};
  if (data.has("position")) {
    if (readNumbers(data["position"], n, 3, 2))
      object->localPosition_ = {n[0], n[1], n[2]};
    else
      ctx.error("position must be [x, y] or [x, y, z]");
  }
  if (data.has("scale")) {
    float s[3] = {1, 1, 1};
    if (readNumbers(data["scale"], s, 3, 2))
      object->localScale_ = {s[0], s[1], s[2]};
    else
      ctx.error("scale must be [x, y] or [x, y, z]");
  }
  if (data.has("rotation")) object->localRotation_ = data["rotation"].asFloat();
  if (data.has("active")) object->state_.set(ObjectState::ActiveSelf, data["active"].asBool());
  if (data["survive"].asBool()) ctx.survivors.push_back(object.get());

  buildComponents(*object, data["components"], ctx);

  const Json children = data["children"];
  for (size_t i = 0; i < children.count(); ++i) {
    auto child = buildTree(children[i], ctx, depth + 1);
    if (!child) continue;
    child->parent_ = object.get();
    object->children_.push_back(std::move(child));
  }
  ctx.templateChain.resize(chainBefore);
  ctx.setObject(previous);
  return object;
}

void Engine::buildComponents(GameObject& object, const Json& list, LoadContext& ctx) {
  if (list.isNull()) return;
  if (!list.isArray()) return ctx.error("\"components\" must be a list");
  for (size_t i = 0; i < list.count(); ++i) {
    const Json entry = list[i];
    ctx.setField("");
    const std::string typeName = entry["type"].asText();
    const TypeInfo* type = Registry::instance().find(typeName);
    if (!type || !type->create) {
      ctx.error("unknown component type \"" + typeName + "\"");
      continue;
    }
    auto component = type->create();
    component->type_ = type;
    Component& attached = object.attach(std::move(component));
    for (auto it = entry.tree().begin(); it != entry.tree().end(); ++it) {
      if (it.key() == "type" || it.key() == "comment") continue;
      ctx.setField(it.key());
      const TypeInfo::FieldSetter* setter = type->findField(it.key());
      if (!setter) {
        ctx.error("unknown field of " + typeName);
        continue;
      }
      (*setter)(attached, Json(it.value()), ctx);
    }
    ctx.setField("");
  }
}

}  // namespace platform
