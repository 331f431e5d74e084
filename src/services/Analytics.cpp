#include "services/Analytics.h"

#include "platform/Log.h"
#include "platform/Registry.h"

std::string fa::searchEventLine(const std::string& term) { return "analytics event search: search_term=" + term; }

void fa::AnalyticsPlay() { platform::log::info("{}", searchEventLine(gameName1)); }

void fa::AnalyticsHome() { platform::log::info("{}", searchEventLine(gameName)); }

void registerAnalytics() {
  platform::registerType<fa>("fa", [](auto& t) {
    t.field("gameName", &fa::gameName);
    t.field("gameName1", &fa::gameName1);
    t.op("AnalyticsPlay", &fa::AnalyticsPlay);
    t.op("AnalyticsHome", &fa::AnalyticsHome);
  });
}
