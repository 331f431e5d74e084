#include "app/Explorer.h"

#include "app/Game.h"
#include "app/Invariants.h"
#include "app/ScriptDriver.h"
#include "board/BlockOnMouseDrag.h"
#include "editor/LevelEditor.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/components/Button.h"
#include "platform/components/Camera.h"
#include "platform/components/RectTransform.h"
#include "platform/components/Toggle.h"
#include "platform/render/Geometry.h"
#include "services/AdvertScreen.h"
#include "state/ScreenChanges.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace platform;

namespace explorer {
namespace {

// How a child process ends; any other status is a crash.
constexpr int kHeld = 0;   // every step held (or the steps ran out)
constexpr int kQuit = 10;  // the game asked to quit: start it again
constexpr int kFailed = 11;

// The day the walks take for today: a Monday, whose daily puzzle (of the
// first difficulty) takes a few milliseconds to make, where a Saturday's
// takes a second (ten in the sanitizer build) at every start of the game.
constexpr const char* kWalkedDay = "2026-01-05";

// Commands whose failure is the fault itself, not a step that no longer fits.
bool isCheck(const std::string& line) {
  return line.starts_with("expect-invariants") || line.starts_with("expect-way-back") ||
         line.starts_with("expect-banner-clear");
}

// ---------------------------------------------------------------- the walk

std::string fixed(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

bool centreOnCanvas(const Camera* camera, const GameObject& o, float& x, float& y) {
  if (!camera) return false;
  Vec3 world = o.position();
  if (const auto* rect = o.getComponent<RectTransform>()) world = rect->worldCentre();
  const Vec2 p = camera->worldToScreen(world);
  x = p.x;
  y = p.y;
  return x >= 0 && y >= 0 && x < render::kCanvasWidth && y < render::kCanvasHeight;
}

// How the script driver finds this object: its name, or its parent's name
// and its own, when that finds it first; otherwise nothing (tap its point).
std::string pathTo(GameObject& o) {
  Engine& engine = Engine::current();
  if (engine.find(o.name()) == &o) return o.name();
  if (GameObject* parent = o.parent()) {
    const std::string path = parent->name() + "/" + o.name();
    if (engine.find(path) == &o) return path;
  }
  return {};
}

class Walker {
 public:
  explicit Walker(uint64_t seed) : random_(seed) {}

  Step next();
  // The settled screen and its open panels: a way back is tried once from each.
  bool newPlace();
  // The same with the banner strip shown: the strip is checked once over each.
  bool newBannerPlace();

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, std::max(0, n - 1))(random_); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  bool pressControl(Step& step);
  bool dragBlock(Step& step);
  bool editBlock(Step& step);

  std::mt19937_64 random_;
  std::string place() const;
  std::set<std::string> places_;
  std::set<std::string> bannerPlaces_;
};

bool Walker::pressControl(Step& step) {
  std::vector<std::pair<GameObject*, Vec2>> controls;
  const Camera* camera = Camera::main();
  Engine::current().forEachObject([&](GameObject& o) {
    const auto* button = o.getComponent<Button>();
    const auto* toggle = o.getComponent<Toggle>();
    float x = 0, y = 0;
    if (((button && button->enabled() && button->interactable) ||
         (toggle && toggle->enabled() && toggle->interactable)) &&
        centreOnCanvas(camera, o, x, y))
      controls.push_back({&o, {x, y}});
    return true;
  });
  if (controls.empty()) return false;
  auto [control, at] = controls[size_t(pick(int(controls.size())))];
  // Controls that end the game are pressed less often, so that the walk
  // reaches the deeper screens between one start of the game and the next.
  for (int again = 0; again < 1 && (control->name() == "btnQuit" || control->name() == "btnSubmit"); ++again)
    std::tie(control, at) = controls[size_t(pick(int(controls.size())))];
  const std::string path = pathTo(*control);
  if (!path.empty()) {
    step.lines.push_back("tap " + (path.find(' ') == std::string::npos ? path : "\"" + path + "\""));
  } else {
    step.lines.push_back("press-at " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)));
    step.lines.push_back("release");
  }
  return true;
}

bool Walker::dragBlock(Step& step) {
  GameObject* container = Engine::current().find("gridContainer");
  if (!container) return false;
  std::vector<GameObject*> blocks;
  for (const auto& child : container->children())
    if (const auto* drag = child->getComponent<BlockOnMouseDrag>();
        drag && child->activeInHierarchy() && !child->destroyed())
      blocks.push_back(child.get());
  if (blocks.empty()) return false;
  GameObject* block = blocks[size_t(pick(int(blocks.size())))];
  int32_t x = 0, y = 0;
  BlockOnMouseDrag::cellOf(block->position(), x, y);
  int cells = pick(4) + 1;
  if (chance(0.5)) cells = -cells;
  step.lines.push_back("drag-block " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(cells));
  return true;
}

bool Walker::editBlock(Step& step) {
  const LevelEditor* editor = Engine::current().findObjectOfType<LevelEditor>();
  const GameObject* editing = editor ? editor->editorScene.get() : nullptr;
  if (!editing || !editing->activeInHierarchy()) return false;
  const int w = editor->gridSizeX, h = editor->gridSizeY;
  if (chance(0.6)) {
    step.lines.push_back("place-block " + std::to_string(pick(5) + 1) + " " + std::to_string(pick(w)) + " " +
                         std::to_string(pick(h)));
    return true;
  }
  const GameObject* container = editor->container.get();
  if (!container || container->children().empty()) return false;
  const auto& children = container->children();
  const GameObject& block = *children[size_t(pick(int(children.size())))];
  if (!editorBlockKind(block.name())) return false;
  int32_t x = 0, y = 0;
  editor->cellOf(block.position(), x, y);
  step.lines.push_back("lift-block " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(pick(5) - 2) +
                       " " + std::to_string(pick(5) - 2));
  return true;
}

Step Walker::next() {
  Step step;
  for (int attempt = 0; attempt < 8 && step.lines.empty(); ++attempt) {
    const int roll = pick(100);
    if (roll < 38)
      pressControl(step);
    else if (roll < 55)
      dragBlock(step) || editBlock(step);
    else if (roll < 63)
      step.lines.push_back("key back");
    else if (roll < 71) {
      step.lines.push_back("press-at " + std::to_string(pick(int(render::kCanvasWidth))) + " " +
                           std::to_string(pick(int(render::kCanvasHeight))));
      step.lines.push_back("release");
    } else if (roll < 86) {
      // A few frames: the next press lands in the middle of a slide or fade.
      step.lines.push_back("frames " + std::to_string(pick(12) + 1));
    } else {
      static const double kWaits[] = {0.1, 0.25, 0.5, 1, 1.5, 2.5};
      step.lines.push_back("wait " + fixed(kWaits[pick(int(std::size(kWaits)))]));
    }
  }
  if (step.lines.empty()) step.lines.push_back("frames 1");
  return step;
}

std::string Walker::place() const {
  const ScreenChanges& owner = ScreenChanges::get();
  if (owner.changing() || owner.shown() == Screen::None) return {};
  std::string place = ScreenChanges::nameOf(owner.shown());
  for (const char* panel : {"panelWin", "panelTip", "panelBuyCoinC", "tutorial", "rateapp", "panelShop", "Exit",
                            "leaderboardPanel", "testScene", "advertScreen"})
    if (Engine::current().find(panel)) place += std::string("+") + panel;
  return place;
}

bool Walker::newPlace() {
  const std::string here = place();
  return !here.empty() && places_.insert(here).second;
}

bool Walker::newBannerPlace() {
  // Checking the strip walks every object: once a place keeps it cheap, and
  // what lies under the strip changes with the place, not within it.
  if (!services::AdvertBanner::shownStrip()) return false;
  const std::string here = place();
  return !here.empty() && bannerPlaces_.insert(here).second;
}

// ---------------------------------------------------------------- one game

// Runs lines of one step; a failed check is the fault, any other failed
// command means the step no longer fits (a replay with steps dropped).
std::string runStep(ScriptContext& ctx, const Step& step, bool& fits) {
  fits = true;
  for (const std::string& line : step.lines) {
    const ScriptLine parsed = ScriptDriver::parseLine(line);
    if (!parsed.command) {
      fits = false;
      return {};
    }
    ctx.clearFailure();
    parsed.command->run(ctx, parsed.args);
    if (ctx.failed()) {
      if (isCheck(line)) return ctx.failure();
      fits = false;
      return {};
    }
    if (ctx.game().engine().quitRequested()) break;
  }
  return {};
}

// The pipe's messages, one a line: "S <index>\t<line>" for each line of a
// step that ran (walks only), "F <index>\t<why>" for the failure, "P <key>
// <value>" for the progress left at a quit, "N <count>" for steps run.
struct Channel {
  FILE* out = nullptr;
  void send(const std::string& text) const {
    if (!out) return;
    std::fputs((text + "\n").c_str(), out);
    std::fflush(out);
  }
};

void sendProgress(const Channel& channel, const invariants::Progress& p) {
  for (const auto* map : {&p.solved, &p.passed, &p.fewest})
    for (const auto& [key, value] : *map) channel.send("P " + key + " " + std::to_string(value));
  channel.send("P tipRemain " + std::to_string(p.hints));
}

struct Life {
  size_t from = 0;          // index of the first step
  std::vector<Step> steps;  // replay: the steps to run; walk: empty
  size_t walkSteps = 0;     // walk: how many steps to make at most
  uint64_t seed = 0;
  invariants::Progress progress;  // what the previous run of the game left
};

// One run of the game, in this (child) process; returns its exit status.
int playLife(const Options& options, const Life& life, const Channel& channel) {
  Game game;
  if (!game.start(options)) {
    channel.send("F " + std::to_string(life.from) + "\tcrash: the game did not start");
    return kFailed;
  }
  ScriptContext ctx(game);
  invariants::Progress best = invariants::readProgress();
  if (std::string lost = invariants::progressLost(life.progress, best); !lost.empty()) {
    channel.send("F " + std::to_string(life.from) + "\t" + lost + " (over a start of the game)");
    return kFailed;
  }
  Walker walker(life.seed);
  const bool walking = life.steps.empty();
  const size_t count = walking ? life.walkSteps : life.steps.size();
  size_t index = life.from;
  for (size_t i = 0; i < count; ++i, ++index) {
    Step step = walking ? walker.next() : life.steps[i];
    if (walking && walker.newPlace()) step.lines.insert(step.lines.begin(), "expect-way-back");
    if (walking && walker.newBannerPlace()) step.lines.insert(step.lines.begin(), "expect-banner-clear");
    bool fits = true;
    std::string failure = runStep(ctx, step, fits);
    if (!fits) {
      // A step whose object is not there (the steps before it were dropped)
      // did nothing: it is left out of the walk or of the shorter script.
      if (!walking) channel.send("K " + std::to_string(index));
      continue;
    }
    if (walking)
      for (const std::string& line : step.lines) channel.send("S " + std::to_string(index) + "\t" + line);
    if (failure.empty()) failure = invariants::afterStep(ctx, best);
    if (!failure.empty()) {
      channel.send("F " + std::to_string(index) + "\t" + failure);
      return kFailed;
    }
    best = invariants::readProgress();
    channel.send("N " + std::to_string(index + 1));
    if (game.engine().quitRequested()) {
      sendProgress(channel, best);
      game.stop();
      return kQuit;
    }
  }
  game.stop();
  return kHeld;
}

// ---------------------------------------------------------------- processes

struct ChildResult {
  int status = kHeld;
  std::string failure;
  size_t failedAt = 0;
  size_t stepsDone = 0;          // index after the last step that held
  std::map<size_t, Step> steps;  // walk: the lines of each step
  std::set<size_t> skipped;      // replay: steps that did not fit
  invariants::Progress progress;
};

ChildResult runChild(const Options& options, const Life& life) {
  ChildResult result;
  result.stepsDone = life.from;
#ifdef _WIN32
  result.status = kFailed;
  result.failure = "crash: the explorer needs a POSIX system";
#else
  int fds[2];
  if (pipe(fds) != 0) {
    result.status = kFailed;
    result.failure = "crash: no pipe";
    return result;
  }
  std::cout.flush();
  std::cerr.flush();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    Channel channel{fdopen(fds[1], "w")};
    const int code = playLife(options, life, channel);
    std::fflush(nullptr);
    _exit(code);
  }
  close(fds[1]);
  FILE* in = fdopen(fds[0], "r");
  char buffer[8192];
  while (in && std::fgets(buffer, sizeof buffer, in)) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (line.size() < 2) continue;
    const char kind = line[0];
    const std::string rest = line.substr(2);
    const size_t tab = rest.find('\t');
    if (kind == 'S' && tab != std::string::npos) {
      result.steps[std::stoul(rest.substr(0, tab))].lines.push_back(rest.substr(tab + 1));
    } else if (kind == 'F' && tab != std::string::npos) {
      result.failedAt = std::stoul(rest.substr(0, tab));
      result.failure = rest.substr(tab + 1);
    } else if (kind == 'K') {
      result.skipped.insert(std::stoul(rest));
    } else if (kind == 'N') {
      result.stepsDone = std::stoul(rest);
    } else if (kind == 'P') {
      std::istringstream words(rest);
      std::string key;
      int value = 0;
      words >> key >> value;
      if (key == "tipRemain")
        result.progress.hints = value;
      else if (key.starts_with("levelPassed"))
        result.progress.passed[key] = value;
      else if (key.starts_with("moves_"))
        result.progress.fewest[key] = value;
      else
        result.progress.solved[key] = value;
    }
  }
  if (in) std::fclose(in);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status) &&
      (WEXITSTATUS(status) == kHeld || WEXITSTATUS(status) == kQuit || WEXITSTATUS(status) == kFailed)) {
    result.status = WEXITSTATUS(status);
  } else {
    result.status = kFailed;
    result.failedAt = result.stepsDone;
    result.failure = WIFSIGNALED(status) ? "crash: the game died of signal " + std::to_string(WTERMSIG(status))
                                         : "crash: the game exited with " + std::to_string(WEXITSTATUS(status));
  }
#endif
  return result;
}

std::filesystem::path freshDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "slidora-monkey-XXXXXX").string();
#ifndef _WIN32
  if (mkdtemp(pattern.data())) return pattern;
#endif
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "slidora-monkey";
  std::filesystem::create_directories(dir);
  return dir;
}

// Runs the steps from a fresh data directory, starting the game again after
// each quit. Its failure, and where it showed.
Outcome replay(Options options, const std::vector<Step>& steps) {
  Outcome outcome;
  const std::filesystem::path data = freshDataDir();
  options.dataDir = data;
  Life life;
  while (life.from < steps.size()) {
    life.steps.assign(steps.begin() + long(life.from), steps.end());
    ++outcome.launches;
    const ChildResult child = runChild(options, life);
    outcome.skipped.insert(outcome.skipped.end(), child.skipped.begin(), child.skipped.end());
    outcome.stepsRun = child.stepsDone;
    if (child.status == kFailed) {
      outcome.failure = child.failure;
      outcome.failedAt = child.failedAt;
      break;
    }
    if (child.status != kQuit || child.stepsDone <= life.from) break;
    life.progress = child.progress;
    life.from = child.stepsDone;
  }
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
  return outcome;
}

// Drops steps while the same kind of fault still shows, larger runs first.
std::vector<Step> shrink(const Options& options, std::vector<Step> steps, const std::string& kind, int& replays) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  // Whether the candidate still shows the fault; if so it is cut after the
  // step where the fault showed, without the steps that found nothing to do.
  const auto still = [&](std::vector<Step>& candidate) {
    ++replays;
    const Outcome outcome = replay(options, candidate);
    if (outcome.failure.empty() || invariants::kindOf(outcome.failure) != kind) return false;
    std::vector<Step> kept;
    const std::set<size_t> skipped(outcome.skipped.begin(), outcome.skipped.end());
    for (size_t j = 0; j <= outcome.failedAt && j < candidate.size(); ++j)
      if (!skipped.count(j)) kept.push_back(std::move(candidate[j]));
    candidate = std::move(kept);
    return true;
  };
  still(steps);
  for (size_t chunk = std::max<size_t>(1, steps.size() / 2);; chunk = std::max<size_t>(1, chunk / 2)) {
    for (size_t i = 0; i < steps.size() && steps.size() > 1;) {
      if (std::chrono::steady_clock::now() > deadline) return steps;
      std::vector<Step> candidate;
      for (size_t j = 0; j < steps.size(); ++j)
        if (j < i || j >= i + chunk) candidate.push_back(steps[j]);
      if (!candidate.empty() && still(candidate))
        steps = std::move(candidate);
      else
        i += chunk;
    }
    if (chunk == 1) break;
  }
  return steps;
}

// The check that shows a fault of this kind when the script is run alone.
std::string closingCheck(const std::string& kind) {
  if (kind == "dead end") return "expect-way-back";
  if (kind == "screens" || kind == "grid" || kind == "progress") return "expect-invariants";
  return {};  // an error line fails the script by itself; a crash ends it
}

}  // namespace

std::vector<std::string> scriptOf(const Options& options, const std::vector<Step>& steps) {
  std::vector<std::string> lines;
  std::string args = "--adverts " + options.adverts;
  if (!options.scene.empty()) args += " --scene " + options.scene;
  if (options.leaderboardOffline) args += " --leaderboard-offline";
  if (options.today) args += " --today " + *options.today;
  lines.push_back("#!args: " + args);
  for (const Step& step : steps)
    for (const std::string& line : step.lines) lines.push_back(line);
  return lines;
}

int run(const Options& given) {
  const auto started = std::chrono::steady_clock::now();
  Options options = given;
  // A seed walks the same way on every day: the daily puzzle (made at each
  // start of the game) is the one of a fixed day unless --today names one.
  if (!options.today) options.today = kWalkedDay;
  Options walkOptions = options;
  if (walkOptions.dataDir.empty()) walkOptions.dataDir = freshDataDir();
  const uint64_t seed = *options.monkey;
  const size_t total = size_t(std::max(0, options.monkeySteps));

  Life life;
  life.walkSteps = total;
  std::vector<Step> walked;
  Outcome outcome;
  while (life.from < total) {
    // Each start of the game walks on with a generator of its own, drawn from the seed.
    life.seed = seed * 1000003u + uint64_t(outcome.launches);
    life.walkSteps = total - life.from;
    ++outcome.launches;
    ChildResult child = runChild(walkOptions, life);
    for (auto& [index, step] : child.steps) {
      if (walked.size() <= index) walked.resize(index + 1);
      walked[index] = std::move(step);
    }
    outcome.stepsRun = child.stepsDone;
    if (child.status == kFailed) {
      outcome.failure = child.failure;
      outcome.failedAt = child.failedAt;
      break;
    }
    if (child.status != kQuit) break;
    life.progress = child.progress;
    life.from = child.stepsDone;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (outcome.failure.empty()) {
    std::cout << "explorer: seed " << seed << ": " << outcome.stepsRun << " steps held (" << outcome.launches
              << " starts of the game, adverts " << options.adverts << ", " << std::fixed << std::setprecision(1)
              << seconds << " s, " << (seconds > 0 ? double(outcome.stepsRun) / seconds : 0.0) << " steps/s)\n";
    return 0;
  }
  std::cout << "explorer: seed " << seed << ", step " << outcome.failedAt + 1 << " of " << total << ": "
            << outcome.failure << "\n";
  walked.resize(std::min(walked.size(), outcome.failedAt + 1));
  const std::string kind = invariants::kindOf(outcome.failure);
  int replays = 0;
  std::vector<Step> shortest = shrink(walkOptions, walked, kind, replays);
  if (const std::string check = closingCheck(kind);
      !check.empty() && (shortest.empty() || shortest.back().lines.back() != check))
    shortest.push_back(Step{{check}});
  const std::vector<std::string> script = scriptOf(options, shortest);
  const std::string file = "slidora-monkey-" + std::to_string(seed) + ".script";
  std::ofstream(file) << [&] {
    std::string text;
    for (const std::string& line : script) text += line + "\n";
    return text;
  }();
  const Outcome check = replay(walkOptions, shortest);
  std::cout << "explorer: the shortest script found has " << shortest.size() << " steps (" << script.size() - 1
            << " lines, after " << replays << " replays); saved as " << file << ":\n";
  for (const std::string& line : script) std::cout << "  " << line << "\n";
  if (check.launches > 1)
    std::cout << "explorer: the game quits and starts again " << check.launches - 1
              << " times on the way; run alone, the script stops at the first quit\n";
  else if (check.failure.empty())
    std::cout << "explorer: this script no longer shows the fault on its own (a fault that depends on timing)\n";
  return 1;
}

}  // namespace explorer
