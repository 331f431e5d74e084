// Functions of the browser build that the page and its end-to-end test call
// through Module.ccall, to look at the running game from outside.
#ifdef __EMSCRIPTEN__
#include "app/ScreenCentre.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/components/Button.h"
#include "platform/components/Renderer.h"
#include "platform/components/RectTransform.h"
#include "platform/render/Geometry.h"
#include "platform/store/PreferenceStore.h"
#include "state/MadeLevels.h"
#include "state/ScreenChanges.h"

#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// A screen (one of the canvas-sized roots that slide in and out) at rest in
// the middle of the canvas.
bool shown(const char* name) {
  using namespace platform;
  GameObject* o = Engine::current().find(name);
  const std::optional<Vec2> centre = o ? screenCentreOf(*o) : std::nullopt;
  if (!centre) return false;
  return std::abs(centre->x - render::kCanvasWidth / 2) < 2 && std::abs(centre->y - render::kCanvasHeight / 2) < 2;
}

}  // namespace

extern "C" {

// 1 when the back key has nothing left to close or step back from: the main
// menu is the screen shown, nothing slides, and none of its panels (exit
// dialog, rating, hint shop, notices, the fade) is open. The page then lets
// the browser's back step leave the page instead of handing it to the game.
EMSCRIPTEN_KEEPALIVE int slidora_back_leaves() {
  using namespace platform;
  Engine& engine = Engine::current();
  GameObject* canvas = engine.find("Canvas_Main");
  GameObject* menu = engine.find("all_mainMenu");
  if (!canvas || !menu || !shown("all_mainMenu") || shown("all_level")) return 0;
  for (const auto& child : canvas->children()) {
    if (child.get() != menu && child->activeInHierarchy() && child->getComponent<RectTransform>()) return 0;
  }
  return 1;
}

// The stored whole number of a preference key, or fallback when it holds none.
EMSCRIPTEN_KEEPALIVE int slidora_pref_int(const char* key, int fallback) {
  return platform::prefs().findInt(key).value_or(fallback);
}

// The first active object of that name or path ("level2/lock"), as JSON:
// {"active":false} when there is none, else its centre in canvas pixels
// (as the scripts' `tap` finds it), whether its image or label is drawn
// (null when it has neither) and whether the mouse lights it (null when it
// is no button), e.g. {"active":true,"x":360,"y":580,"drawn":true,"hovered":false}.
EMSCRIPTEN_KEEPALIVE const char* slidora_object(const char* name) {
  using namespace platform;
  static std::string answer;
  GameObject* o = Engine::current().find(name);
  const std::optional<Vec2> centre = o ? screenCentreOf(*o) : std::nullopt;
  if (!centre) return (answer = "{\"active\":false}").c_str();
  const Vec2 screen = *centre;
  const auto* renderer = o->getComponent<Renderer>();
  const auto* button = o->getComponent<Button>();
  char text[160];
  std::snprintf(text, sizeof text, "{\"active\":true,\"x\":%.1f,\"y\":%.1f,\"drawn\":%s,\"hovered\":%s}", screen.x,
                screen.y, renderer ? (renderer->enabled ? "true" : "false") : "null",
                button ? (button->hovered() ? "true" : "false") : "null");
  return (answer = text).c_str();
}

// The screens as the back key and navigation presses find them, as JSON:
// {"shown":"main menu","changing":false,"accepts":true}. A press of the back
// key acts only on a shown screen with no change running (and, on level
// selection and the game screen, with the input lock free), so the page's
// test waits for this before it presses.
EMSCRIPTEN_KEEPALIVE const char* slidora_screens() {
  static std::string answer;
  const ScreenChanges& screens = ScreenChanges::get();
  char text[128];
  std::snprintf(text, sizeof text, "{\"shown\":\"%s\",\"changing\":%s,\"accepts\":%s}",
                ScreenChanges::nameOf(screens.shown()), screens.changing() ? "true" : "false",
                screens.acceptsPresses() ? "true" : "false");
  return (answer = text).c_str();
}

// The record of the daily or endless level being played, once it is made
// (the line `slidora-levels daily` or `endless` prints); "" before, and
// when a pack's level is played.
EMSCRIPTEN_KEEPALIVE const char* slidora_made_level() {
  static std::string answer;
  answer = MadeLevels::get().recordLine().value_or("");
  return answer.c_str();
}

}  // extern "C"
#endif
