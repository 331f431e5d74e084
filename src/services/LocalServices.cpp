/*
 * Runs delayed tasks on a clock of its own, caches the settings resource and decides which advert
 * requests fill. post stamps a task with a due time and a running number; pump moves the clock
 * forward and runs what is due. LocalServicesPump drives this every frame with unscaled time, so
 * queued answers wait until ensurePump has placed one in the engine or other code calls pump.
 */
#include "services/LocalServices.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <limits>
#include <sstream>

namespace services {
namespace {

std::filesystem::path& dataDir() {
  static std::filesystem::path dir;
  return dir;
}

std::optional<platform::Json>& cachedSettings() {
  static std::optional<platform::Json> settings;
  return settings;
}

}  // namespace

std::optional<FillPolicy> FillPolicy::parse(const std::string& text) {
  std::istringstream in(text);
  std::string word;
  in >> word;
  FillPolicy policy;
  std::string rest;
  if (word == "always")
    policy.rule = Rule::Always;
  else if (word == "never")
    policy.rule = Rule::Never;
  else if (word == "every") {
    policy.rule = Rule::EveryNth;
    // Zero must be refused because next() divides by this number.
    if (!(in >> policy.every) || policy.every < 1) return std::nullopt;
  } else if (word == "rate") {
    policy.rule = Rule::Rate;
    if (!(in >> policy.rate) || !(policy.rate >= 0 && policy.rate <= 1)) return std::nullopt;
    std::string seedWord;
    if (in >> seedWord) {
      // Read as a signed 64-bit number so that "-1" is seen as negative and refused instead of
      // wrapping round.
      int64_t seed = 0;
      if (seedWord != "seed" || !(in >> seed) || seed < 0 || seed > int64_t(UINT32_MAX)) return std::nullopt;
      policy.seed = uint32_t(seed);
    }
  } else {
    return std::nullopt;
  }
  // Left-over words refuse the whole text, so "never 3" is no policy.
  if (in >> rest) return std::nullopt;
  return policy;
}

bool FillSequence::next() {
  // Counted before the test, so "every 3" refuses requests 1 and 2 and fills the third.
  ++count_;
  switch (policy_.rule) {
    case FillPolicy::Rule::Always: return true;
    case FillPolicy::Rule::Never: return false;
    case FillPolicy::Rule::EveryNth: return count_ % policy_.every == 0;
    case FillPolicy::Rule::Rate: return std::uniform_real_distribution<double>(0, 1)(rng_) < policy_.rate;
  }
  return false;
}

void LocalServices::setDataDirectory(const std::filesystem::path& dir) { dataDir() = dir; }
const std::filesystem::path& LocalServices::dataDirectory() { return dataDir(); }

platform::Json LocalServices::settings(const std::string& section) {
  auto& slot = cachedSettings();
  if (!slot) {
    std::optional<platform::Json> file = platform::Resources::loadJson("settings");
    // A missing or malformed resource is cached as an empty object, so it is not loaded again on
    // each call.
    slot = file && file->isObject() ? *file : platform::Json::object();
  }
  return (*slot)[section];
}

void LocalServices::reloadSettings() { cachedSettings().reset(); }

void LocalServices::post(double seconds, std::function<void()> task) {
  tasks_.push_back({now_ + std::max(0.0, seconds), order_++, std::move(task)});
}

void LocalServices::postQuietly(double seconds, std::function<void()> task) {
  tasks_.push_back({now_ + std::max(0.0, seconds), order_++, std::move(task), true});
}

void LocalServices::pump(double realSeconds) {
  now_ += realSeconds;
  // Tasks posted by a task wait for the next pump, so a chain of answers
  // cannot spin inside one frame.
  std::vector<Task> due;
  // Due tasks leave the queue before any of them runs, because a running task may post and so
  // change tasks_.
  std::erase_if(tasks_, [&](Task& t) {
    if (t.due > now_) return false;
    due.push_back(std::move(t));
    return true;
  });
  // Equal due times keep the order of posting.
  std::sort(due.begin(), due.end(),
            [](const Task& a, const Task& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (Task& t : due) t.run();
}

double LocalServices::secondsUntilDue() {
  double next = std::numeric_limits<double>::infinity();
  for (const Task& t : tasks_)
    if (!t.quiet) next = std::min(next, std::max(0.0, t.due - now_));
  return next;
}

// Settings, overrides and the data directory are kept.
void LocalServices::reset() {
  tasks_.clear();
  now_ = 0;
  order_ = 0;
}

void LocalServices::ensurePump() {
  if (!platform::Engine::exists()) return;
  platform::Engine& engine = platform::Engine::current();
  // A second pump would move the shared clock twice per frame.
  if (engine.findObjectOfType<LocalServicesPump>(true)) return;
  platform::GameObject& host = engine.createObject("localServices");
  host.addComponent<LocalServicesPump>();
  engine.dontDestroyOnLoad(host);
}

void LocalServicesPump::update() { LocalServices::pump(platform::Engine::current().time().unscaledDeltaTime); }

}  // namespace services

void registerLocalServices() { platform::registerType<services::LocalServicesPump>("LocalServicesPump"); }
