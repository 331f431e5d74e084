#include "scene/MainScript.h"

#include "platform/Log.h"
#include "platform/Registry.h"
#include "state/GameData.h"

void MainScript::awake() { instance = refAs<MainScript>(); }

void MainScript::start() { GameData::getInstance().main = refAs<MainScript>(); }

void MainScript::gameWin() {
  GameData::getInstance().isWin = true;
  platform::log::info("level won: difficulty {} level {}", GameData::difficulty, GameData::getInstance().cLevel + 1);
}

static const platform::Registration<MainScript> registration("MainScript", [](auto& t) {
  t.field("blockMoveSound", &MainScript::blockMoveSound);
  t.field("moveSound", &MainScript::moveSound);
  t.op("gameWin", &MainScript::gameWin);
});
