#pragma once
// A data object managed by the engine that belongs to no scene: it survives
// scene loads and lives until the engine destroys it. Handles (Ref) report it
// gone once destroyed, like scene objects.
#include <memory>

namespace platform {

class DataObject : public std::enable_shared_from_this<DataObject> {
 public:
  virtual ~DataObject() = default;
  bool destroyed() const { return destroyed_; }
  // Marks the object destroyed; holders of a Ref see it as gone at once.
  void destroy() { destroyed_ = true; }

 private:
  bool destroyed_ = false;
};

}  // namespace platform
