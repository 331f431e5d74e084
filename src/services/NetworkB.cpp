/*
 * Serves interstitials, rewarded videos and a banner from the local network "networkB". Requests
 * go out through requestFill; the answer sets a loaded flag or puts up the banner, and
 * AdvertScreen shows a loaded interstitial. The two holders do not retry on their own, whereas the
 * manager retries its interstitial and loads a new one after a close. An answer can arrive after
 * its object is gone, so each handler checks that first, and the manager's interstitial handler
 * also checks that its request is the latest.
 */
#include "services/NetworkB.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "services/AdNetworks.h"

using services::AdvertScreen;
using services::LocalAdNetwork;

namespace {

LocalAdNetwork& net() { return LocalAdNetwork::get("networkB"); }

// Empties a static instance only while it refers to self. A newer holder may have stored itself
// there in start, and the older one's onDestroy must not wipe that.
template <typename T>
void forget(platform::Ref<T>& slot, const T* self) {
  if (slot.weak().lock().get() == self) slot = {};
}

}  // namespace

// ---------------------------------------------------------------- holders

void NetworkBInterstitial::start() {
  instance = refAs<NetworkBInterstitial>();
  loaded = false;
  // alive_ is the sole owner of this flag and onDestroy resets it, so an answer that comes later
  // finds the weak pointer expired and stops before touching the holder.
  std::weak_ptr<bool> alive = alive_;
  platform::Ref<NetworkBInterstitial> self = refAs<NetworkBInterstitial>();
  net().requestFill(net().id("interstitialPlacement"), [alive, self](bool filled, const std::string&) {
    if (alive.expired()) return;
    if (NetworkBInterstitial* h = self.get(); h && filled) h->loaded = true;
  });
}

void NetworkBInterstitial::onDestroy() {
  alive_.reset();
  forget(instance, this);
}

void NetworkBInterstitial::show() {
  if (!loaded) return;
  // When the screen does not open, loaded stays true and a later show can try again. The empty
  // handler means that a close triggers nothing here.
  if (AdvertScreen::open(AdvertScreen::Kind::Interstitial, net().nextCreative(), net().closeAfterSeconds, {}))
    loaded = false;
}

void NetworkBRewardedVideo::start() {
  instance = refAs<NetworkBRewardedVideo>();
  load();
}

void NetworkBRewardedVideo::onDestroy() {
  alive_.reset();
  forget(instance, this);
}

// loaded keeps its old value until the answer comes and then takes the result, so an unfilled
// request also clears a video loaded earlier. loads counts requests, whatever their answer.
void NetworkBRewardedVideo::load() {
  ++loads;
  std::weak_ptr<bool> alive = alive_;
  platform::Ref<NetworkBRewardedVideo> self = refAs<NetworkBRewardedVideo>();
  net().requestFill(net().id("rewardedPlacement"), [alive, self](bool filled, const std::string&) {
    if (alive.expired()) return;
    if (NetworkBRewardedVideo* h = self.get()) h->loaded = filled;
  });
}

// ---------------------------------------------------------------- manager

void NetworkBAdsManager::awake() {
  instance = refAs<NetworkBAdsManager>();
  lastOrientation = orientation();
}

void NetworkBAdsManager::start() { LoadInterstitial(); }

// The game draws a portrait canvas on every device (a landscape window gets
// bars at the sides), so the orientation the banner follows never changes.
int NetworkBAdsManager::orientation() const { return 0; }

void NetworkBAdsManager::LoadInterstitial() {
  platform::log::info("Loading interstitial ad...");
  hasInterstitial = true;
  loaded = false;
  // Each call takes the next number, which makes older requests stale: after two calls the counter
  // is 2, so the answer to request 1 returns without effect. The handler holds the counter weakly
  // and can check it without touching the manager.
  const int generation = ++*generation_;
  std::weak_ptr<int> current = generation_;
  platform::Ref<NetworkBAdsManager> self = refAs<NetworkBAdsManager>();
  net().requestFill(net().id("interstitialPlacement"),
                    [current, generation, self](bool filled, const std::string& error) {
                      auto g = current.lock();
                      NetworkBAdsManager* m = self.get();
                      if (!g || *g != generation || !m) return;  // released or replaced meanwhile
                      if (filled) {
                        m->loaded = true;
                        m->closed = false;
                        m->failures_ = 0;
                        platform::log::info("Interstitial ad loaded.");
                        platform::log::info("Ad loaded. Click show to present!");
                        return;
                      }
                      platform::log::info("Interstitial ad failed to load with error: {}", error);
                      platform::log::info("Interstitial ad failed to load. Check console for details.");
                      // The first failure asks for retryDelay(1), the second for retryDelay(2),
                      // and a negative answer ends the retries. Only a fill sets failures_ back to
                      // 0, so a load started by hand continues the count.
                      const double delay = net().retryDelay(++m->failures_);
                      if (delay < 0) {
                        platform::log::info("network B: giving up after {} failed loads in a row", m->failures_ - 1);
                        return;
                      }
                      services::LocalServices::post(delay, [self] {
                        if (NetworkBAdsManager* again = self.get()) again->LoadInterstitial();
                      });
                    });
}

void NetworkBAdsManager::ShowInterstitial() {
  if (!loaded) {
    platform::log::info("Ad not loaded. Click load to request an ad.");
    return;
  }
  platform::Ref<NetworkBAdsManager> self = refAs<NetworkBAdsManager>();
  const bool opened = AdvertScreen::open(AdvertScreen::Kind::Interstitial, net().nextCreative(),
                                         net().closeAfterSeconds, [self](AdvertScreen::Ending) {
                                           NetworkBAdsManager* m = self.get();
                                           if (!m) return;
                                           platform::log::info("Interstitial ad did close.");
                                           m->closed = true;
                                           m->hasInterstitial = false;
                                           m->LoadInterstitial();
                                         });
  if (!opened) return;
  loaded = false;
  platform::log::info("Interstitial ad logged impression.");
}

void NetworkBAdsManager::LoadBanner() {
  // The old banner goes before the new one is known to fill, and a failed load is not retried. The
  // position falls back to Custom, but one set while the request is out is kept for the fill:
  // setAdViewPosition(1) then puts the new banner at the top.
  services::AdvertBanner::hide();
  hasBanner = false;
  platform::log::info("Loading Banner...");
  bannerPosition = Position::Custom;
  platform::Ref<NetworkBAdsManager> self = refAs<NetworkBAdsManager>();
  net().requestFill(net().id("bannerPlacement"), [self](bool filled, const std::string& error) {
    NetworkBAdsManager* m = self.get();
    if (!m) return;
    if (!filled) {
      platform::log::info("Banner failed to load with error: {}", error);
      return;
    }
    platform::log::info("Banner loaded.");
    platform::log::info("Banner loaded");
    // applyPosition returns early unless hasBanner is set and looks the banner up by name, so the
    // flag and show both come first.
    m->hasBanner = true;
    services::AdvertBanner::show(net().nextCreative());
    m->applyPosition();
    platform::log::info("Banner logged impression.");
  });
}

void NetworkBAdsManager::setAdViewPosition(int position) {
  bannerPosition = position == 1 ? Position::Top : position == 2 ? Position::Bottom : Position::Custom;
  applyPosition();
}

// y is the middle of the strip. The top edge is at 1280 / 2 = 640 and half the strip is 55, which
// gives 585 at the top, -585 at the bottom and 485 for Custom.
void NetworkBAdsManager::applyPosition() {
  if (!hasBanner || !platform::Engine::exists()) return;
  platform::GameObject* banner = platform::Engine::current().find("advertBanner");
  if (!banner) return;
  // The canvas is 1280 high around the origin; a 110-high strip. Custom is
  // 100 canvas pixels below the top edge, as the network places it at y 100.
  const float y = bannerPosition == Position::Top      ? 585.f
                  : bannerPosition == Position::Bottom ? -585.f
                                                       : 640.f - 100.f - 55.f;
  banner->setLocalPosition({0, y, 0});
}

void NetworkBAdsManager::update() {
  const int now = orientation();
  if (now == lastOrientation) return;
  applyPosition();
  lastOrientation = now;
}

void NetworkBAdsManager::onDestroy() {
  if (hasInterstitial) platform::log::info("InterstitialAdTest was destroyed!");
  if (hasBanner) {
    services::AdvertBanner::hide();
    platform::log::info("AdViewTest was destroyed!");
  }
  // Makes interstitial answers still under way stale, even while the counter itself still exists.
  ++*generation_;
  forget(instance, this);
}

void registerNetworkB() {
  platform::registerType<NetworkBInterstitial>("NetworkBInterstitial",
                                               [](auto& t) { t.op("show", &NetworkBInterstitial::show); });
  platform::registerType<NetworkBRewardedVideo>("NetworkBRewardedVideo",
                                                [](auto& t) { t.op("load", &NetworkBRewardedVideo::load); });
  platform::registerType<NetworkBAdsManager>("NetworkBAdsManager", [](auto& t) {
    t.op("LoadInterstitial", &NetworkBAdsManager::LoadInterstitial);
    t.op("ShowInterstitial", &NetworkBAdsManager::ShowInterstitial);
    t.op("LoadBanner", &NetworkBAdsManager::LoadBanner);
    t.op("setAdViewPosition", &NetworkBAdsManager::setAdViewPosition);
  });
}
