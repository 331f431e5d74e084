#pragma once
// A game scene reduced to the board: a camera at the origin (one world unit
// per canvas pixel), a 600 x 600 frame centred on the board's holder, the
// model container and the board script, on the shipped block templates.
// Levels are given as records under test, so no pack is needed.
#include "../state/StateFixture.h"

#include "board/BlockOnMouseDrag.h"
#include "board/Slidora.h"
#include "board/SlidoraData.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/components/Camera.h"

#include <filesystem>

namespace board_test {

class BoardFixture : public state_test::StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    const auto sprites = std::filesystem::path(SLIDORA_SOURCE_DIR) / "resources/slidora/sprite";
    const auto target = platform::Resources::root() / "slidora/sprite";
    std::filesystem::create_directories(target);
    std::filesystem::copy(sprites, target, std::filesystem::copy_options::recursive);
  }

  // Loads the board scene; `frame` is the chessboard object's JSON.
  void loadBoard(const std::string& frame = kChessboard, const std::string& extra = "") {
    const std::string scene = R"({"objects":[
        {"name":"Main Camera","components":[{"type":"Camera"}]},
        {"name":"holder","children":[)" +
                              frame + R"(,
          {"name":"gridContainerori"},
          {"name":"slidora","components":[{"type":"slidora"}]}]})" +
                              extra + "]}";
    engine.loadSceneNow("Game", platform::Json::parse(scene, "board scene"));
    board = engine.find("slidora")->getComponent<slidora>();
  }

  // Builds a record under test and runs the frame in which the board is made.
  void build(const std::string& record) {
    GameData& game = GameData::getInstance();
    game.isTesting = true;
    game.testData = platform::Json::parse(record, "test record");
    board->init();
    engine.runFrame();  // the board builds at the end of this frame
    engine.runFrame();  // the blocks start
  }

  platform::GameObject* blockAt(int32_t x, int32_t y) {
    platform::GameObject* container = engine.find("gridContainer");
    if (!container) return nullptr;
    for (const auto& child : container->children()) {
      if (!child->getComponent<BlockOnMouseDrag>()) continue;
      int32_t cx = 0, cy = 0;
      BlockOnMouseDrag::cellOf(child->position(), cx, cy);
      if (cx == x && cy == y) return child.get();
    }
    return nullptr;
  }

  // Press on a block, drag the pointer by (dx, dy) world units, release.
  void drag(platform::GameObject& block, float dx, float dy) {
    auto* behaviour = block.getComponent<BlockOnMouseDrag>();
    const platform::Vec3 at = block.position() + platform::Vec3{10, 10, 0};
    behaviour->onPointerDown(pointerAt(at));
    behaviour->onPointerDrag(pointerAt(at + platform::Vec3{dx / 2, dy / 2, 0}));
    behaviour->onPointerDrag(pointerAt(at + platform::Vec3{dx, dy, 0}));
    behaviour->onPointerUp(pointerAt(at + platform::Vec3{dx, dy, 0}));
  }

  static platform::PointerEvent pointerAt(platform::Vec3 world) {
    platform::PointerEvent e;
    e.world = world;
    e.screen = platform::Camera::main()->worldToScreen(world);
    return e;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame();
  }

  static constexpr const char* kChessboard =
      R"({"name":"chessboard","components":[{"type":"RectTransform","size":[600,600]},{"type":"Image"}]})";

  platform::Engine engine;
  slidora* board = nullptr;
};

}  // namespace board_test
