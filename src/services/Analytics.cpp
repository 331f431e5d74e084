/*
 * Sends the game's analytics events, with mostly fixed names and values, to the shared
 * AnalyticsService. Starting the component launches the service's dependency check, and an
 * Available answer switches collection on, records the sign-up method and raises a shared flag.
 * The event methods don't wait for that flag; each one hands its data straight to the service.
 */
#include "services/Analytics.h"

#include "platform/Log.h"
#include "platform/Registry.h"
#include "services/LocalServices.h"

using services::AnalyticsService;

namespace {

// A missing key or a value that isn't a string gives the fallback, so callers need no check of
// their own.
std::string setting(const char* key, const char* fallback) {
  const platform::Json v = services::LocalServices::settings("analytics")[key];
  return v.isString() ? v.asText() : fallback;
}

void search(const std::string& term) {
  platform::log::debug("{}", fa::searchEventLine(term));
  AnalyticsService::get().logEvent(AnalyticsService::kEventSearch, {{AnalyticsService::kParameterSearchTerm, term}});
}

}  // namespace

std::string fa::searchEventLine(const std::string& term) { return "analytics event search: search_term=" + term; }

// A later component replaces the earlier one in instance. All that the answer needs is taken here
// by value or as the service reference, so the callback never touches this and may run after the
// component is destroyed.
void fa::start() {
  instance = refAs<fa>();
  std::shared_ptr<std::atomic<bool>> flag = flag_;
  // Read on the main thread: the settings cache is not for the worker.
  const std::string provider = setting("signUpMethod", "local");
  // The worker uses the service it was started by, which waits for it
  // before it goes away.
  AnalyticsService& service = AnalyticsService::get();
  service.checkAndFixDependenciesAsync([&service, flag, provider](services::DependencyStatus status) {
    // On any other status the flag stays false and neither the collection switch nor the sign-up
    // method is recorded.
    if (status != services::DependencyStatus::Available) {
      platform::log::error("Could not resolve all analytics dependencies: {}", services::toString(status));
      return;
    }
    initializeAnalytics(service, *flag, provider);
  });
}

void fa::InitializeAnalytics() {
  initializeAnalytics(AnalyticsService::get(), *flag_, setting("signUpMethod", "local"));
}

// Static, with everything passed in, so it can run on the worker without a live component. The
// flag is set last: whoever reads true knows that both calls to the service have returned.
void fa::initializeAnalytics(AnalyticsService& service, std::atomic<bool>& flag, const std::string& provider) {
  platform::log::info("Enabling data collection.");
  service.setAnalyticsCollectionEnabled(true);
  platform::log::info("Set user properties.");
  service.setUserProperty(AnalyticsService::kUserPropertySignUpMethod, provider);
  flag = true;
}

void fa::onDestroy() {
  // When scenes change, a newer component may already have started and taken the slot. Clearing it
  // only when it still points here keeps the newer one reachable.
  if (instance.weak().lock().get() == this) instance = {};
}

void fa::AnalyticsPlay() { search(gameName1); }
void fa::AnalyticsHome() { search(gameName); }

void fa::AnalyticsRetry() {
  platform::log::info("Logging a login event.");
  AnalyticsService::get().logEvent(AnalyticsService::kEventLevelUp);
}

void fa::AnalyticsScore() {
  platform::log::info("Logging a post-score event.");
  // The casts choose the integer alternative of AnalyticsValue, so the score is stored as the JSON
  // number 42. Two events are sent, so one call adds two rows.
  AnalyticsService::get().logEvent(AnalyticsService::kEventPostScore,
                                   {{AnalyticsService::kParameterScore, int64_t(42)}});
  AnalyticsService::get().logEvent("custom_progress_event", {{"percent", 0.4}});
}

void fa::AnalyticsGroupJoin() {
  platform::log::info("Logging a group join event.");
  AnalyticsService::get().logEvent(AnalyticsService::kEventJoinGroup,
                                   {{AnalyticsService::kParameterGroupId, std::string("spoon_welders")}});
}

void fa::AnalyticsLevelUp() {
  platform::log::info("Logging a level up event.");
  AnalyticsService::get().logEvent(AnalyticsService::kEventLevelUp,
                                   {{AnalyticsService::kParameterLevel, int64_t(5)},
                                    {AnalyticsService::kParameterCharacter, std::string("mrspoon")},
                                    {"hit_accuracy", 3.14}});
}

void fa::AnalyticsProgress() {
  platform::log::info("Logging a progress event.");
  AnalyticsService::get().logEvent("progress", {{"percent", 0.4}});
}

void fa::setPro() {
  AnalyticsService::get().setUserProperty("name", setting("personName", "Sam Slider"));
  AnalyticsService::get().setUserProperty("gender", "male");
}

// The first argument becomes the row's name and the second goes into its params, giving a row
// named bb with {"screen_class":"fa"}.
void fa::setScreen() { AnalyticsService::get().setCurrentScreen("bb", "fa"); }

void fa::Network() { platform::log::info("{}", AnalyticsService::kParameterSource); }

// The strings are the registered names, separate from the C++ identifiers: renaming a method
// leaves its registered name as it was until the string is changed too.
void registerAnalytics() {
  platform::registerType<fa>("fa", [](auto& t) {
    t.field("gameName", &fa::gameName);
    t.field("gameName1", &fa::gameName1);
    t.op("AnalyticsPlay", &fa::AnalyticsPlay);
    t.op("AnalyticsHome", &fa::AnalyticsHome);
    t.op("AnalyticsRetry", &fa::AnalyticsRetry);
    t.op("AnalyticsScore", &fa::AnalyticsScore);
    t.op("AnalyticsGroupJoin", &fa::AnalyticsGroupJoin);
    t.op("AnalyticsLevelUp", &fa::AnalyticsLevelUp);
    t.op("AnalyticsProgress", &fa::AnalyticsProgress);
    t.op("setPro", &fa::setPro);
    t.op("setScreen", &fa::setScreen);
    t.op("Network", &fa::Network);
  });
}
