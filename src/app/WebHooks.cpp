// Functions of the browser build that the page and its end-to-end test call
// through Module.ccall, to look at the running game from outside.
#ifdef __EMSCRIPTEN__
#include "app/ScreenCentre.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/components/Renderer.h"
#include "platform/store/PreferenceStore.h"
#include "state/MadeLevels.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

extern "C" {

// The stored whole number of a preference key, or fallback when it holds none.
EMSCRIPTEN_KEEPALIVE int slidora_pref_int(const char* key, int fallback) {
  return platform::prefs().findInt(key).value_or(fallback);
}

// The first active object of that name or path ("level2/lock"), as JSON:
// {"active":false} when there is none, else its centre in canvas pixels
// (as the scripts' `tap` finds it) and whether its image or label is drawn
// (null when it has neither), e.g. {"active":true,"x":360,"y":580,"drawn":true}.
EMSCRIPTEN_KEEPALIVE const char* slidora_object(const char* name) {
  using namespace platform;
  static std::string answer;
  GameObject* o = Engine::current().find(name);
  const std::optional<Vec2> centre = o ? screenCentreOf(*o) : std::nullopt;
  if (!centre) return (answer = "{\"active\":false}").c_str();
  const Vec2 screen = *centre;
  const auto* renderer = o->getComponent<Renderer>();
  char text[128];
  std::snprintf(text, sizeof text, "{\"active\":true,\"x\":%.1f,\"y\":%.1f,\"drawn\":%s}", screen.x, screen.y,
                renderer ? (renderer->enabled ? "true" : "false") : "null");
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
