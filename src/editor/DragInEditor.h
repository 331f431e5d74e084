#pragma once
// Placing blocks on the editor board by dragging. One sits on each palette
// block ("blocks1" to "blocks5") and so, by copying, on each block placed on
// the board ("new_blocks1" ...). Pressing a palette block makes a copy and
// drags it; pressing a placed block lifts it and frees its cells. While
// dragging, the highlight "placeRect" shows the cells where the block would
// land (tinted red when they are taken). Releasing snaps the block onto
// those cells, or deletes it when they are off the board or taken; then the
// export is rebuilt.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <cstdint>
#include <vector>

namespace platform {
class Camera;
class Image;
class Label;
}  // namespace platform

class LevelEditor;

class DragInEditor : public platform::Behaviour {
 public:
  platform::Ref<platform::Label> txtSize;
  platform::Ref<LevelEditor> levelEditor;
  platform::Vec3 screenPoint{0, 0, 0};
  platform::Vec3 offset{0, 0, 0};
  platform::Ref<platform::Camera> cam;
  int32_t myId = 0;
  platform::Ref<platform::GameObject> placerect;
  platform::Ref<platform::GameObject> chessBoard;
  std::vector<platform::Vec2> polyBounds;
  std::vector<platform::Vec2> currentStartPoses;
  float zoomx = 1;
  float zoomy = 1;
  platform::Ref<platform::GameObject> container;
  bool placed = false;
  bool canplace = false;
  platform::Vec2 cGridPos{0, 0};

  void start() override;
  void onPointerEnter(const platform::PointerEvent& e) override;
  void onPointerDown(const platform::PointerEvent& e) override;
  void onPointerDrag(const platform::PointerEvent& e) override;
  void onPointerUp(const platform::PointerEvent& e) override;

  // Target cell of the block, whether it lies on the board, and the highlight.
  void getCurrentGrid(platform::GameObject& block);
  // Writes value into the editor's occupancy at every cell of the target.
  void setCurrentGrid(platform::GameObject& block, int32_t value);
  // Whether any target cell is taken already.
  bool checkIntersection() const;

 private:
  void findSceneObjects();
  bool targetInRange() const;
  platform::Vec3 pointerWorld(const platform::PointerEvent& e) const;
  void showHighlight(bool shown, bool blocked);
};
