#include "scene/MainScript.h"

#include "board/Slidora.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "state/GameData.h"

void MainScript::awake() { instance = refAs<MainScript>(); }

void MainScript::start() {
  // Run on its own (no level selection beside it), the game screen starts
  // the current level at once.
  if (!platform::Engine::current().find("all_level")) init();
  GameData::getInstance().main = refAs<MainScript>();
}

void MainScript::init() {
  GameData::getInstance().currentScene = 2;
  if (platform::GameObject* board = platform::Engine::current().find("slidora"))
    if (auto* script = board->getComponent<slidora>()) script->init();
}

void MainScript::gameWin() {
  GameData::getInstance().isWin = true;
  platform::log::info("level won: difficulty {} level {}", GameData::difficulty, GameData::getInstance().cLevel + 1);
}

static const platform::Registration<MainScript> registration("MainScript", [](auto& t) {
  t.field("blockMoveSound", &MainScript::blockMoveSound);
  t.field("moveSound", &MainScript::moveSound);
  t.op("gameWin", &MainScript::gameWin);
  t.op("init", &MainScript::init);
});
