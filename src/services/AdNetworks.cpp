/*
 * Plays the part of the advert networks inside the game. A load is decided at once by a fill rule,
 * its answer is posted after a delay, and a showing goes to AdvertScreen or AdvertBanner with a
 * creative from the settings. LocalAdNetwork keeps the settings, fill sequences and counters of
 * one network, and the clients of networks A and C turn its answers into their own loaded or ready
 * state. Because answers come late, interstitials, banner views and placements check on arrival
 * that they are still wanted. resetAll() drops the networks and makes the next use read the
 * settings again.
 */
#include "services/AdNetworks.h"

#include "platform/Log.h"
#include "services/Adverts.h"
#include "services/Localization.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace services {
namespace {

// The map owns the networks through pointers, so a reference from get() stays valid while other
// networks are added, until resetAll() clears the map.
std::map<std::string, std::unique_ptr<LocalAdNetwork>>& networks() {
  static std::map<std::string, std::unique_ptr<LocalAdNetwork>> all;
  return all;
}

const char* displayNameOf(const std::string& key) {
  if (key == "networkA") return "Network A";
  if (key == "networkB") return "Network B";
  if (key == "networkC") return "Network C";
  return "Advert network";
}

// A number setting, checked once when it is read: absent gives the default
// quietly; anything else outside [lo, hi] (a text, 1e30, -1, a fraction
// where a count belongs) gives the default with a log line. The values are
// then safe to convert and to count down: a close button always comes.
double setting(const platform::Json& section, const std::string& where, const char* name, double fallback, double lo,
               double hi, bool whole = false) {
  const platform::Json v = section[name];
  if (v.isNull()) return fallback;
  // Anything that is not a number becomes NaN, which fails the isfinite() test and so takes the
  // same path as a value out of range. With `whole` set, a retry limit of 2.5 fails as well and
  // gives the default of 5.
  const double value = v.isNumber() ? v.asDouble() : std::nan("");
  if (std::isfinite(value) && value >= lo && value <= hi && (!whole || value == std::floor(value))) return value;
  platform::log::warn("advert setting {}{} = {} is out of range ({} from {} to {}); using {}", where, name,
                      platform::log::printable(v.dump(), 40), whole ? "a whole number" : "a number", lo, hi, fallback);
  return fallback;
}

// The settings every network shares, read once per reading of the settings.
struct SharedSettings {
  float closeAfterSeconds;
  float videoSeconds;
};

// Empty until the first network is built and again after resetAll(). The optional tells "not read
// yet" from settings that hold the defaults.
std::optional<SharedSettings>& shared() {
  static std::optional<SharedSettings> settings;
  return settings;
}

const SharedSettings& sharedSettings() {
  auto& s = shared();
  if (!s) {
    const platform::Json all = LocalServices::settings("adverts");
    s = SharedSettings{float(setting(all, "", "closeAfterSeconds", 3, 0, 30)),
                       float(setting(all, "", "videoSeconds", 5, 0, 120))};
  }
  return *s;
}

}  // namespace

LocalAdNetwork& LocalAdNetwork::get(const std::string& key) {
  auto& slot = networks()[key];
  // The constructor is private, which std::make_unique cannot reach, so the object is made with
  // new and handed straight to its owner.
  if (!slot) slot.reset(new LocalAdNetwork(key));
  return *slot;
}

void LocalAdNetwork::resetAll() {
  // The cached networks and shared values go together with the reload; either one left in place
  // would keep answering from the old settings. Answers already posted do not point into a
  // network, so clearing the map leaves them valid.
  networks().clear();
  shared().reset();
  LocalServices::reloadSettings();
  networka::RewardBasedVideoAd::instance().reset();
  networkc::reset();
}

LocalAdNetwork::LocalAdNetwork(const std::string& key) : displayName(displayNameOf(key)), key_(key) {
  const platform::Json all = LocalServices::settings("adverts");
  const platform::Json mine = all[key];
  // A text that does not parse is logged and leaves the default policy; an empty one leaves it
  // without a log line.
  auto policyOf = [&key](const std::string& name, const platform::Json& value) {
    FillPolicy policy;
    const std::string fillText = value.asText();
    if (auto parsed = FillPolicy::parse(fillText))
      policy = *parsed;
    else if (!fillText.empty())
      platform::log::warn("advert setting {}.{} \"{}\" is not a fill rule; filling always", key, name, fillText);
    return policy;
  };
  fill_ = FillSequence(policyOf("fill", mine["fill"]));
  // A unit of its own rule answers by it; every other unit by "fill".
  const platform::Json byUnit = mine["fillByUnit"];
  // Each unit listed here gets a sequence of its own, so its requests do not advance the shared
  // one and the shared one does not advance it.
  if (byUnit.isObject())
    for (const auto& [unit, rule] : byUnit.tree().items())
      unitFill_.emplace(unit, FillSequence(policyOf("fillByUnit." + unit, platform::Json(rule))));
  const std::string where = key + ".";
  loadSeconds = float(setting(mine, where, "loadSeconds", 1, 0, kLongestLoadSeconds));
  // Copied at construction, so a network keeps these values until resetAll() has it built anew.
  closeAfterSeconds = sharedSettings().closeAfterSeconds;
  videoSeconds = sharedSettings().videoSeconds;
  retryLimit = int(setting(mine, where, "retryLimit", 5, 0, kMostRetries, true));
  retryBaseSeconds = float(setting(mine, where, "retryBaseSeconds", 2, 0.1, kLongestRetrySeconds));
  const platform::Json list = all["creatives"];
  for (size_t i = 0; i < list.count(); ++i) {
    AdvertCreative c;
    c.network = displayName;
    c.title = list[i]["title"].asText();
    c.text = list[i]["text"].asText();
    if (list[i]["color"].isString()) c.color = list[i]["color"].asText();
    creatives_.push_back(c);
  }
  // The list is never left empty, because nextCreative() takes a remainder by its size.
  if (creatives_.empty()) creatives_.push_back({displayName, "Slidora", "Slide the red block out!", "#3a7bd5"});
}

std::string LocalAdNetwork::id(const std::string& key) const {
  return LocalServices::settings("adverts")[key_][key].asText();
}

void LocalAdNetwork::requestFill(const std::string& unit,
                                 std::function<void(bool filled, const std::string& error)> answer) {
  ++requests;
  auto own = unitFill_.find(unit);
  // The sequence moves on even when the override below decides the outcome, so each request uses
  // up one step of its rule.
  bool filled = own != unitFill_.end() ? own->second.next() : fill_.next();
  switch (LocalServices::advertsOverride()) {
    case AdvertsOverride::Always: filled = true; break;
    case AdvertsOverride::Never: filled = false; break;
    case AdvertsOverride::Settings: break;
  }
  // Counted when the outcome is decided, not when the answer arrives.
  if (filled) ++fills;
  LocalServices::ensurePump();
  // The outcome is fixed now and only its delivery waits. The callback is moved into the posted
  // task, which therefore needs nothing from this object later.
  LocalServices::post(loadSeconds, [answer = std::move(answer), filled, unit] {
    answer(filled, filled ? std::string() : "No fill for unit \"" + unit + "\"");
  });
}

AdvertCreative LocalAdNetwork::nextCreative() {
  // Goes round the list: with 3 creatives the showings use 0, 1, 2 and then 0 again.
  AdvertCreative c = creatives_[nextCreative_ % creatives_.size()];
  ++nextCreative_;
  return c;
}

double LocalAdNetwork::retryDelay(int attempt) const {
  // With a base of 2 s and a limit of 5, attempts 1 to 5 wait 2, 4, 8, 16 and 32 s, and attempt 6
  // gives -1. Under a higher limit attempt 6 would come to 64 s and is cut to 60.
  if (attempt < 1 || attempt > retryLimit) return -1;
  return std::min(kLongestRetrySeconds, retryBaseSeconds * std::pow(2.0, attempt - 1));
}

// ---------------------------------------------------------------- network A

namespace networka {

void initialize(const std::string& id) { platform::log::debug("network A initialised with \"{}\"", id); }
void setiOSAppPauseOnBackground(bool pause) {
  platform::log::debug("network A pauses the game behind adverts: {}", pause);
}
void setConsentToNetworkC(bool consent) {
  platform::log::debug("network C consent to personalised adverts: {}", consent);
}

void Interstitial::loadAd(const AdRequest&) {
  // `requested_` is never cleared, so after a failed load a new try needs a new Interstitial.
  if (requested_) {
    platform::log::warn("network A interstitial \"{}\" is already loading or loaded", unit_);
    return;
  }
  requested_ = true;
  // Needs an object held by a shared_ptr; otherwise the weak pointer is empty and the answer is
  // dropped. Holding it weakly lets an interstitial that nobody wants any more go away while its
  // load is pending.
  std::weak_ptr<Interstitial> self = weak_from_this();
  LocalAdNetwork::get("networkA").requestFill(unit_, [self](bool filled, const std::string& error) {
    std::shared_ptr<Interstitial> ad = self.lock();
    if (!ad || ad->destroyed_) return;
    // The state is set before the callbacks run, so a handler that asks isLoaded() or isLoading()
    // gets the new answer.
    ad->answered_ = true;
    ad->loaded_ = filled;
    if (filled && ad->onAdLoaded) ad->onAdLoaded();
    if (!filled && ad->onAdFailedToLoad) ad->onAdFailedToLoad(error);
  });
}

void Interstitial::show() {
  if (!isLoaded()) return;
  LocalAdNetwork& net = LocalAdNetwork::get("networkA");
  // The advert keeps itself alive while it is on screen, even when its slot
  // is given a new interstitial meanwhile: its close must still be reported.
  std::shared_ptr<Interstitial> self = shared_from_this();
  if (!AdvertScreen::open(AdvertScreen::Kind::Interstitial, net.nextCreative(), net.closeAfterSeconds,
                          [self](AdvertScreen::Ending) {
                            if (self->onAdClosed) self->onAdClosed();
                          }))
    return;
  // Marked only once the screen has opened. If another advert is already up, this one stays loaded
  // and can be shown later.
  shown_ = true;
  if (onAdOpening) onAdOpening();
}

// Stops a pending load from showing a strip, but leaves a strip already on screen; destroy() is
// what takes it down.
BannerView::~BannerView() { *alive_ = false; }

void BannerView::loadAd(const AdRequest&) {
  // The answer watches the flag and not the view, so it can tell that the view is destroyed or
  // gone without touching it.
  std::weak_ptr<bool> alive = alive_;
  LocalAdNetwork::get("networkA").requestFill(unit_, [alive](bool filled, const std::string& error) {
    auto a = alive.lock();
    if (!a || !*a) return;
    if (filled)
      AdvertBanner::show(LocalAdNetwork::get("networkA").nextCreative());
    else
      platform::log::info("network A banner failed to load: {}", error);
  });
}

void BannerView::destroy() {
  // Hides only on the first call. A second one could otherwise take down a strip that another view
  // has put up since.
  if (*alive_) AdvertBanner::hide();
  *alive_ = false;
}

RewardBasedVideoAd& RewardBasedVideoAd::instance() {
  static RewardBasedVideoAd video;
  return video;
}

void RewardBasedVideoAd::loadAd(const AdRequest&, const std::string& unit) {
  // The one video object is static, so the answer needs no lifetime check. Each answer overwrites
  // the last: a failed load also clears an earlier success.
  LocalAdNetwork::get("networkA").requestFill(unit, [](bool filled, const std::string&) {
    instance().loaded_ = filled;
  });
}

}  // namespace networka

// ---------------------------------------------------------------- network C

namespace networkc {
namespace {

// `loading` covers a request in flight, not the wait before a retry. `failures` counts failed
// loads in a row and goes back to 0 at a fill.
struct Placement {
  bool ready = false;
  bool loading = false;
  int failures = 0;
};

struct State {
  bool initialised = false;
  std::map<std::string, Placement> placements;
  uint64_t generation = 0;  // answers of a reset network are dropped
};

State& state() {
  static State s;
  return s;
}

void load(const std::string& name) {
  Placement& p = state().placements[name];
  // One request at a time for each placement, and none while a video is waiting to be shown.
  if (p.loading || p.ready) return;
  p.loading = true;
  const uint64_t generation = state().generation;
  LocalAdNetwork::get("networkC").requestFill(name, [name, generation](bool filled, const std::string& error) {
    // The generation is compared before the placement is looked up, since the lookup would create
    // an entry in the state of a network that was reset.
    if (state().generation != generation) return;
    Placement& placement = state().placements[name];
    placement.loading = false;
    placement.ready = filled;
    if (filled) {
      placement.failures = 0;
      return;
    }
    // An empty network must not be asked again and again: back off, then stop.
    const double delay = LocalAdNetwork::get("networkC").retryDelay(++placement.failures);
    platform::log::debug("network C placement \"{}\" failed to load ({}); {}", name, error,
                         delay < 0 ? "giving up" : "trying again later");
    if (delay >= 0)
      LocalServices::post(delay, [name, generation] {
        if (state().generation == generation) load(name);
      });
  });
}

// One of the game's tips, a different one each showing.
AdvertCreative ownClip() {
  static int next = 0;
  constexpr int kTips = 4;
  AdvertCreative clip;
  clip.own = true;
  clip.network = "Slidora";
  clip.title = Localization::Get("clipTitle");
  // Counts through clipTip0 to clipTip3 and starts over. The counter is static and reset() does
  // not touch it.
  clip.text = Localization::Get("clipTip" + std::to_string(next++ % kTips));
  clip.color = "#c2456b";
  return clip;
}

}  // namespace

void initialize() {
  State& s = state();
  if (s.initialised) return;
  s.initialised = true;
  const platform::Json list = LocalServices::settings("adverts")["networkC"]["placements"];
  std::vector<std::string> names;
  for (size_t i = 0; i < list.count(); ++i) names.push_back(list[i].asText());
  if (names.empty()) names = {"", "video"};
  for (const std::string& name : names) load(name);
}

bool isReady(const std::string& placement) {
  // Uses find() because indexing would add an entry for each name that is merely asked about.
  auto it = state().placements.find(placement);
  return it != state().placements.end() && it->second.ready;
}

void show(const std::string& placement, std::function<void(ShowResult)> done) {
  if (!isReady(placement)) {
    if (done) done(ShowResult::Failed);
    return;
  }
  LocalAdNetwork& net = LocalAdNetwork::get("networkC");
  // The default placement is the hint shop's rewarded video: a tip of the
  // game's own rather than an advert for a game that does not exist. Other
  // placements are plain videos that promise no reward.
  const bool rewarded = placement.empty();
  const AdvertScreen::Kind kind = rewarded ? AdvertScreen::Kind::RewardedVideo : AdvertScreen::Kind::Video;
  const bool opened = AdvertScreen::open(
      kind, rewarded ? ownClip() : net.nextCreative(), net.videoSeconds, [placement, done](AdvertScreen::Ending e) {
        // Loading starts before `done` runs, so a handler that asks about the placement finds it
        // on its way again. load() would return at once if `ready` were still set, which is why it
        // is cleared below as soon as the screen has opened.
        load(placement);
        if (done) done(e == AdvertScreen::Ending::Skipped ? ShowResult::Skipped : ShowResult::Finished);
      });
  if (!opened) {
    // A refused screen leaves the placement ready, so the loaded video is not lost.
    if (done) done(ShowResult::Failed);
    return;
  }
  Placement& p = state().placements[placement];
  p.ready = false;
}

void reset() {
  State& s = state();
  s.initialised = false;
  s.placements.clear();
  // Raised and never set back: an answer from before the reset carries the old number and can
  // match no later state.
  ++s.generation;
}

}  // namespace networkc

}  // namespace services
