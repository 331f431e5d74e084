/*
 * Checks a running game for states it must not be in, while a script drives it. Each check returns
 * an empty string when it finds nothing wrong, or a sentence that begins with the kind of failure
 * and a colon. A caller takes a progress snapshot before a step and hands it to afterStep, which
 * runs the error, progress, screen and board checks in that order and stops at the first failure.
 * The banner check and the walk back to the main menu are called on their own; the walk sends
 * input and runs frames, so it changes the game it examines.
 */
#include "app/Invariants.h"

#include "app/Game.h"
#include "app/ScriptDriver.h"
#include "board/BlockOnMouseDrag.h"
#include "board/BlockTypes.h"
#include "board/SlidoraData.h"
#include "editor/EditorTest.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputState.h"
#include "platform/PointerRouter.h"
#include "platform/components/Button.h"
#include "platform/components/InputField.h"
#include "platform/components/Toggle.h"
#include "platform/components/Camera.h"
#include "platform/components/RectTransform.h"
#include "platform/render/Geometry.h"
#include "platform/resources/Resources.h"
#include "platform/store/PreferenceStore.h"
#include "services/AdvertScreen.h"
#include "state/Datas.h"
#include "state/GameData.h"
#include "state/ScreenChanges.h"
#include "state/StoredKeys.h"

#include <algorithm>
#include <cstdio>
#include <array>
#include <vector>

using namespace platform;

namespace invariants {
namespace {

// The screens that screens() counts; one left out of this list could lie on the canvas without
// being noticed.
constexpr std::array kScreens{Screen::MainMenu, Screen::LevelSelection, Screen::Game, Screen::Editor};
// Panels that open over a screen; each must belong to the screen shown.
constexpr std::array kPanels{"panelWin", "panelTip", "panelBuyCoinC", "tutorial", "rateapp", "panelShop", "Exit"};

Engine& engine() { return Engine::current(); }

// Judges a panel by its centre alone, so one that overlaps the canvas by less than half counts as
// off it. Without a main camera nothing is on the canvas.
bool onCanvas(const GameObject& panel) {
  const Camera* camera = Camera::main();
  if (!camera) return false;
  Vec3 world = panel.position();
  if (const auto* rect = panel.getComponent<RectTransform>()) world = rect->worldCentre();
  const Vec2 p = camera->worldToScreen(world);
  return p.x >= 0 && p.y >= 0 && p.x < render::kCanvasWidth && p.y < render::kCanvasHeight;
}

// The canvas rectangle an object's widget rectangle covers.
render::RectF canvasBox(const RectTransform& rect, const Camera& camera) {
  // The bounds start inside out, so the first corner replaces all four. Taking the extremes over
  // every corner gives an upright box even for a turned rectangle or a flipped y axis.
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  for (const Vec3& corner : rect.worldCorners()) {
    const Vec2 p = camera.worldToScreen(corner);
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  return {left, top, right - left, bottom - top};
}

// One pass over the object's components: most objects carry none of these.
bool isControl(const GameObject& o) {
  // A disabled widget does not end the search, as a later component of the same object may still
  // take presses.
  for (const auto& c : o.components()) {
    if (const auto* button = dynamic_cast<const Button*>(c.get()))
      if (button->enabled() && button->interactable) return true;
    if (const auto* toggle = dynamic_cast<const Toggle*>(c.get()))
      if (toggle->enabled() && toggle->interactable) return true;
    if (const auto* field = dynamic_cast<const InputField*>(c.get()))
      if (field->enabled()) return true;
  }
  return false;
}

// An object counts as within itself.
bool isWithin(const GameObject& o, const GameObject& ancestor) {
  for (const GameObject* at = &o; at; at = at->parent())
    if (at == &ancestor) return true;
  return false;
}

const GameObject& rootOf(const GameObject& o) {
  const GameObject* at = &o;
  while (at->parent()) at = at->parent();
  return *at;
}

// The fewest moves each level of difficulty d stores under "s", 0 without one.
const std::vector<int>& packMinimums(int d) {
  // Each pack is read once per process and kept, because the progress check runs after every step.
  static std::array<std::vector<int>, 5> minimums;
  static std::array<bool, 5> read{};
  if (d < 0 || d > 4) {
    static const std::vector<int> none;
    return none;
  }
  if (!read[size_t(d)]) {
    // Marked before loading, so a pack that cannot be loaded is not tried again; its list stays
    // empty, which callers take as no known minimum.
    read[size_t(d)] = true;
    const std::string path = "slidora/" + std::to_string(d);
    if (const auto text = Resources::loadText(path))
      for (const std::string& line : Datas::splitLines(*text)) {
        // A line without a record still adds an entry of 0, which keeps the index in the list
        // equal to the line's place in the pack.
        const Json record = line.find('{') == std::string::npos ? Json() : Json::parse(line, path);
        minimums[size_t(d)].push_back(std::max(0, record["s"]["moves"].asInt()));
      }
  }
  return minimums[size_t(d)];
}

}  // namespace

Progress readProgress() {
  Progress p;
  const PreferenceStore& store = prefs();
  // Only the keys present are read: one listing instead of a query per level.
  for (const std::string& key : store.keys()) {
    // The key's prefix picks the map it goes to; keys with another prefix are left out of the
    // snapshot.
    std::map<std::string, int>* into = key.starts_with("levelPassed") ? &p.passed
                                       : key.starts_with("slidora_")  ? &p.solved
                                       : key.starts_with("moves_")    ? &p.fewest
                                                                      : nullptr;
    // A value that cannot be had as an integer is left out, so progressLost reports it as lost if
    // the earlier snapshot held it.
    if (into)
      if (auto v = store.findInt(key)) (*into)[key] = *v;
  }
  p.hints = store.getInt(StoredKeys::tipRemain, StoredKeys::tipRemainDefault);
  return p;
}

// Walks only the keys of the earlier snapshot, so new entries are always allowed. Passed counts
// may only rise and fewest moves may only fall: a record going from 12 to 10 is fine, from 12 to
// 14 is reported. The new snapshot is then checked by itself.
std::string progressLost(const Progress& before, const Progress& now) {
  for (const auto& [key, value] : before.solved) {
    auto it = now.solved.find(key);
    // Only a value of 1 is a solved mark; an entry with another value may change or vanish.
    if (value == 1 && (it == now.solved.end() || it->second != 1))
      return "progress: the solved mark " + key + " was lost";
  }
  for (const auto& [key, value] : before.passed) {
    auto it = now.passed.find(key);
    if (it == now.passed.end() || it->second < value)
      return "progress: " + key + " went down from " + std::to_string(value);
  }
  for (const auto& [key, value] : before.fewest) {
    auto it = now.fewest.find(key);
    if (it == now.fewest.end() || it->second > value)
      return "progress: the fewest moves " + key + " went up from " + std::to_string(value) + " or were lost";
  }
  return progressImpossible(now);
}

std::string progressImpossible(const Progress& now) {
  if (now.hints < 0) return "progress: " + std::to_string(now.hints) + " hints are stored";
  for (const auto& [key, value] : now.fewest) {
    int d = 0, l = 0;
    // The key "moves_2_7" gives difficulty 2 and level index 7; a key without both numbers is
    // skipped.
    if (std::sscanf(key.c_str(), "moves_%d_%d", &d, &l) != 2) continue;
    const std::vector<int>& minimums = packMinimums(d);
    // A negative index turns into a huge unsigned one and so falls outside the list. A minimum of
    // 0 means unknown and allows any count.
    const int minimum = size_t(l) < minimums.size() ? minimums[size_t(l)] : 0;
    if (minimum > 0 && value < minimum)
      return "progress: " + key + " = " + std::to_string(value) + " is below the level's minimum " +
             std::to_string(minimum);
  }
  return {};
}

bool settled(ScriptContext&) {
  // Nothing moves, no scene load or start is on the way, no input queued,
  // and no shown solution is between the steps of one of its moves.
  const ScreenChanges& owner = ScreenChanges::get();
  if (owner.changing() || !engine().settled()) return false;
  if (owner.shown() != Screen::Editor) return true;
  // An editor without a test object has no solution playing and counts as settled.
  const EditorTest* test = engine().findObjectOfType<EditorTest>();
  return !test || !test->playing();
}

// Runs at most 60 frames for each second given, so 2 seconds allow 120. It returns silently when
// the limit is reached, so callers must look at the state themselves. An advert with time
// remaining keeps the frames going even when all else is still.
void settle(ScriptContext& ctx, float seconds) {
  const int limit = int(seconds * 60);
  for (int i = 0; i < limit && !engine().quitRequested(); ++i) {
    const services::AdvertScreen* advert = services::AdvertScreen::current();
    if (settled(ctx) && (!advert || advert->remaining <= 0)) return;
    ctx.frames(1);
  }
}

std::string screens() {
  const ScreenChanges& owner = ScreenChanges::get();
  // During a change two screens may rightly share the canvas, so no verdict is given.
  if (owner.changing()) return {};
  std::string names;
  int shownCount = 0;
  bool any = false;
  const GameObject* visible = nullptr;
  for (Screen screen : kScreens) {
    const GameObject* panel = owner.panel(screen);
    if (!panel) continue;
    any = true;
    // A screen may stay active while it is parked off the canvas; such a one is not counted.
    if (!panel->activeInHierarchy() || !onCanvas(*panel)) continue;
    ++shownCount;
    visible = panel;
    names += std::string(names.empty() ? "" : ", ") + ScreenChanges::nameOf(screen);
  }
  if (!any) return {};  // the loading screen: no screen has started yet
  if (shownCount != 1)
    return "screens: " + std::to_string(shownCount) + " screens on the canvas" +
           (names.empty() ? "" : " (" + names + ")");
  const GameObject* shown = owner.panel(owner.shown());
  // Since visible is not null here, passing this test also proves that shown is not null, which
  // the rootOf call below needs.
  if (shown != visible)
    return std::string("screens: the owner shows the ") + ScreenChanges::nameOf(owner.shown()) + " but the " + names +
           " is on the canvas";
  for (const char* name : kPanels)
    for (const GameObject* panel : engine().findAll(name))
      if (panel->activeInHierarchy() && onCanvas(*panel) && &rootOf(*panel) != &rootOf(*shown))
        return std::string("screens: the panel \"") + name + "\" of another screen is shown over the " + names;
  return {};
}

std::string grid() {
  const GameObject* container = engine().find("gridContainer");
  // Without a board there is nothing to compare.
  if (!container) return {};
  const SlidoraData& cells = SlidoraData::getInstance();
  const int32_t w = cells.width(), h = cells.height();
  // Counts the blocks over each cell, row by row: on a board 6 wide, cell (2, 3) is entry 3 * 6 +
  // 2 = 20.
  std::vector<int> covered(size_t(std::max(0, w * h)), 0);
  for (const auto& child : container->children()) {
    const auto* drag = child->getComponent<BlockOnMouseDrag>();
    if (!drag || child->destroyed() || !child->activeInHierarchy()) continue;
    if (!drag->canMove) return {};  // the red block is leaving through the exit
    int32_t x = 0, y = 0;
    BlockOnMouseDrag::cellOf(child->position(), x, y);
    const BlockTypes::Size size = BlockTypes::sizeOf(drag->type);
    for (int32_t dx = 0; dx < size.w; ++dx)
      for (int32_t dy = 0; dy < size.h; ++dy) {
        const int32_t cx = x + dx, cy = y + dy;
        // Must come before the count below, which would otherwise index outside the array.
        if (cx < 0 || cy < 0 || cx >= w || cy >= h)
          return "grid: a block of type " + std::to_string(drag->type) + " at (" + std::to_string(x) + ", " +
                 std::to_string(y) + ") reaches off the board";
        if (++covered[size_t(cy * w + cx)] > 1)
          return "grid: two blocks cover cell (" + std::to_string(cx) + ", " + std::to_string(cy) + ")";
      }
  }
  // Every count is 0 or 1 by now, as a second block on a cell has already returned. The stored
  // cells and the blocks must agree both ways: a 1 without a block fails, and so does a block over
  // any other value.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if ((cells.cell(x, y) == 1) != (covered[size_t(y * w + x)] == 1))
        return "grid: cell (" + std::to_string(x) + ", " + std::to_string(y) + ") holds " +
               std::to_string(cells.cell(x, y)) + " but " +
               (covered[size_t(y * w + x)] ? "a block covers it" : "no block covers it");
  return {};
}

std::string bannerClear() {
  const GameObject* strip = services::AdvertBanner::shownStrip();
  const Camera* camera = Camera::main();
  const auto* stripRect = strip ? strip->getComponent<RectTransform>() : nullptr;
  if (!stripRect || !camera) return {};
  const render::RectF banner = canvasBox(*stripRect, *camera);
  std::string covered;
  // The callback returns true in every case, so the walk goes on and the message names all covered
  // controls, not just the first.
  engine().forEachObject([&](GameObject& o) {
    if (!isControl(o)) return true;
    const auto* rect = o.getComponent<RectTransform>();
    if (!rect || isWithin(o, *strip)) return true;
    const render::RectF box = canvasBox(*rect, *camera);
    // Only the centre of the overlap is probed. A control from y 600 to 700 and a strip from 650
    // to 720 meet from 650 to 700 and are tested at 675.
    const render::RectF shared = render::RectF::intersection(box, banner);
    if (shared.empty()) return true;
    // Covered where they meet when a press there lands on the strip but,
    // were the strip not there, would land on the control: a control drawn
    // over the strip (a full-screen advert's) is not covered, and one under
    // a dim layer or panel is out of the player's reach anyway.
    const GameObject* top = PointerRouter::hitTest(shared.centre());
    if (!top || !isWithin(*top, *strip)) return true;
    // The second probe leaves the strip out, to find what a press would reach without it.
    const GameObject* under = PointerRouter::hitTest(shared.centre(), strip);
    if (!under || !isWithin(*under, o)) return true;
    covered += std::string(covered.empty() ? "" : ", ") + "\"" + o.name() + "\" (canvas y " +
               std::to_string(int(box.y)) + " to " + std::to_string(int(box.bottom())) + ")";
    return true;
  });
  if (covered.empty()) return {};
  return "banner: the banner strip (canvas y " + std::to_string(int(banner.y)) + " to " +
         std::to_string(int(banner.bottom())) + ") covers " + covered;
}

std::string afterStep(ScriptContext& ctx, const Progress& before) {
  if (const std::string error = ctx.unexpectedError(); !error.empty()) return "error: an error was logged: " + error;
  if (std::string lost = progressLost(before, readProgress()); !lost.empty()) return lost;
  // Errors and progress are judged after any step, but the screens and the board only at rest: a
  // block in the middle of a drag need not match the stored cells.
  if (!settled(ctx) || InputState::pointerDown()) return {};
  if (std::string s = screens(); !s.empty()) return s;
  return grid();
}

std::string wayBack(ScriptContext& ctx) {
  // Arrival is either an object named "Exit" being found, or the main menu at rest with no
  // full-screen advert over it.
  const auto home = [] {
    const ScreenChanges& owner = ScreenChanges::get();
    if (engine().find("Exit")) return true;
    return !owner.changing() && owner.shown() == Screen::MainMenu && !services::AdvertScreen::isOpen();
  };
  settle(ctx);
  // Home is tested before each press, so a game already there gets none. Each press is given a
  // frame to be delivered and then time to settle.
  for (int press = 0; press < 6 && !home(); ++press) {
    if (engine().quitRequested()) return {};
    InputEvent e;
    e.type = InputEvent::Type::BackKey;
    ctx.game().engine().queueInput(e);
    ctx.frames(1);
    settle(ctx);
  }
  // Quitting counts as a way out too.
  if (engine().quitRequested() || home()) return {};
  const ScreenChanges& owner = ScreenChanges::get();
  // settle may have run out of time, so a change that never ends is told apart from a screen that
  // ignores the key.
  if (owner.changing())
    return std::string("dead end: after six back-key presses the change from the ") +
           ScreenChanges::nameOf(owner.shown()) + " to the " + ScreenChanges::nameOf(owner.arriving()) +
           " still runs, refusing every press";
  return std::string("dead end: six back-key presses leave the ") + ScreenChanges::nameOf(owner.shown()) +
         (services::AdvertScreen::isOpen() ? " behind a full-screen advert" : "") + ", not the main menu";
}

// "grid: two blocks cover cell (1, 2)" gives "grid"; a text without a colon comes back whole.
std::string kindOf(const std::string& failure) { return failure.substr(0, failure.find(':')); }

}  // namespace invariants
