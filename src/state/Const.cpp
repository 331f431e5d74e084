/*
 * Turns the settings resource into one struct of plain values when an accessor is first called,
 * then answers the accessors from that kept copy. Loading always yields a complete struct, because
 * each unusable member is replaced by its default, so callers check for empty text or 0 and have
 * no error to handle.
 */
#include "state/Const.h"

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/resources/Resources.h"

#include <optional>

namespace {

constexpr const char* kSettingsResource = "settings";

struct DeploymentSettings {
  std::string leaderBoardId;
  int32_t appid = 0;
  std::string wp8Id;
  std::string androidBundleId;
  std::string storePage;
  std::string developerPage;
  std::string reviewPagePrefix;
  std::string developerAppsPage;
};

// The warning tells a missing member from a mistyped one by the null test, so a member written as
// null in the file is reported as missing too.
std::string readText(const platform::Json& settings, const char* key) {
  const platform::Json value = settings[key];
  if (value.isString()) return value.asText();
  platform::log::warn("setting \"{}\" is {} in \"{}\"; using empty text", key,
                      value.isNull() ? "missing" : "not a text", kSettingsResource);
  return {};
}

// Text is not converted: "123" in quotes gives 0 and the "not a number" warning.
int32_t readInt(const platform::Json& settings, const char* key) {
  const platform::Json value = settings[key];
  if (value.isNumber()) return value.asInt();
  platform::log::warn("setting \"{}\" is {} in \"{}\"; using 0", key, value.isNull() ? "missing" : "not a number",
                      kSettingsResource);
  return 0;
}

DeploymentSettings load() {
  const std::optional<platform::Json> file = platform::Resources::loadJson(kSettingsResource);
  platform::Json settings = file ? *file : platform::Json();
  // With an empty object in its place, the eight reads below need no special case: each warns and
  // takes its default.
  if (!settings.isObject()) {
    platform::log::warn("deployment settings \"{}\" are missing or not an object; using defaults", kSettingsResource);
    settings = platform::Json::object();
  }
  DeploymentSettings loaded;
  loaded.leaderBoardId = readText(settings, "LEADER_BOARD_ID");
  loaded.appid = readInt(settings, "appid");
  loaded.wp8Id = readText(settings, "wp8ID");
  loaded.androidBundleId = readText(settings, "AndroidBuddleId");
  loaded.storePage = readText(settings, "storePage");
  loaded.developerPage = readText(settings, "developerPage");
  loaded.reviewPagePrefix = readText(settings, "reviewPagePrefix");
  loaded.developerAppsPage = readText(settings, "developerAppsPage");
  return loaded;
}

std::optional<DeploymentSettings>& cached() {
  static std::optional<DeploymentSettings> settings;
  return settings;
}

const DeploymentSettings& settings() {
  auto& slot = cached();
  // Filled once even when the load gave only defaults, so a bad resource is not read again on each
  // access.
  if (!slot) slot = load();
  return *slot;
}

}  // namespace

void registerConst() { platform::registerType<Const>("Const"); }

const std::string& Const::LEADER_BOARD_ID() { return settings().leaderBoardId; }
int32_t Const::appid() { return settings().appid; }
const std::string& Const::wp8ID() { return settings().wp8Id; }
const std::string& Const::AndroidBuddleId() { return settings().androidBundleId; }
const std::string& Const::storePage() { return settings().storePage; }
const std::string& Const::developerPage() { return settings().developerPage; }
const std::string& Const::reviewPagePrefix() { return settings().reviewPagePrefix; }
const std::string& Const::developerAppsPage() { return settings().developerAppsPage; }

// With a prefix ending in "id" and appid 123 the result ends in "id123". The text is built per
// call, hence returned by value, unlike the references above.
std::string Const::reviewPage() {
  const DeploymentSettings& s = settings();
  if (s.appid > 0 && !s.reviewPagePrefix.empty()) return s.reviewPagePrefix + std::to_string(s.appid);
  platform::log::info("no app id for the review page in \"{}\"; the review button opens the store page",
                      kSettingsResource);
  return s.storePage;
}

// Loads at once instead of emptying the slot. References handed out earlier stay valid, since the
// new values are assigned into the same strings.
void Const::reloadSettings() { cached() = load(); }
