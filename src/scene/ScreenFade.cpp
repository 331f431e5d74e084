/*
 * Runs the one-second alpha tween of a black mask, either towards a scene or away from black. A
 * fade to a scene passes its refusals first and is entered with ScreenChanges before the tween
 * starts. What happens on each step and at the end is left to the caller's two callbacks.
 */
#include "scene/ScreenFade.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "state/ScreenChanges.h"

using namespace platform;

namespace {

Screen screenOfScene(const std::string& name) {
  if (name == "MainMenu") return Screen::MainMenu;
  if (name == "LevelMenu") return Screen::LevelSelection;
  if (name == "Game") return Screen::Game;
  return Screen::None;
}

void fade(Component& owner, Image& mask, float from, float to, ScreenFade::Clock clock, std::function<void(float)> step,
          std::function<void()> done) {
  mask.gameObject().setActive(true);
  // Only the starting colour is written here; each later alpha reaches the mask through `step`.
  mask.color = {0, 0, 0, from};
  auto& tween = Engine::current().tweens().value(&owner.gameObject(), from, to, 1);
  if (clock == ScreenFade::Clock::Real) tween.realTime();
  tween.onUpdate(std::move(step)).onComplete(std::move(done));
}

}  // namespace

bool ScreenFade::toScene(Component& owner, Screen from, Image* mask, const std::string& sceneName, Clock clock,
                         std::function<void(float)> step, std::function<void()> done) {
  // An active mask counts as a fade under way. After fromBlack, the mask therefore has to be
  // deactivated before toScene can start.
  if (!mask || mask->gameObject().activeSelf()) return false;
  if (!Engine::current().isInSceneList(sceneName)) {
    log::error("fade to scene \"{}\" refused: it is not in the scene list", sceneName);
    return false;
  }
  // A fade is a change of screens like a slide: none starts over another,
  // and it is over when the owner, whose tween loads the scene, is gone.
  if (!ScreenChanges::get().beginFade(from, screenOfScene(sceneName), &owner.gameObject())) return false;
  fade(owner, *mask, 0, 1, clock, std::move(step), std::move(done));
  return true;
}

void ScreenFade::fromBlack(Component& owner, Image* mask, Clock clock, std::function<void(float)> step,
                           std::function<void()> done) {
  if (mask) fade(owner, *mask, 1, 0, clock, std::move(step), std::move(done));
}
