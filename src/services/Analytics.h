#pragma once
// The analytics component, placed in the game scene. When it starts it asks
// the analytics service to check what it depends on; the answer arrives on a
// worker thread, where InitializeAnalytics runs when it is "available". The
// events below are sent from the main thread through `instance`.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "services/AnalyticsService.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class fa : public platform::Behaviour {
 public:
  static inline platform::Ref<fa> instance;  // the component started last

  services::DependencyStatus dependencyStatus = services::DependencyStatus::UnavailableOther;
  int32_t id = 0;
  std::string gameName = "Easy";     // search term of AnalyticsHome
  std::string gameName1 = "Medium";  // search term of AnalyticsPlay

  void start() override;
  void onDestroy() override;

  // Switches data collection on and sets the sign-up method; runs on the
  // check's worker thread and touches only the service and the flag.
  void InitializeAnalytics();
  bool analyticsInitialized() const { return *flag_; }

  void AnalyticsPlay();  // search event, term gameName1
  void AnalyticsHome();  // search event, term gameName
  void AnalyticsRetry();
  void AnalyticsScore();
  void AnalyticsGroupJoin();
  void AnalyticsLevelUp();
  void AnalyticsProgress();
  void setPro();
  void setScreen();
  void Network();

  // The log line of a search event for that term.
  static std::string searchEventLine(const std::string& term);

 private:
  static void initializeAnalytics(services::AnalyticsService& service, std::atomic<bool>& flag,
                                  const std::string& provider);
  // Shared with the worker thread, which may answer after the component is gone.
  std::shared_ptr<std::atomic<bool>> flag_ = std::make_shared<std::atomic<bool>>(false);
};
