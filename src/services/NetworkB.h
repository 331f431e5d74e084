#pragma once
// Advert network B: its two holders that scenes carry (an interstitial and a
// rewarded video) and the manager NetworkBAdsManager. The network hands its
// events to the main thread before any handler runs (the local network
// answers there anyway). Placement identifiers are the settings
// "adverts"."networkB"."interstitialPlacement", "rewardedPlacement" and
// "bannerPlacement".
#include "platform/Component.h"
#include "platform/Ref.h"

#include <memory>
#include <string>

// Loads one interstitial when it starts; shows it when asked. A shown
// interstitial is not replaced until the holder starts again.
class NetworkBInterstitial : public platform::Behaviour {
 public:
  static inline platform::Ref<NetworkBInterstitial> instance;
  bool loaded = false;

  void start() override;
  void onDestroy() override;
  // Shows the loaded interstitial and clears the flag; nothing when none is loaded.
  void show();

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Loads a rewarded video when it starts and whenever asked, with the reward
// data of the game (user "USER_ID", currency "REWARD_ID").
class NetworkBRewardedVideo : public platform::Behaviour {
 public:
  static inline platform::Ref<NetworkBRewardedVideo> instance;
  bool loaded = false;
  int loads = 0;  // requests made (a designer's check that the chain asks for videos)
  static constexpr const char* kUserId = "USER_ID";
  static constexpr const char* kCurrency = "REWARD_ID";

  void start() override;
  void onDestroy() override;
  void load();

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class NetworkBAdsManager : public platform::Behaviour {
 public:
  enum class Position { Custom, Top, Bottom };
  bool hasBanner = false;
  Position bannerPosition = Position::Custom;
  int lastOrientation = 0;  // 0 portrait, 1 landscape
  bool hasInterstitial = false;
  bool loaded = false;
  bool closed = false;
  static inline platform::Ref<NetworkBAdsManager> instance;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void LoadInterstitial();
  void ShowInterstitial();
  void LoadBanner();
  void setAdViewPosition(int position);  // 0 custom, 1 top, 2 bottom

  int failuresInRow() const { return failures_; }

 private:
  int orientation() const;
  void applyPosition();
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
  int failures_ = 0;
};
