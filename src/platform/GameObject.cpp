/*
 * Keeps the object tree: parents and scenes hold shared pointers to their children and roots, and
 * objects point back with plain pointers. Position, rotation and scale are stored relative to the
 * parent, and world values are worked out by climbing the parents on each call. Changes to parent,
 * order, activity or components are made first and then told to the current engine, if one exists.
 */
#include "platform/GameObject.h"

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

Vec3 rotateZ(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A zero divisor gives 0 on that axis, so a parent scaled to nothing does not put infinities into
// local values.
Vec3 safeDivide(Vec3 v, Vec3 by) {
  return {by.x != 0 ? v.x / by.x : 0, by.y != 0 ? v.y / by.y : 0, by.z != 0 ? v.z / by.z : 0};
}

}  // namespace

namespace detail {
std::vector<GameObject*>& walkStack() {
  thread_local std::vector<GameObject*> stack;
  return stack;
}
}  // namespace detail

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

size_t GameObject::siblingIndex() const {
  // An object with neither parent nor scene searches its own children, where it cannot be, and so
  // gets 0.
  const auto& list = parent_ ? parent_->children_ : scene_ ? scene_->roots_ : children_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

void GameObject::setSiblingIndex(size_t index) {
  auto* list = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
  if (!list) return;
  auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
  if (it == list->end()) return;
  auto self = *it;
  list->erase(it);
  // The limit is taken after removal: moving the first of three siblings to index 5 gives min(5,
  // 2) = 2, the last place.
  index = std::min(index, list->size());
  list->insert(list->begin() + long(index), self);
  if (Engine::exists()) Engine::current().onTreeOrderChanged();
}

// Follows the path one part at a time, skipping empty parts and ".": "../door" goes to the parent,
// then to its first child named door that is not destroyed. An empty path gives the object itself;
// a missing child or a step above the root gives null.
GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      at = at->parent_;
      continue;
    }
    const GameObject* next = nullptr;
    for (const auto& c : at->children_)
      if (!c->destroyed() && c->name_ == part) {
        next = c.get();
        break;
      }
    at = next;
  }
  return const_cast<GameObject*>(at);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == parent_ || parent == this || destroyed()) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // World values must be read before parent_ changes, since they are computed through it.
  const Vec3 world = position();
  const Vec3 worldScale = lossyScale();
  const float worldRotation = rotation();
  auto self = shared_from_this();
  auto* from = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
  if (from) std::erase_if(*from, [this](const auto& p) { return p.get() == this; });
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(self);
  } else if (scene_) {
    scene_->roots_.push_back(self);
  }
  // The whole subtree follows the new parent into its scene.
  setSceneOfSubtree(parent ? parent->scene_ : scene_);
  // Without this the local values stay as they are, so the object takes its place relative to the
  // new parent.
  if (keepWorldPosition) {
    localScale_ = parent ? safeDivide(worldScale, parent->lossyScale()) : worldScale;
    localRotation_ = parent ? worldRotation - parent->rotation() : worldRotation;
    setPosition(world);
  }
  if (Engine::exists()) Engine::current().onParentChanged(*this);
}

Vec3 GameObject::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void GameObject::setPosition(Vec3 world) { localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world; }

float GameObject::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

Vec3 GameObject::lossyScale() const { return parent_ ? Vec3::scale(parent_->lossyScale(), localScale_) : localScale_; }

Vec3 GameObject::transformPoint(Vec3 local) const {
  const Vec3 p = localPosition_ + rotateZ(Vec3::scale(local, localScale_), localRotation_);
  return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint in reverse order, outermost parent first: subtract position, turn back,
// divide by scale. With position 4, scale 2 and no rotation, world x 10 becomes (10 - 4) / 2 = 3.
Vec3 GameObject::inverseTransformPoint(Vec3 world) const {
  const Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
  return safeDivide(rotateZ(inParent - localPosition_, -localRotation_), localScale_);
}

void GameObject::setActive(bool active) {
  if (activeSelf() == active || destroyed()) return;
  state_.set(ObjectState::ActiveSelf, active);
  if (Engine::exists()) Engine::current().onActiveChanged(*this);
}

Component* GameObject::getComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    if (!c->destroyed() && c->typeInfo()) {
      // Climbs the registered base types, so asking for a base name finds derived components too.
      for (const TypeInfo* t = c->typeInfo(); t; t = Registry::instance().find(t->baseType))
        if (t->name == typeName) return c.get();
    }
  return nullptr;
}

Component& GameObject::attach(std::shared_ptr<Component> component) {
  component->owner_ = this;
  if (!component->type_) {
    const Component& attached = *component;  // its dynamic type names the registered type
    component->type_ = Registry::instance().find(typeid(attached));
  }
  components_.push_back(component);
  if (Engine::exists()) Engine::current().onComponentAdded(*this, *component);
  return *component;
}

void GameObject::collectInChildren(std::vector<GameObject*>& out, bool includeInactive) const {
  forEachInSubtree(const_cast<GameObject&>(*this), [&](GameObject& o) {
    // Returning false skips the whole subtree, so nothing below a destroyed or inactive object is
    // collected either.
    if (o.destroyed() || (!includeInactive && !o.activeInHierarchy())) return false;
    out.push_back(&o);
    return true;
  });
}

void GameObject::setSceneOfSubtree(Scene* scene) {
  forEachInSubtree(*this, [scene](GameObject& o) { o.scene_ = scene; });
}

}  // namespace platform
