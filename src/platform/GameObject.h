#pragma once
// A named scene object: a place in the object tree with a transform (local
// position, uniform-axis scale, rotation about z), an active flag, and the
// components attached to it.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/StateFlags.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace platform {

class Scene;

enum class ObjectState : uint8_t {
  ActiveSelf,         // activeSelf()
  ActiveInHierarchy,  // activeInHierarchy()
  DestroyRequested,   // Engine::destroy was called; it happens later in the frame
  Destroyed,          // destroyed(): out of the tree, memory kept until the end of the frame
};

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  explicit GameObject(std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }

  // Hierarchy. Children are kept in order; setParent(nullptr) makes the
  // object a root of its scene.
  GameObject* parent() const { return parent_; }
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t index) const;
  void setParent(GameObject* parent, bool keepWorldPosition = true);
  // The first child with that name, or a path below this object ("a/b").
  GameObject* findChild(std::string_view path) const;
  GameObject& root();
  Scene* scene() const { return scene_; }
  // Index among the parent's children (or the scene's roots).
  size_t siblingIndex() const;
  void setSiblingIndex(size_t index);

  // Transform. World values combine every parent's position, rotation and scale.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  float localRotation() const { return localRotation_; }  // degrees about z
  void setLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotation() const;
  Vec3 lossyScale() const;
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  // Activity: an object is active in the hierarchy when it and every parent
  // are active and it belongs to a loaded scene.
  bool activeSelf() const { return state_.has(ObjectState::ActiveSelf); }
  bool activeInHierarchy() const { return state_.has(ObjectState::ActiveInHierarchy); }
  void setActive(bool active);

  bool destroyed() const { return state_.has(ObjectState::Destroyed); }

  // Components.
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  template <typename T>
  T* getComponent() const;
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  Component* getComponent(std::string_view typeName) const;
  template <typename T>
  T& addComponent();
  // Attaches a component made elsewhere (the scene loader, a copy).
  Component& attach(std::shared_ptr<Component> component);

 private:
  friend class Engine;
  friend class Scene;
  void collectInChildren(std::vector<GameObject*>& out, bool includeInactive) const;
  // Moves this object and everything below it into the scene.
  void setSceneOfSubtree(Scene* scene);

  std::string name_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Vec3 localPosition_{};
  Vec3 localScale_{1, 1, 1};
  float localRotation_ = 0;
  StateFlags<ObjectState> state_{ObjectState::ActiveSelf};
};

namespace detail {
std::vector<GameObject*>& walkStack();

template <typename Visit>
void walkFrom(size_t base, Visit& visit) {
  std::vector<GameObject*>& stack = walkStack();
  while (stack.size() > base) {
    GameObject* o = stack.back();
    stack.pop_back();
    if constexpr (std::is_void_v<decltype(visit(*o))>) {
      visit(*o);
    } else {
      if (!visit(*o)) continue;
    }
    const auto& children = o->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
  }
}
}  // namespace detail

// The one walk of the object tree: visits `root` and everything below it top
// to bottom, each object before its children and children in order.
// `visit(GameObject&)` may return false to skip the object's children. The
// children of an object are gathered as it is visited, so a visit may change
// the tree (objects destroyed meanwhile stay in memory until the end of the
// frame; callers check destroyed() when they care). Walks may nest.
template <typename Visit>
void forEachInSubtree(GameObject& root, Visit&& visit) {
  std::vector<GameObject*>& stack = detail::walkStack();  // shared: a walk uses the part above its base
  const size_t base = stack.size();
  stack.push_back(&root);
  detail::walkFrom(base, visit);
}

// The same walk over several trees in order (a scene's roots).
template <typename Visit>
void forEachInSubtrees(const std::vector<std::shared_ptr<GameObject>>& roots, Visit&& visit) {
  std::vector<GameObject*>& stack = detail::walkStack();
  const size_t base = stack.size();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
  detail::walkFrom(base, visit);
}

template <typename T>
T* GameObject::getComponent() const {
  for (const auto& c : components_)
    if (!c->destroyed())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <typename T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  std::vector<GameObject*> objects;
  collectInChildren(objects, includeInactive);
  for (GameObject* o : objects)
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<GameObject*> objects;
  collectInChildren(objects, includeInactive);
  std::vector<T*> found;
  for (GameObject* o : objects)
    for (const auto& c : o->components_)
      if (!c->destroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
  return found;
}

template <typename T>
T& GameObject::addComponent() {
  return static_cast<T&>(attach(std::make_shared<T>()));
}

}  // namespace platform
