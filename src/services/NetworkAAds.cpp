/*
 * Keeps advert network A supplied with interstitials, a rewarded video and a banner, and turns
 * load failures and closes into new requests. An interstitial request runs through requestSlot,
 * which replaces the slot's object, attaches handlers with subscribe and then loads. A failure
 * goes to retryAfterFailure and, after a delay, to requestEmptySlots; a close goes to requestBoth.
 * Both slots share failures_, retryPending_ and gaveUp_, so one back-off serves the pair.
 */
#include "services/NetworkAAds.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "services/Adverts.h"

using services::LocalAdNetwork;
using services::networka::AdRequest;
using services::networka::Interstitial;

void NetworkAAds::awake() {
  // A copy that finds another live manager marks itself before asking to be destroyed, because
  // start and onDestroy may still be called on it; both return at once on that mark.
  if (NetworkAAds* live = instance.get(); live && live != this) {
    duplicate_ = true;
    platform::Engine::current().destroy(gameObject());
    return;
  }
  instance = refAs<NetworkAAds>();
}

void NetworkAAds::start() {
  if (duplicate_) return;
  services::networka::setiOSAppPauseOnBackground(true);
  services::networka::setConsentToNetworkC(true);
  LocalAdNetwork& net = LocalAdNetwork::get("networkA");
  services::networka::initialize(net.id("appId"));
  platform::Engine::current().dontDestroyOnLoad(gameObject());
  // Slot 1 alone is requested at start. rewardBasedVideo has to be set before
  // RequestRewardVideoAd, which does nothing while it is null.
  RequestInterstitialAds();
  rewardBasedVideo = &services::networka::RewardBasedVideoAd::instance();
  RequestRewardVideoAd();
  rewardBasedVideo->onAdRewarded = [] { platform::log::info("Rewarded"); };
}

void NetworkAAds::onDestroy() {
  if (duplicate_) return;
  if (interstitial) interstitial->destroy();
  if (interstitial2) interstitial2->destroy();
  if (bannerAd) bannerAd->destroy();
  if (instance.weak().lock().get() == this) instance = {};
}

void NetworkAAds::RequestInterstitialAds() { requestSlot(interstitial, "interstitialUnit"); }
void NetworkAAds::RequestInterstitialAds2() { requestSlot(interstitial2, "interstitialUnit2"); }

void NetworkAAds::requestSlot(std::shared_ptr<Interstitial>& slot, const std::string& unitKey) {
  const std::string unit = LocalAdNetwork::get("networkA").id(unitKey);
  if (slot) slot->destroy();  // the replaced one reports nothing more, except a close while on screen
  slot = std::make_shared<Interstitial>(unit);
  AdRequest request;
  services::networka::initialize(unit);
  subscribe(slot);
  slot->loadAd(request);
}

void NetworkAAds::subscribe(const std::shared_ptr<Interstitial>& ad) {
  platform::Ref<NetworkAAds> self = refAs<NetworkAAds>();
  // The handler is stored in the interstitial itself, so capturing a shared pointer would keep it
  // alive in a cycle. The weak one still lets the failure handler tell whether a slot holds the
  // failed object.
  std::weak_ptr<Interstitial> weak = ad;
  ad->onAdLoaded = [self] {
    platform::log::info("HandleInterstitialLoaded event received");
    NetworkAAds* m = self.get();
    if (m && isLoaded(m->interstitial) && isLoaded(m->interstitial2)) {
      m->failures_ = 0;
      m->gaveUp_ = false;
    }
  };
  ad->onAdFailedToLoad = [self, weak](const std::string& message) {
    platform::log::info("HandleInterstitialFailedToLoad event received with message: {}", message);
    NetworkAAds* m = self.get();
    std::shared_ptr<Interstitial> failed = weak.lock();
    if (!m || !failed || (failed != m->interstitial && failed != m->interstitial2)) return;
    m->retryAfterFailure();
  };
  ad->onAdOpening = [] { platform::log::info("HandleInterstitialOpened event received"); };
  ad->onAdClosed = [self] {
    platform::log::info("HandleInterstitialClosed event received");
    // No slot is compared here, unlike in the failure handler, since an interstitial replaced
    // while on screen still reports its close. Both slots are then replaced, whatever they hold.
    if (NetworkAAds* m = self.get()) {
      m->failures_ = 0;
      m->gaveUp_ = false;
      m->requestBoth();
    }
  };
  ad->onAdLeavingApplication = [] { platform::log::info("HandleInterstitialLeftApplication event received"); };
}

void NetworkAAds::requestBoth() {
  RequestInterstitialAds();
  RequestInterstitialAds2();
}

void NetworkAAds::requestEmptySlots() {
  const auto empty = [](const std::shared_ptr<Interstitial>& slot) {
    return !slot || (!slot->isLoaded() && !slot->isLoading());
  };
  if (empty(interstitial)) RequestInterstitialAds();
  if (empty(interstitial2)) RequestInterstitialAds2();
}

void NetworkAAds::retryAfterFailure() {
  if (retryPending_ || gaveUp_) return;  // the slots are already asked for again, or no longer
  // failures_ counts the retries granted. With failures_ at 2, the next failure asks for
  // retryDelay(3): a delay of 0 or more raises the count to 3, a negative one ends the retries and
  // leaves it at 2. When both slots fail together, the second finds retryPending_ set and is not
  // counted.
  const double delay = LocalAdNetwork::get("networkA").retryDelay(failures_ + 1);
  if (delay < 0) {
    gaveUp_ = true;
    platform::log::info("network A: {} failed loads in a row; asking again at the next advert step", failures_ + 1);
    return;
  }
  ++failures_;
  retryPending_ = true;
  platform::Ref<NetworkAAds> self = refAs<NetworkAAds>();
  services::LocalServices::post(delay, [self] {
    if (NetworkAAds* m = self.get()) {
      // Cleared before the requests, or a failure they report at once would be ignored and no
      // further retry planned.
      m->retryPending_ = false;
      m->requestEmptySlots();
    }
  });
}

void NetworkAAds::askAgainIfGaveUp() {
  // No retry is pending while gaveUp_ is set: it is set only when none is, and it blocks new ones.
  if (!gaveUp_) return;
  gaveUp_ = false;
  failures_ = 0;
  requestEmptySlots();
}

void NetworkAAds::RequestRewardVideoAd() {
  AdRequest request;
  if (rewardBasedVideo) rewardBasedVideo->loadAd(request, LocalAdNetwork::get("networkA").id("rewardedUnit"));
}

void NetworkAAds::FirstAd() {
  if (isLoaded(interstitial)) interstitial->show();
}

void NetworkAAds::showBannerAd() {
  AdRequest request;
  if (bannerAd) bannerAd->destroy();
  bannerAd = std::make_unique<services::networka::BannerView>(LocalAdNetwork::get("networkA").id("bannerUnit"));
  bannerAd->loadAd(request);
}

void TestGameAds::HandleShowResult(int result) { Adverts::logShowResult(ShowResult(result)); }

void registerNetworkAAds() {
  platform::registerType<NetworkAAds>("NetworkAAds", [](auto& t) {
    t.op("RequestInterstitialAds", &NetworkAAds::RequestInterstitialAds);
    t.op("RequestInterstitialAds2", &NetworkAAds::RequestInterstitialAds2);
    t.op("ReloadAd", &NetworkAAds::ReloadAd);
    t.op("FirstAd", &NetworkAAds::FirstAd);
    t.op("showBannerAd", &NetworkAAds::showBannerAd);
  });
  platform::registerType<TestGameAds>("TestGameAds",
                                      [](auto& t) { t.op("HandleShowResult", &TestGameAds::HandleShowResult); });
}
