#include "services/Adverts.h"

#include "platform/Log.h"
#include "services/AdNetworks.h"
#include "services/NetworkAAds.h"
#include "services/NetworkB.h"

void Adverts::runInterstitialChain(const ShowResultHandler& videoResult) {
  // One full-screen advert at a time: a loaded one is kept for the next chance.
  if (services::AdvertScreen::isOpen()) return;
  NetworkAAds* a = NetworkAAds::instance.get();
  if (a && NetworkAAds::isLoaded(a->interstitial)) {
    a->interstitial->show();
    a->ReloadAd();
    return;
  }
  // A network that gave up has empty slots and waits for no close: it
  // asks again now, for the next chance.
  if (a) a->askAgainIfGaveUp();
  if (NetworkBInterstitial* b = NetworkBInterstitial::instance.get(); b && b->loaded) {
    b->show();
    return;
  }
  if (isVideoReady("video")) {
    showVideo("video", videoResult);
    if (NetworkBRewardedVideo* v = NetworkBRewardedVideo::instance.get()) v->load();
    return;
  }
  platform::log::debug("interstitial chain: no advert is loaded");
}

// Differs from the interstitial chain in using slot 2, passing over network B and requesting no
// replacement after a showing.
void Adverts::runLoadingScreenStep(const ShowResultHandler& videoResult) {
  if (services::AdvertScreen::isOpen()) return;
  NetworkAAds* a = NetworkAAds::instance.get();
  if (a && NetworkAAds::isLoaded(a->interstitial2)) {
    a->interstitial2->show();
    platform::log::info("network A interstitial shown");
    return;
  }
  if (a) a->askAgainIfGaveUp();
  if (isVideoReady("video")) {
    showVideo("video", videoResult);
    return;
  }
  // Written whenever nothing was loaded; no connection is tested here.
  platform::log::info("Offline");
}

void Adverts::showBanner() {
  if (NetworkAAds* a = NetworkAAds::instance.get()) a->showBannerAd();
}

void Adverts::setTestVideoReady(TestVideo video) { testVideo_ = std::move(video); }

bool Adverts::isVideoReady(const std::string& placement) {
  if (testVideo_) return testVideo_(placement).has_value();
  return services::networkc::isReady(placement);
}

void Adverts::showVideo(const std::string& placement, const ShowResultHandler& handler) {
  if (testVideo_) {
    if (const std::optional<ShowResult> result = testVideo_(placement)) {
      if (handler) handler(*result);
      return;
    }
  } else if (services::networkc::isReady(placement)) {
    services::networkc::show(placement, handler);
    return;
  }
  platform::log::warn("video advert \"{}\" requested but none is ready", placement);
  if (handler) handler(ShowResult::Failed);
}

void Adverts::logShowResult(ShowResult result) {
  switch (result) {
    case ShowResult::Failed: platform::log::error("The ad failed to be shown."); break;
    case ShowResult::Skipped: platform::log::info("The ad was skipped before reaching the end."); break;
    case ShowResult::Finished: platform::log::info("The ad was successfully shown."); break;
  }
}
