#pragma once
// A named scene object: a place in the object tree with a transform (local
// position, uniform-axis scale, rotation about z), an active flag, and the
// components attached to it.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace platform {

class Scene;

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
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  bool destroyed() const { return destroyed_; }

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

  std::string name_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Vec3 localPosition_{};
  Vec3 localScale_{1, 1, 1};
  float localRotation_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool destroyRequested_ = false;
};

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
