#include "services/Adverts.h"

#include "platform/Log.h"

void Adverts::runInterstitialChain(const ShowResultHandler& videoResult) {
  if (isVideoReady("video")) {
    showVideo("video", videoResult);
    return;
  }
  platform::log::debug("interstitial chain: no advert is loaded");
}

void Adverts::setTestVideoReady(TestVideo video) { testVideo_ = std::move(video); }

bool Adverts::isVideoReady(const std::string& placement) { return testVideo_ && testVideo_(placement).has_value(); }

void Adverts::showVideo(const std::string& placement, const ShowResultHandler& handler) {
  if (const std::optional<ShowResult> result = testVideo_ ? testVideo_(placement) : std::nullopt) {
    if (handler) handler(*result);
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
