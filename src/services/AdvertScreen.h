#pragma once
// What a player sees of the local advert networks: full-screen adverts
// (an interstitial whose close button appears after a short countdown, a
// video or rewarded video with a countdown and a skip button) and the banner strip at
// the bottom of the screen. A full-screen advert pauses the game behind it
// (time scale 0, sounds paused) and takes every press until it closes.
#include "platform/Component.h"
#include "platform/Ref.h"

#include <functional>
#include <string>

namespace platform {
class GameObject;
class Label;
}  // namespace platform

namespace services {

// The look of one advert: made up by the local network from its settings.
struct AdvertCreative {
  std::string network;  // "Network A"
  std::string title;
  std::string text;
  std::string color = "#3a7bd5";  // the card's accent
  bool own = false;               // a clip of the game's own (a tip), not a made-up advertiser's
};

class AdvertScreen : public platform::Behaviour {
 public:
  // A video plays to its end before it can be closed and may be skipped;
  // only a rewarded one promises (and, watched to the end, earns) a reward.
  enum class Kind { Interstitial, Video, RewardedVideo };
  enum class Ending { Closed, Finished, Skipped };
  using Done = std::function<void(Ending)>;

  // Opens a full-screen advert; false (and nothing shown) while another is
  // on screen or there is no engine. `done` runs once when it closes.
  static bool open(Kind kind, const AdvertCreative& creative, float seconds, Done done);
  static bool isOpen();
  // The advert on screen, if any (tests and the script driver).
  static AdvertScreen* current();

  void update() override;
  void onDestroy() override;

  // The close button (interstitial after its countdown; rewarded video once
  // it has played to the end) and the skip button (rewarded video).
  void close();
  void skip();

  Kind kind = Kind::Interstitial;
  bool isVideo() const { return kind != Kind::Interstitial; }
  float remaining = 0;  // seconds of countdown left

 private:
  void finishWith(Ending ending);
  void refreshCountdown();

  Done done_;
  platform::Ref<platform::Label> countdown_;
  platform::Ref<platform::GameObject> closeButton_;
  platform::Ref<platform::GameObject> skipButton_;
  platform::Ref<platform::GameObject> progress_;  // a video's played part
  float total_ = 0;
  float previousTimeScale_ = 1;
  bool finished_ = false;  // the video played to the end
  bool ended_ = false;
};

// The banner strip at the bottom of the screen; one at a time.
class AdvertBanner {
 public:
  static void show(const AdvertCreative& creative);
  static void hide();
  static bool visible();
  // The strip while it is on the canvas (a banner shown and not held), else nullptr.
  static platform::GameObject* shownStrip();
  // While held (a screen with controls along the bottom edge is open) the
  // strip is kept switched off, and a banner shown meanwhile waits switched
  // off; releasing it switches the strip on again.
  static void setHeld(bool held);
};

}  // namespace services
