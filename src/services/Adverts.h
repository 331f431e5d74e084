#pragma once
// The advert steps the screens run: the interstitial chain, the loading
// screen's step, and video adverts by placement name with a result callback
// (network C). The networks are the local ones of AdNetworks.h.
#include <functional>
#include <optional>
#include <string>

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
using ShowResultHandler = std::function<void(ShowResult)>;

class Adverts {
 public:
  // Network A's slot 1 if loaded (show it, then request a new slot 1); else
  // network B's interstitial holder if it has one loaded; else network C's
  // placement "video" with `videoResult` as its result handler (then network
  // B's rewarded-video holder loads a video); else nothing. Nothing either
  // while a full-screen advert is on screen.
  static void runInterstitialChain(const ShowResultHandler& videoResult);
  // The loading screen, right after it has started loading the next scene:
  // network A's slot 2 if loaded; else network C's "video" with `videoResult`;
  // else the log line "Offline".
  static void runLoadingScreenStep(const ShowResultHandler& videoResult);
  // The loading screen's start: network A's banner at the bottom.
  static void showBanner();

  static bool isVideoReady(const std::string& placement);
  // Shows a ready video; the handler gets how the showing ended.
  static void showVideo(const std::string& placement, const ShowResultHandler& handler);
  // The common result lines: failed (an error line), skipped, finished.
  static void logShowResult(ShowResult result);

  // Tests of the screens only: stands in for network C. `video` answers, for
  // a placement, how a showing of it would end, or nothing when it is not
  // ready; showing a ready placement reports that result at once. An empty
  // function gives the networks back.
  using TestVideo = std::function<std::optional<ShowResult>(const std::string& placement)>;
  static void setTestVideoReady(TestVideo video);

 private:
  static inline TestVideo testVideo_;
};
