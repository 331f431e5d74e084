// Every label of every screen, in every language, fits its box at the size
// it is drawn (after shrinking): no word runs past the box, a one-line
// caption stays on one line, and the lines stay within the box's height.
#include "menus/LevelMenu.h"
#include "menus/PanelBuyCoin.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/components/Camera.h"
#include "platform/components/Label.h"
#include "platform/render/Display.h"
#include "platform/resources/Resources.h"
#include "scene/MainScript.h"
#include "scene/MusicScript.h"
#include "services/Localization.h"
#include "manager/GameManager.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform;

namespace {

const char* const kScenes[] = {"Loading", "MainMenu", "LevelMenu", "Game"};

// Labels whose text the code writes, with the longest text it writes there
// in the language that is set: move counts of three digits against a
// minimum of two (the packs' minimums stay below 100).
const std::pair<const char*, std::string (*)()> kCodeTexts[] = {
    {"lb_moves", [] { return MainScript::movesText(999, 99); }},
    {"lbMoves", [] { return MainScript::movesText(999, 99); }},
    {"lbOptimal", [] { return Localization::Get("lbOptimal"); }},
    {"txttitle",
     [] {
       std::string longest;
       for (int d = 0; d < 5; ++d)
         if (const std::string t = LevelMenu::titleOf(d); t.size() > longest.size()) longest = t;
       return longest;
     }},
    {"count", [] { return std::string("50 / 50"); }},
};

std::string pathOf(const GameObject& o) {
  std::string path = o.name();
  for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

TEST(LabelFit, EveryLabelOfEveryScreenFitsInEveryLanguage) {
  Resources::setRoot(std::filesystem::path(SLIDORA_SOURCE_DIR) / "resources");
  auto display = render::Display::createHeadless();
  ASSERT_NE(display, nullptr);
  Services::display = display.get();
  musicScript::loaded = true;  // no scene brings another in behind it
  int checked = 0;
  for (const char* sceneName : kScenes) {
    Engine engine;
    engine.setTemplateLoader([](const std::string& path) { return Resources::loadJson(path); });
    const auto data = Resources::loadJson(std::string("scenes/") + sceneName);
    ASSERT_TRUE(data) << sceneName;
    engine.loadSceneNow(sceneName, *data, LoadMode::Single);
    // The shops fill their rows when they first open.
    for (PanelBuyCoin* shop : [&] {
           std::vector<PanelBuyCoin*> found;
           engine.forEachObject(
               [&](GameObject& o) {
                 if (auto* s = o.getComponent<PanelBuyCoin>()) found.push_back(s);
                 return true;
               },
               true);
           return found;
         }()) {
      shop->panel = shop->gameObject().findChild("panel")->ref();
    }
    Localization* localization = engine.findObjectOfType<Localization>(true);
    ASSERT_NE(localization, nullptr) << sceneName;
    const Camera* camera = engine.findObjectOfType<Camera>(true);
    ASSERT_NE(camera, nullptr) << sceneName;
    for (size_t language = 0; language < localization->languages.size(); ++language) {
      localization->SetLanguage(int(language));
      engine.forEachObject(
          [&](GameObject& o) {
            if (auto* shop = o.getComponent<PanelBuyCoin>()) shop->initView();
            return true;
          },
          true);
      engine.forEachObject(
          [&](GameObject& o) {
            Label* label = o.getComponent<Label>();
            if (!label) return true;
            if (auto* localizer = o.getComponent<TextLocalizer>(); localizer && !localizer->key.empty())
              label->text = localization->GetString(localizer->key);
            for (const auto& [name, text] : kCodeTexts)
              if (o.name() == name) label->text = text();
            if (label->text.empty()) return true;
            render::TextStyle style;
            render::RectF box;
            if (!label->layout(*camera, style, box)) return true;
            const auto fit = display->fitText(label->text, style, box);
            ++checked;
            EXPECT_TRUE(fit.fits) << sceneName << " " << pathOf(o) << " in "
                                  << Localization::languageName(localization->languages[language]) << ": \""
                                  << label->text << "\" overflows its " << box.w << " x " << box.h << " box";
            return true;
          },
          true);
    }
  }
  musicScript::loaded = false;
  Services::display = nullptr;
  EXPECT_GT(checked, 200);
}

}  // namespace
