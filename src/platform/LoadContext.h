#pragma once
// What a field reader needs while a scene or template is being built: where
// the data came from (for error lines), the object being filled, and a way to
// resolve references to other objects once the whole tree exists.
#include "platform/Log.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;

class LoadContext {
 public:
  explicit LoadContext(std::string origin) : origin_(std::move(origin)) {}

  const std::string& origin() const { return origin_; }
  GameObject* object() const { return object_; }
  void setObject(GameObject* object) { object_ = object; }
  void setField(std::string_view field) { field_ = field; }

  // Logs an error naming the file, the object and the field being read.
  void error(const std::string& message) const;

  // Runs after the whole tree is built, before any behaviour wakes.
  void later(std::function<void()> step) { deferred_.push_back(std::move(step)); }
  void runDeferred();

  // Resolves a path to an object of the tree being loaded: "/a/b" from a
  // root of the tree, "." the object itself, ".." its parent, "x/y" below it.
  // Falls back to objects already loaded in the engine for absolute paths.
  GameObject* resolve(std::string_view path, GameObject& from) const;
  void addRoot(GameObject* root) { roots_.push_back(root); }

  int errors() const { return errors_; }

  // Root objects whose data asks them to survive scene loads.
  std::vector<GameObject*> survivors;

  // While a tree is built: the templates expanded for the object being built
  // and its ancestors, outermost first (a template met again there includes
  // itself), and the number of objects made so far.
  std::vector<std::string> templateChain;
  size_t objectsBuilt = 0;

 private:
  std::string origin_;
  GameObject* object_ = nullptr;
  std::string field_;
  std::vector<std::function<void()>> deferred_;
  std::vector<GameObject*> roots_;
  mutable int errors_ = 0;
};

}  // namespace platform
