#pragma once
// Draws the editor board's cells for the current grid size (one sunken tile
// per cell over "editorBoard"), and the exit mark beside the start block's
// row once the board holds a level.
#include "platform/Ref.h"
#include "platform/components/Renderer.h"

#include <string>

class LevelEditor;

class EditorCells : public platform::Renderer {
 public:
  std::string sprite = "slidora/sprite/cell";
  std::string exitSprite = "slidora/sprite/exitarea";
  platform::Color color{1, 1, 1, 1};
  platform::Ref<LevelEditor> editor;

  void draw(platform::render::Display& display, const platform::Camera& camera) override;
};
