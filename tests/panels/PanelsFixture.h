#pragma once
// A game screen reduced to what the win panel and the hint panel touch: the
// controller on "GameRoot" with the game panel "all_game", its labels, the
// board (6 x 6 cells of 100 world units, cell (0, 0) at (-300, -300)), the
// buttons "btnRetry" and "btnTip", the win panel, the hint panel, the hint
// shop, the analytics component and the audio host "music". Buttons are bound
// as in the game scene, so tests press them with click().
#include "../board/BoardFixture.h"

#include "platform/components/Button.h"
#include "platform/components/Image.h"
#include "platform/components/Label.h"
#include "scene/MainScript.h"
#include "scene/MusicScript.h"
#include "scene/TipPanel.h"
#include "scene/WinPanel.h"
#include "services/Adverts.h"
#include "services/Analytics.h"

#include <filesystem>
#include <optional>
#include <string>

namespace panels_test {

// Red block at (0, 3), then a 2 x 1 block at (3, 0) and a 1 x 2 block at (5, 1).
inline constexpr const char* kTwoBlockers = R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":3,"y":0,"w":2,"h":1},
    {"x":5,"y":1,"w":1,"h":2}],"e":{"x":6,"y":3},"w":6,"h":6})";

class PanelsFixture : public board_test::BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    const auto sounds = std::filesystem::path(SLIDORA_SOURCE_DIR) / "resources/sound";
    std::filesystem::create_directories(platform::Resources::root() / "sound");
    std::filesystem::copy(sounds, platform::Resources::root() / "sound", std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(platform::Resources::root() / "lang");
    std::filesystem::copy(std::filesystem::path(SLIDORA_SOURCE_DIR) / "resources/lang/en.txt",
                          platform::Resources::root() / "lang/en.txt");
    musicScript::loaded = true;  // the host stays put and loads no menu
    musicScript::nTick = 0;
    WinPanel::lives = 0;
    // Network C is never ready unless a test says otherwise; each chain run
    // asks it once for the placement "video".
    Adverts::setTestVideoReady([this](const std::string& placement) -> std::optional<ShowResult> {
      if (placement == "video") ++chainRuns;
      if (placement == "") return rewardedResult;
      return std::nullopt;
    });
  }

  void TearDown() override {
    Adverts::setTestVideoReady({});
    musicScript::loaded = false;
    BoardFixture::TearDown();
  }

  // Loads the screen and runs the frames in which the level `record` is laid out.
  void loadGame(const std::string& record = kTwoBlockers) {
    GameData& game = GameData::getInstance();
    game.isTesting = true;
    game.testData = platform::Json::parse(record, "test record");
    for (int d = 0; d < 5; ++d) writePack(d, record);  // read beside the record under test
    engine.loadSceneNow("Game", platform::Json::parse(kScene, "panels scene"));
    GameManager::getInstance().init();  // as level selection does before the game starts
    frames(3);                          // starts, the board's build at the end of the first frame, the blocks' starts
    controller = engine.find("GameRoot")->getComponent<MainScript>();
    win = findWinPanel();
    tip = engine.find("panelTip")->getComponent<TipPanel>();
  }

  WinPanel* findWinPanel() { return engine.findObjectOfType<WinPanel>(true); }
  platform::GameObject* winPanelObject() { return &findWinPanel()->gameObject(); }

  // The object below a panel, e.g. child("panelWin", "bg/btnConti") (found
  // while inactive too).
  platform::GameObject* child(const std::string& panel, const std::string& path) {
    platform::GameObject* root = engine.find("GameRoot/all_game");
    platform::GameObject* object = root ? root->findChild(panel) : nullptr;
    return object ? object->findChild(path) : nullptr;
  }
  void press(const std::string& panel, const std::string& path) {
    platform::GameObject* object = child(panel, path);
    ASSERT_NE(object, nullptr) << path;
    object->getComponent<platform::Button>()->click();
  }
  void pressGameButton(const std::string& name) {
    engine.find("GameRoot/all_game/" + name)->getComponent<platform::Button>()->click();
  }
  std::string labelText(platform::GameObject* object) {
    if (!object) return "<absent>";
    auto* label = object->getComponent<platform::Label>();
    if (!label) label = object->getComponentInChildren<platform::Label>(true);
    return label ? label->text : "<no label>";
  }

  // Effects played on the audio host with that clip.
  size_t played(const std::string& clip) {
    size_t count = 0;
    for (auto* source : engine.find("music")->getComponentsInChildren<platform::AudioSource>(true))
      if (source->clip == "sound/" + clip) ++count;
    return count;
  }

  size_t blocksOnBoard() {
    platform::GameObject* container = engine.find("gridContainer");
    return container ? container->childCount() : 0;
  }

  // A win as the red block's exit announces it, and the frames of the show tween.
  void winAndShow() {
    GameData::getInstance().isLock = true;  // set by the red block's exit
    controller->gameWin();
    frames(kShowFrames);
  }

  static constexpr int kShowFrames = 65;   // 1 s tween
  static constexpr int kHideFrames = 30;   // 0.4 s tween, then the rebuild
  static constexpr int kSlideFrames = 15;  // 0.2 s slide

  MainScript* controller = nullptr;
  WinPanel* win = nullptr;
  TipPanel* tip = nullptr;
  int chainRuns = 0;
  std::optional<ShowResult> rewardedResult;  // how the default placement ends; nothing: not ready

  static constexpr const char* kLabel = R"({"name":"Text","components":[{"type":"Label"}]})";
  static inline const std::string kScene = std::string(R"({"objects":[
    {"name":"Main Camera","components":[{"type":"Camera"}]},
    {"name":"Localization","components":[{"type":"Localization","languages":["lang/en"]}]},
    {"name":"music","components":[{"type":"musicScript"}]},
    {"name":"analytics","components":[{"type":"fa"}]},
    {"name":"GameRoot","components":[{"type":"RectTransform","size":[720,1280]},
      {"type":"MainScript","panelWin":"/GameRoot/all_game/panelWin","panelBuyCoinC":"/GameRoot/all_game/panelBuyCoinC"}],
     "children":[{"name":"all_game","components":[{"type":"RectTransform","size":[720,1280]}],"children":[
      {"name":"lb_level","components":[{"type":"Label"}]},
      {"name":"timeTxt","components":[{"type":"Label"}]},
      {"name":"holder","children":[)") + kChessboard +
                                           R"(,
        {"name":"gridContainerori"},
        {"name":"slidora","components":[{"type":"slidora"}]}]},
      {"name":"btnRetry","components":[{"type":"Button"}]},
      {"name":"btnTip","components":[{"type":"Button","onClick":[{"target":"/GameRoot/all_game/panelTip","call":"TipPanel.showTipPanel"}]}],
       "children":[)" + kLabel + R"(]},
      {"name":"panelWin","active":false,"components":[{"type":"WinPanel"}],"children":[
        {"name":"bg","children":[
          {"name":"txtComplete","components":[{"type":"Label"}]},
          {"name":"star1","components":[{"type":"Image","sprite":"ui/star_empty"}]},
          {"name":"star2","components":[{"type":"Image","sprite":"ui/star_empty"}]},
          {"name":"star3","components":[{"type":"Image","sprite":"ui/star_empty"}]},
          {"name":"lbStars","components":[{"type":"Label"}]},
          {"name":"btnRetry","components":[{"type":"Button","onClick":[{"target":"/GameRoot/all_game/panelWin","call":"WinPanel.OnRetryEventHandler"}]}],"children":[)" +
                                           kLabel + R"(]},
          {"name":"btnConti","components":[{"type":"Button","onClick":[{"target":"/GameRoot/all_game/panelWin","call":"WinPanel.OnContinueEventHandler"}]}],"children":[)" +
                                           kLabel + R"(]},
          {"name":"btnBack","components":[{"type":"Button","onClick":[{"target":"/GameRoot/all_game/panelWin","call":"WinPanel.OnBackHandler"}]}],"children":[)" +
                                           kLabel + R"(]}]}]},
      {"name":"panelTip","components":[{"type":"TipPanel"}],"children":[
        {"name":"bg","position":[720,0,0],"children":[
          {"name":"tipTitle","components":[{"type":"Label"}]},
          {"name":"lb_notip","components":[{"type":"Label"}]},
          {"name":"btnNo","components":[{"type":"Button","onClick":[{"target":"/GameRoot/all_game/panelTip","call":"TipPanel.noHandler"}]}],"children":[)" +
                                           kLabel + R"(]},
          {"name":"btnBuy","components":[{"type":"Button","onClick":[{"target":"/GameRoot/all_game/panelTip","call":"TipPanel.buyNow"}]}],"children":[)" +
                                           kLabel + R"(]},
          {"name":"btnYes","components":[{"type":"Button","onClick":[{"target":"/GameRoot/all_game/panelTip","call":"TipPanel.yesHandler"}]}],"children":[)" +
                                           kLabel + R"(]}]}]},
      {"name":"panelBuyCoinC","active":false}]}]}]})";
};

}  // namespace panels_test
