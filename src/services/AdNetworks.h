#pragma once
// The three local advert networks and the clients the game calls them
// through. Each network answers a load after its delay (setting
// "loadSeconds") and fills or fails as its setting "fill" says ("always",
// "never", "every N", "rate P seed S"); the run option --adverts overrides
// every network's fill. A network's "fillByUnit" gives single units or
// placements a rule of their own ({"video": "never"}). Answers arrive on the main thread, a frame or more
// after the request. Settings: the member "adverts" of resources/settings.json.
//
//   network A: banner, interstitials by unit, one rewarded-video object
//   network B: see NetworkB.h (interstitial, rewarded video, banner)
//   network C: video adverts by placement name with a result callback
#include "services/AdvertScreen.h"
#include "services/LocalServices.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

enum class ShowResult;

namespace services {

// One network's side of the wire: its settings and its fill answers.
class LocalAdNetwork {
 public:
  // "networkA", "networkB", "networkC"
  static LocalAdNetwork& get(const std::string& key);
  // Forgets every network's state and reads the settings again (tests).
  static void resetAll();

  // Answers after the load delay: filled, or failed with the network's message.
  void requestFill(const std::string& unit, std::function<void(bool filled, const std::string& error)> answer);
  AdvertCreative nextCreative();
  // A unit or placement identifier from the settings ("" when missing).
  std::string id(const std::string& key) const;

  // The settings' ranges; a value outside falls back to the default (in the
  // comments) with a log line when the settings are read.
  static constexpr double kLongestLoadSeconds = 60;
  static constexpr double kMostRetries = 100;
  static constexpr double kLongestRetrySeconds = 60;

  std::string displayName;         // "Network A"
  float loadSeconds = 1.0f;        // 0 to 60 s
  float closeAfterSeconds = 3.0f;  // interstitial: the close button appears; 0 to 30 s
  float videoSeconds = 5.0f;       // video: plays this long before it counts as finished; 0 to 120 s
  int retryLimit = 5;              // re-requests after failed loads, in a row; 0 to 100
  float retryBaseSeconds = 2.0f;   // first back-off, 0.1 to 60 s; doubles up to 60 s
  int64_t requests = 0;
  int64_t fills = 0;

  // The back-off before re-request number `attempt` (1-based), or a
  // negative value once the limit is reached.
  double retryDelay(int attempt) const;

 private:
  explicit LocalAdNetwork(const std::string& key);
  std::string key_;
  FillSequence fill_;
  std::map<std::string, FillSequence, std::less<>> unitFill_;  // setting "fillByUnit"
  std::vector<AdvertCreative> creatives_;
  size_t nextCreative_ = 0;
};

namespace networka {

struct AdRequest {};  // the game builds requests with no options

void initialize(const std::string& id);
void setiOSAppPauseOnBackground(bool pause);
// Consent to personalised adverts, passed on to network C's mediation.
void setConsentToNetworkC(bool consent);

class Interstitial : public std::enable_shared_from_this<Interstitial> {
 public:
  explicit Interstitial(std::string unit) : unit_(std::move(unit)) {}
  std::function<void()> onAdLoaded;
  std::function<void(const std::string& message)> onAdFailedToLoad;
  std::function<void()> onAdOpening;
  std::function<void()> onAdClosed;
  std::function<void()> onAdLeavingApplication;

  // Loads once; a second call is ignored with a warning.
  void loadAd(const AdRequest& request);
  bool isLoaded() const { return loaded_ && !shown_ && !destroyed_; }
  // Asked for and not yet answered.
  bool isLoading() const { return requested_ && !answered_ && !destroyed_; }
  // Shows it full screen when loaded; otherwise nothing.
  void show();
  // No further events; an advert on screen stays until it closes.
  void destroy() { destroyed_ = true; }
  const std::string& unit() const { return unit_; }

 private:
  std::string unit_;
  bool requested_ = false;
  bool answered_ = false;
  bool loaded_ = false;
  bool shown_ = false;
  bool destroyed_ = false;
};

class BannerView {
 public:
  explicit BannerView(std::string unit) : unit_(std::move(unit)) {}
  ~BannerView();
  // Full-width adaptive, at the bottom; shown once loaded.
  void loadAd(const AdRequest& request);
  void destroy();

 private:
  std::string unit_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class RewardBasedVideoAd {
 public:
  static RewardBasedVideoAd& instance();
  std::function<void()> onAdRewarded;
  void loadAd(const AdRequest& request, const std::string& unit);
  bool isLoaded() const { return loaded_; }
  void reset() { *this = RewardBasedVideoAd(); }

 private:
  bool loaded_ = false;
};

}  // namespace networka

namespace networkc {

// Starts loading every placement named in the settings ("placements"); the
// default placement is the empty name. Later calls do nothing.
void initialize();
bool isReady(const std::string& placement);
// Shows a ready placement; `done` gets how the showing ended (failed when it
// was not ready or could not open). The placement loads again afterwards.
void show(const std::string& placement, std::function<void(ShowResult)> done);
void reset();

}  // namespace networkc

}  // namespace services
