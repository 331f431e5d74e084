#pragma once
// A loaded scene: its name, its build index and its root objects in order.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
  // The scene that holds objects which survive scene loads.
  bool isPersistent() const { return buildIndex_ == kPersistentIndex; }

  static constexpr int kPersistentIndex = -1;
  static constexpr int kRuntimeIndex = -2;  // made by code, not in the scene list

 private:
  friend class GameObject;
  friend class Engine;
  std::string name_;
  int buildIndex_;
  std::vector<std::shared_ptr<GameObject>> roots_;
};

}  // namespace platform
