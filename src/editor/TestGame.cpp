/*
 * Shows whether the test level is solved and starts it afresh on a press. start puts this object
 * into BoardListener::testPlay, through which the board's gameWin reaches win; restart undoes the
 * colour, stops a shown solution and rebuilds the board.
 */
#include "editor/TestGame.h"

#include "board/Slidora.h"
#include "editor/EditorTest.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/components/Image.h"
#include "platform/components/SpriteRenderer.h"
#include "state/GameData.h"
#include "manager/GameManager.h"

#include <random>

using namespace platform;

void TestGame::start() {
  GameManager::getInstance().init();
  BoardListener::testPlay = refAs<Behaviour>();
}

void TestGame::onPointerDown(const PointerEvent&) { restart(); }

// Colours whichever of the two components the object has, or both.
void TestGame::setColour(Color colour) {
  if (auto* sprite = gameObject().getComponent<SpriteRenderer>()) sprite->color = colour;
  if (auto* image = gameObject().getComponent<Image>()) image->color = colour;
}

void TestGame::win() {
  setColour({1, 0, 0, 1});
  GameData::getInstance().isWin = true;
  log::info("test level solved");
}

void TestGame::restart() {
  // A shown solution belongs to the board it started on.
  if (EditorTest* test = Engine::current().findObjectOfType<EditorTest>()) test->stopSolution();
  GameData& game = GameData::getInstance();
  game.isLock = false;
  setColour({1, 1, 1, 1});
  GameObject* boardObject = Engine::current().find("slidora");
  slidora* board = boardObject ? boardObject->getComponent<slidora>() : nullptr;
  // The playback was stopped above, so its remaining moves cannot land on the rebuilt board.
  // Clearing has to come before init lays the blocks out again.
  if (board) board->clear(false);
  GameData::difficulty = 0;
  static std::mt19937 random{std::random_device{}()};
  // Both ends of the distribution are included, hence the - 1: 40 levels give 0 to 39. The count
  // must be at least 1.
  game.cLevel = std::uniform_int_distribution<int32_t>(0, GameData::totalLevel[0] - 1)(random);
  if (board) board->init();
}

void registerTestGame() {
  platform::registerType<TestGame>("TestGame", [](auto& t) {
    t.op("win", &TestGame::win);
    t.op("restart", &TestGame::restart);
  });
}
