#pragma once
// The analytics component. Until an analytics service exists on this
// platform, each event is written to the log as the service would receive it.
#include "platform/Component.h"

#include <string>

class fa : public platform::Behaviour {
 public:
  std::string gameName = "Easy";     // search term of AnalyticsHome
  std::string gameName1 = "Medium";  // search term of AnalyticsPlay

  // The search event with gameName1 as its search term.
  void AnalyticsPlay();
  // The search event with gameName as its search term.
  void AnalyticsHome();

  // The log line of a search event for that term.
  static std::string searchEventLine(const std::string& term);
};
