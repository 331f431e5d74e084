// The script driver's commands, all in this one table (the README lists the
// same). Object names may be paths ("bg/btnYes"); coordinates are
// design-canvas pixels from the top-left corner.
#include "Game.h"
#include "ScriptDriver.h"

#include "app/Invariants.h"

#include "app/Invariants.h"

#include "board/BlockOnMouseDrag.h"
#include "board/BlockTypes.h"
#include "board/SlidoraData.h"
#include "editor/EditorTest.h"
#include "editor/LevelEditor.h"
#include "platform/Engine.h"
#include "platform/components/Camera.h"
#include "state/MadeLevels.h"
#include "state/GameData.h"
#include "platform/GameObject.h"
#include "platform/Keys.h"
#include "platform/Log.h"
#include "platform/components/AudioSource.h"
#include "platform/components/Label.h"
#include "platform/components/Renderer.h"
#include "services/Localization.h"
#include "platform/store/PreferenceStore.h"

#include "platform/FieldCodec.h"
#include "platform/render/Display.h"

#include "services/Adverts.h"
#include "services/AnalyticsService.h"
#include "services/Leaderboard.h"
#include "services/PushMessages.h"
#include "state/Const.h"
#include "manager/GameManager.h"

#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace platform;

namespace {

// What a number argument may be: its range, and whether it must be whole.
// Every range is far beyond any real use and small enough that the
// conversions to int and float below stay defined.
struct Range {
  double lo, hi;
  bool whole = false;
};
constexpr Range kSeconds{0, 3600};
constexpr Range kFrameCount{0, 1000000, true};
constexpr Range kCanvas{-100000, 100000};  // canvas pixels and drags
constexpr Range kCanvasPixel{-100000, 100000, true};
constexpr Range kCell{-1000, 1000, true};  // board cells
constexpr Range kSlide{-1000, 1000};       // cells a drag goes
constexpr Range kTolerance{0, 255};
constexpr Range kBlockType{1, 5, true};
constexpr Range kCount{0, 1000000, true};

bool number(ScriptContext& ctx, const std::string& text, double& out, Range range) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(out)) {
    ctx.fail("\"" + text + "\" is not a number");
    return false;
  }
  if (out < range.lo || out > range.hi) {
    char bounds[64];
    std::snprintf(bounds, sizeof bounds, "%g..%g", range.lo, range.hi);
    ctx.fail("\"" + text + "\" is outside " + bounds);
    return false;
  }
  if (range.whole && out != std::trunc(out)) {
    ctx.fail("\"" + text + "\" is not a whole number");
    return false;
  }
  return true;
}

bool boolean(ScriptContext& ctx, const std::string& text, bool& out) {
  if (text == "true" || text == "false") {
    out = text == "true";
    return true;
  }
  ctx.fail("\"" + text + "\" must be true or false");
  return false;
}

void press(ScriptContext& ctx, const std::string& name) {
  GameObject* o = ctx.object(name);
  float x = 0, y = 0;
  if (o && ctx.centreOf(*o, x, y)) ctx.pointerDown(x, y);
}

// The block of the current board that covers a cell.
GameObject* blockAt(int32_t x, int32_t y) {
  GameObject* container = Engine::current().find("gridContainer");
  if (!container) return nullptr;
  for (const auto& child : container->children()) {
    auto* drag = child->getComponent<BlockOnMouseDrag>();
    if (!drag || !child->activeInHierarchy()) continue;
    int32_t cx = 0, cy = 0;
    BlockOnMouseDrag::cellOf(child->position(), cx, cy);
    const auto size = BlockTypes::sizeOf(drag->type);
    if (x >= cx && x < cx + size.w && y >= cy && y < cy + size.h) return child.get();
  }
  return nullptr;
}

LevelEditor* levelEditor(ScriptContext& ctx) {
  GameObject* canvas = Engine::current().find("Canvas");
  LevelEditor* editor = canvas ? canvas->getComponent<LevelEditor>() : nullptr;
  if (!editor) ctx.fail("no level editor is open (\"Canvas\" with LevelEditor)");
  return editor;
}

// The block on the editor board that covers a cell.
GameObject* editorBlockAt(const LevelEditor& editor, int32_t x, int32_t y) {
  GameObject* container = editor.container.get();
  if (!container) return nullptr;
  for (const auto& child : container->children()) {
    const auto kind = editorBlockKind(child->name());
    if (!kind || child->destroyed()) continue;
    int32_t cx = 0, cy = 0;
    editor.cellOf(child->position(), cx, cy);
    if (x >= cx && x < cx + kind->w && y >= cy && y < cy + kind->h) return child.get();
  }
  return nullptr;
}

// Runs frames until the editor's solver line and "Show solution" have their
// answers (the solver works on its own thread), for at most two minutes: a
// search near the budget takes seconds in Release and much longer in the
// sanitizer build on a busy machine.
void settleSolvers(ScriptContext& ctx) {
  const auto busy = [] {
    Engine& engine = Engine::current();
    const LevelEditor* editor = engine.findObjectOfType<LevelEditor>();
    const EditorTest* test = engine.findObjectOfType<EditorTest>();
    return (editor && editor->solverBusy()) || (test && test->solverBusy());
  };
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (busy()) {
    if (std::chrono::steady_clock::now() > limit) return ctx.fail("the solver gave no answer within 120 s");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ctx.frames(1);
  }
}

// Runs frames until the daily or endless level being played is made (or
// has failed): it is made on a worker, in real time, while frames run.
void settleMadeLevel(ScriptContext& ctx) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (MadeLevels::get().state() == LevelPreparer::State::Preparing) {
    if (std::chrono::steady_clock::now() > limit) return ctx.fail("the level was not made within 120 s");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ctx.frames(1);
  }
  ctx.frames(2);  // the board lays it out at the end of a frame
}

constexpr int kMoveSteps = 8;

void move(ScriptContext& ctx, double dx, double dy) {
  const float x0 = ctx.pointerX(), y0 = ctx.pointerY();
  for (int i = 1; i <= kMoveSteps; ++i)
    ctx.pointerMove(x0 + float(dx) * i / kMoveSteps, y0 + float(dy) * i / kMoveSteps);
}

const std::map<std::string, ScriptCommand> table = {
    {"wait",
     {"wait SECONDS", 1, 1,
      [](ScriptContext& ctx, const auto& a) {
        double s = 0;
        if (!number(ctx, a[0], s, kSeconds)) return;
        const double step = 1.0 / 60.0;  // the headless clock
        ctx.frames(int(std::ceil(s / step - 1e-9)));
      }}},
    {"frames",
     {"frames N", 1, 1,
      [](ScriptContext& ctx, const auto& a) {
        double n = 0;
        if (number(ctx, a[0], n, kFrameCount)) ctx.frames(int(n));
      }}},
    {"tap",
     {"tap NAME", 1, 1,
      [](ScriptContext& ctx, const auto& a) {
        press(ctx, a[0]);
        if (!ctx.failed()) ctx.pointerUp();
      }}},
    {"press", {"press NAME", 1, 1, [](ScriptContext& ctx, const auto& a) { press(ctx, a[0]); }}},
    {"press-at",
     {"press-at X Y", 2, 2,
      [](ScriptContext& ctx, const auto& a) {
        double x = 0, y = 0;
        if (number(ctx, a[0], x, kCanvas) && number(ctx, a[1], y, kCanvas)) ctx.pointerDown(float(x), float(y));
      }}},
    {"move",
     {"move DX DY", 2, 2,
      [](ScriptContext& ctx, const auto& a) {
        double dx = 0, dy = 0;
        if (number(ctx, a[0], dx, kCanvas) && number(ctx, a[1], dy, kCanvas)) move(ctx, dx, dy);
      }}},
    {"release", {"release", 0, 0, [](ScriptContext& ctx, const auto&) { ctx.pointerUp(); }}},
    {"key",
     {"key back|NAME", 1, 1,
      [](ScriptContext& ctx, const auto& a) {
        InputEvent e;
        if (a[0] == "back") {
          e.type = InputEvent::Type::BackKey;
        } else if (const std::optional<KeyPress> press = parseKeyName(a[0])) {
          e.type = InputEvent::Type::Key;
          e.key = *press;
        } else {
          return ctx.fail("\"" + a[0] +
                          "\" is not a key the game uses (Tab, Shift+Tab, Left, Return, Space, u, Ctrl+z...)");
        }
        ctx.game().engine().queueInput(e);
        ctx.frames(1);
      }}},
    {"expect-active",
     {"expect-active NAME true|false", 2, 2,
      [](ScriptContext& ctx, const auto& a) {
        bool want = false;
        if (!boolean(ctx, a[1], want)) return;
        const bool active = ctx.game().engine().find(a[0]) != nullptr;
        if (active != want) ctx.fail("\"" + a[0] + "\" is " + (active ? "active" : "not active"));
      }}},
    {"expect-on-screen",
     {"expect-on-screen NAME true|false", 2, 2,
      [](ScriptContext& ctx, const auto& a) {
        // Whether the object's centre lies on the canvas: which of the screens
        // that slide side by side is the one shown.
        bool want = false;
        if (!boolean(ctx, a[1], want)) return;
        // A screen that was switched off when it left is not on the canvas.
        if (!want && !ctx.game().engine().find(a[0])) return;
        GameObject* o = ctx.object(a[0]);
        float x = 0, y = 0;
        if (!o || !ctx.centreOf(*o, x, y)) return;
        using platform::render::kCanvasHeight, platform::render::kCanvasWidth;
        const bool shown = x >= 0 && y >= 0 && x < kCanvasWidth && y < kCanvasHeight;
        if (shown != want)
          ctx.fail("\"" + a[0] + "\" is " + (shown ? "on" : "off") + " the canvas (centre at " +
                   std::to_string(int(x)) + ", " + std::to_string(int(y)) + ")");
      }}},
    {"expect-drawn",
     {"expect-drawn NAME true|false", 2, 2,
      [](ScriptContext& ctx, const auto& a) {
        bool want = false;
        if (!boolean(ctx, a[1], want)) return;
        GameObject* o = ctx.object(a[0]);
        if (!o) return;
        const auto* renderer = o->getComponent<Renderer>();
        if (!renderer) return ctx.fail("\"" + a[0] + "\" has no image or label");
        if (renderer->enabled != want) ctx.fail("\"" + a[0] + "\" is " + (renderer->enabled ? "drawn" : "not drawn"));
      }}},
    {"expect-playing",
     {"expect-playing CLIP true|false", 2, 2,
      [](ScriptContext& ctx, const auto& a) {
        bool want = false;
        if (!boolean(ctx, a[1], want)) return;
        bool playing = false;
        ctx.game().engine().forEachObject(
            [&](GameObject& o) {
              for (auto* source : o.getComponentsInChildren<AudioSource>(true))
                if (source->clip == a[0] && source->isPlaying()) playing = true;
              return false;  // each root covers its subtree
            },
            true);
        if (playing != want) ctx.fail("\"" + a[0] + "\" is " + (playing ? "playing" : "not playing"));
      }}},
    {"language",
     {"language NAME", 1, 1,
      [](ScriptContext& ctx, const auto& a) {
        Localization* localization = Localization::Instance();
        if (!localization) return ctx.fail("no language tables are loaded");
        for (size_t i = 0; i < localization->languages.size(); ++i)
          if (Localization::languageName(localization->languages[i]) == a[0]) return localization->SetLanguage(int(i));
        ctx.fail("no language \"" + a[0] + "\"");
      }}},
    {"expect-text",
     {"expect-text NAME TEXT", 2, -1,
      [](ScriptContext& ctx, const auto& a) {
        GameObject* o = ctx.object(a[0]);
        if (!o) return;
        Label* label = Label::firstOn(o);  // hidden labels can be checked too
        if (!label) return ctx.fail("\"" + a[0] + "\" has no label");
        if (label->text != a[1]) ctx.fail("the text is \"" + label->text + "\"");
      }}},
    {"expect-log",
     {"expect-log TEXT", 1, -1,
      [](ScriptContext& ctx, const auto& a) {
        size_t found = 0;
        if (!log::recordedContains(a[0], ctx.logMark, &found))
          return ctx.fail("no log line since the previous expect-log contains \"" + a[0] + "\"");
        ctx.logMark = found + 1;
      }}},
    {"expect-pref",
     {"expect-pref int|text KEY VALUE|none", 3, -1,
      [](ScriptContext& ctx, const auto& a) {
        if (a[2] == "none") {
          if (prefs().contains(a[1])) ctx.fail("a value is stored under \"" + a[1] + "\"");
        } else if (a[0] == "int") {
          const auto v = prefs().findInt(a[1]);
          if (!v) return ctx.fail("no integer is stored under \"" + a[1] + "\"");
          if (std::to_string(*v) != a[2]) ctx.fail("the stored value is " + std::to_string(*v));
        } else if (a[0] == "text") {
          const auto v = prefs().findText(a[1]);
          if (!v) return ctx.fail("no text is stored under \"" + a[1] + "\"");
          if (*v != a[2]) ctx.fail("the stored text is \"" + *v + "\"");
        } else {
          ctx.fail("the type must be int or text");
        }
      }}},
    {"screenshot",
     {"screenshot FILE.png", 1, 1,
      [](ScriptContext& ctx, const auto& a) {
        ctx.game().requestScreenshot(a[0]);
        ctx.frames(1);
        if (!ctx.game().lastScreenshotSaved()) ctx.fail("the screenshot could not be written");
      }}},
    {"expect-pixel",
     {"expect-pixel X Y RRGGBB [TOLERANCE]", 3, 4,
      [](ScriptContext& ctx, const auto& a) {
        double x = 0, y = 0, tolerance = 8;
        Color want;
        if (!number(ctx, a[0], x, kCanvasPixel) || !number(ctx, a[1], y, kCanvasPixel)) return;
        if (a.size() > 3 && !number(ctx, a[3], tolerance, kTolerance)) return;
        // Written without "#", which starts a comment in scripts.
        if (!readColor(Json("#" + a[2]), want)) return ctx.fail("\"" + a[2] + "\" is not a colour RRGGBB");
        ctx.game().requestDrawnFrame();
        ctx.frames(1);
        const Color got = ctx.game().display().readPixel(int(x), int(y));
        const auto channel = [](float v) { return int(std::lround(v * 255)); };
        const int worst =
            std::max({std::abs(channel(got.r) - channel(want.r)), std::abs(channel(got.g) - channel(want.g)),
                      std::abs(channel(got.b) - channel(want.b))});
        if (worst > tolerance) {
          char text[64];
          std::snprintf(text, sizeof text, "the pixel is #%02x%02x%02x", channel(got.r), channel(got.g),
                        channel(got.b));
          ctx.fail(text);
        }
      }}},
    {"expect-image-size",
     {"expect-image-size FILE.png WIDTH HEIGHT", 3, 3,
      [](ScriptContext& ctx, const auto& a) {
        SDL_Surface* image = IMG_Load(a[0].c_str());
        if (!image) return ctx.fail("\"" + a[0] + "\" cannot be read as an image");
        const std::string size = std::to_string(image->w) + " " + std::to_string(image->h);
        SDL_FreeSurface(image);
        if (size != a[1] + " " + a[2]) ctx.fail("the image is " + size);
      }}},
    {"drag-block",
     {"drag-block X Y CELLS", 3, 3,
      [](ScriptContext& ctx, const auto& a) {
        double x = 0, y = 0, cells = 0;
        if (!number(ctx, a[0], x, kCell) || !number(ctx, a[1], y, kCell) || !number(ctx, a[2], cells, kSlide)) return;
        GameObject* block = blockAt(int32_t(x), int32_t(y));
        if (!block) return ctx.fail("no block covers cell (" + a[0] + ", " + a[1] + ")");
        float sx = 0, sy = 0;
        if (!ctx.centreOf(*block, sx, sy)) return;
        // Read before the press: its frame may take the block away (a scene
        // that was loading replaces the board).
        const auto* drag = block->getComponent<BlockOnMouseDrag>();
        const bool alongX = drag && drag->movesAlongX();
        const float pixels = float(cells) * GameData::getInstance().tileWidth / Camera::main()->unitsPerPixel();
        ctx.pointerDown(sx, sy);
        if (alongX)
          move(ctx, pixels, 0);
        else
          move(ctx, 0, -pixels);  // up the board is up the screen
        ctx.pointerUp();
        ctx.frames(15);  // the snap takes 0.2 s
      }}},
    {"expect-cell",
     {"expect-cell X Y 0|1", 3, 3,
      [](ScriptContext& ctx, const auto& a) {
        double x = 0, y = 0, want = 0;
        if (!number(ctx, a[0], x, kCell) || !number(ctx, a[1], y, kCell) || !number(ctx, a[2], want, kCell)) return;
        const int32_t got = SlidoraData::getInstance().cell(int32_t(x), int32_t(y));
        if (got != int32_t(want)) ctx.fail("the cell holds " + std::to_string(got));
      }}},
    {"expect-grid",
     {"expect-grid ROW...", 1, 20,
      [](ScriptContext& ctx, const auto& a) {
        // The whole occupancy grid, one word of 0s and 1s per row, the top
        // row first (as the board is seen).
        const SlidoraData& grid = SlidoraData::getInstance();
        if (int32_t(a.size()) != grid.height())
          return ctx.fail("the grid has " + std::to_string(grid.height()) + " rows, not " + std::to_string(a.size()));
        for (int32_t row = 0; row < grid.height(); ++row) {
          const int32_t y = grid.height() - 1 - row;
          std::string got;
          for (int32_t x = 0; x < grid.width(); ++x) got += grid.cell(x, y) == 1 ? '1' : '0';
          if (got != a[size_t(row)]) return ctx.fail("row y = " + std::to_string(y) + " is " + got);
        }
      }}},
    {"place-block",
     {"place-block TYPE X Y", 3, 3,
      [](ScriptContext& ctx, const auto& a) {
        double type = 0, x = 0, y = 0;
        if (!number(ctx, a[0], type, kBlockType) || !number(ctx, a[1], x, kCell) || !number(ctx, a[2], y, kCell))
          return;
        LevelEditor* editor = levelEditor(ctx);
        if (!editor) return;
        GameObject* palette = ctx.object("blocks" + a[0]);
        float sx = 0, sy = 0;
        if (!palette || !ctx.centreOf(*palette, sx, sy)) return;
        // The copy keeps the palette block's corner and the pointer's offset,
        // so moving the pointer by (target corner - palette corner) lands it.
        const Vec2 cell = editor->cellSize();
        const Vec3 target = editor->boardCorner() + Vec3{float(x) * cell.x, float(y) * cell.y, 0};
        const Vec3 delta = target - palette->position();
        const float perPixel = Camera::main()->unitsPerPixel();
        ctx.pointerDown(sx, sy);
        move(ctx, delta.x / perPixel, -delta.y / perPixel);
        ctx.pointerUp();
        settleSolvers(ctx);
      }}},
    {"lift-block",
     {"lift-block X Y DX DY", 4, 4,
      [](ScriptContext& ctx, const auto& a) {
        double x = 0, y = 0, dx = 0, dy = 0;
        if (!number(ctx, a[0], x, kCell) || !number(ctx, a[1], y, kCell) || !number(ctx, a[2], dx, kCell) ||
            !number(ctx, a[3], dy, kCell))
          return;
        LevelEditor* editor = levelEditor(ctx);
        if (!editor) return;
        GameObject* block = editorBlockAt(*editor, int32_t(x), int32_t(y));
        if (!block) return ctx.fail("no block of the editor board covers cell (" + a[0] + ", " + a[1] + ")");
        float sx = 0, sy = 0;
        if (!ctx.centreOf(*block, sx, sy)) return;
        const Vec2 cell = editor->cellSize();
        const float perPixel = Camera::main()->unitsPerPixel();
        ctx.pointerDown(sx, sy);
        move(ctx, float(dx) * cell.x / perPixel, -float(dy) * cell.y / perPixel);  // up the board is up the screen
        ctx.pointerUp();
        settleSolvers(ctx);
      }}},
    {"expect-invariants",
     {"expect-invariants", 0, 0,
      [](ScriptContext& ctx, const auto&) {
        // What the random-input explorer checks after each step, once things
        // have settled: one screen on the canvas with its own panels only,
        // the grid equal to the blocks, possible progress, no control under
        // the banner.
        invariants::settle(ctx);
        for (const std::string& why :
             {invariants::screens(), invariants::grid(), invariants::progressImpossible(invariants::readProgress()),
              invariants::bannerClear()})
          if (!why.empty()) return ctx.fail(why);
      }}},
    {"expect-banner-clear",
     {"expect-banner-clear", 0, 0,
      [](ScriptContext& ctx, const auto&) {
        invariants::settle(ctx);
        if (const std::string why = invariants::bannerClear(); !why.empty()) ctx.fail(why);
      }}},
    {"expect-way-back",
     {"expect-way-back", 0, 0,
      [](ScriptContext& ctx, const auto&) {
        if (const std::string why = invariants::wayBack(ctx); !why.empty()) ctx.fail(why);
      }}},
    {"wait-solver", {"wait-solver", 0, 0, [](ScriptContext& ctx, const auto&) { settleSolvers(ctx); }}},
    {"wait-level", {"wait-level", 0, 0, [](ScriptContext& ctx, const auto&) { settleMadeLevel(ctx); }}},
    {"load-scene",
     {"load-scene NAME", 1, 1,
      [](ScriptContext& ctx, const auto& a) {
        if (!ctx.game().engine().loadScene(a[0]))
          return ctx.fail("the scene \"" + a[0] + "\" is not in the scene list");
        ctx.frames(3);  // loaded at the end of the first, started in the next
      }}},
    {"inbox-message",
     {"inbox-message FROM BODY", 2, -1,
      [](ScriptContext& ctx, const auto& a) {
        // A push message as the local service receives one: a file in the inbox.
        const std::filesystem::path inbox = services::PushService::inbox();
        if (inbox.empty()) return ctx.fail("the game has no data directory");
        std::error_code error;
        std::filesystem::create_directories(inbox, error);
        static int count = 0;
        // Written under another name and renamed into place, as the inbox asks.
        const std::filesystem::path file = inbox / ("script-" + std::to_string(++count) + ".json");
        const std::filesystem::path part = file.string() + ".part";
        Json::Tree message = {{"from", a[0]}, {"body", a[1]}};
        std::ofstream(part, std::ios::binary) << message.dump();
        std::filesystem::rename(part, file, error);
        if (error || !std::filesystem::exists(file)) ctx.fail("the message file could not be written");
      }}},
    {"expect-analytics",
     {"expect-analytics COUNT EVENT [PARAMETER VALUE]", 2, 4,
      [](ScriptContext& ctx, const auto& a) {
        double want = 0;
        if (!number(ctx, a[0], want, kCount)) return;
        if (a.size() == 3) return ctx.fail("a parameter needs a value");
        const int64_t got =
            services::AnalyticsService::get().countEvents(a[1], a.size() > 2 ? a[2] : "", a.size() > 3 ? a[3] : "");
        if (got != int64_t(want)) ctx.fail("the analytics table holds " + std::to_string(got) + " such events");
      }}},
    {"shop-row",
     {"shop-row N", 1, 1,
      [](ScriptContext& ctx, const auto& a) {
        // What the hint shop's row N does (0 to 2 hint packs, 3 the rewarded video).
        double row = 0;
        if (!number(ctx, a[0], row, kCount) || row > 3) return ctx.fail("the shop has rows 0 to 3");
        GameManager::getInstance().buy(int(row));
      }}},
    {"leaderboard",
     {"leaderboard", 0, 0,
      [](ScriptContext&, const auto&) {
        // The main menu's leaderboard button.
        GameManager::getInstance().ShowLeaderboard();
      }}},
    {"expect-score",
     {"expect-score PLAYER SCORE|none", 2, 2,
      [](ScriptContext& ctx, const auto& a) {
        for (const auto& e : services::LeaderboardService::get().top(Const::LEADER_BOARD_ID(), 1000))
          if (e.player == a[0]) {
            if (std::to_string(e.score) != a[1]) ctx.fail("the stored score is " + std::to_string(e.score));
            return;
          }
        if (a[1] != "none") ctx.fail("no score of \"" + a[0] + "\" is stored");
      }}},
    {"loading-screen",
     {"loading-screen banner|adverts", 1, 1,
      [](ScriptContext& ctx, const auto& a) {
        // The loading screen's advert steps: the banner when it starts, the
        // full-screen step once it has started loading the next scene.
        if (a[0] == "banner")
          Adverts::showBanner();
        else if (a[0] == "adverts")
          Adverts::runLoadingScreenStep(Adverts::logShowResult);
        else
          ctx.fail("the steps are banner and adverts");
      }}},
    {"quit", {"quit", 0, 0, [](ScriptContext& ctx, const auto&) { ctx.requestQuit(); }}},
};

}  // namespace

const std::map<std::string, ScriptCommand>& scriptCommands() { return table; }
