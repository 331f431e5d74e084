#pragma once
// The manager of advert network A: the banner, interstitial slots 1 and 2
// and the rewarded video. One per process: it survives scene loads, and a
// second copy (its scene loaded again) removes itself. Every caller reaches
// network A through `instance`.
//
// A failed load of a held interstitial requests both slots again (those
// that hold no loaded or loading interstitial), after a back-off that
// doubles from the network's "retryBaseSeconds" up to its cap and stops
// after "retryLimit" failures in a row, with one log line (an endless
// immediate retry would spin while offline). A loaded slot is never asked
// for again, so a network that fills every other request comes to rest once
// both slots are loaded. The count starts again when both slots are loaded,
// after a close, and when an advert step (the interstitial chain, the
// loading screen) finds that the network had given up: it asks again then.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "services/AdNetworks.h"

#include <memory>
#include <string>

class NetworkAAds : public platform::Behaviour {
 public:
  std::unique_ptr<services::networka::BannerView> bannerAd;
  std::shared_ptr<services::networka::Interstitial> interstitial;   // slot 1
  std::shared_ptr<services::networka::Interstitial> interstitial2;  // slot 2
  services::networka::RewardBasedVideoAd* rewardBasedVideo = nullptr;
  static inline platform::Ref<NetworkAAds> instance;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void RequestInterstitialAds();   // slot 1
  void RequestInterstitialAds2();  // slot 2
  void RequestRewardVideoAd();
  void ReloadAd() { RequestInterstitialAds(); }
  // Shows slot 1 when it is loaded.
  void FirstAd();
  // The banner at the bottom, replacing the one shown before.
  void showBannerAd();

  static bool isLoaded(const std::shared_ptr<services::networka::Interstitial>& slot) {
    return slot && slot->isLoaded();
  }

  // Re-requests after failed loads since the count last started again.
  int failuresInRow() const { return failures_; }
  bool gaveUp() const { return gaveUp_; }
  // After giving up, starts asking again (the advert steps call it); else nothing.
  void askAgainIfGaveUp();

 private:
  void requestSlot(std::shared_ptr<services::networka::Interstitial>& slot, const std::string& unitKey);
  void subscribe(const std::shared_ptr<services::networka::Interstitial>& ad);
  void requestBoth();
  // Requests the slots that hold no loaded or loading interstitial.
  void requestEmptySlots();
  void retryAfterFailure();
  bool duplicate_ = false;
  bool retryPending_ = false;
  bool gaveUp_ = false;
  int failures_ = 0;
};

// A behaviour with nothing but the common result handler of video adverts,
// for scenes that bind a video's result to it.
class TestGameAds : public platform::Behaviour {
 public:
  void HandleShowResult(int result);
};
