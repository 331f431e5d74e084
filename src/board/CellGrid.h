#pragma once
// Draws one sunken cell tile under every cell of the board being played, so
// the player sees the tracks the blocks slide on, whatever the board's size.
#include "platform/components/Renderer.h"

#include <string>

class CellGrid : public platform::Renderer {
 public:
  std::string sprite = "slidora/sprite/cell";
  platform::Color color{1, 1, 1, 1};

  void draw(platform::render::Display& display, const platform::Camera& camera) override;
};
