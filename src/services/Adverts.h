#pragma once
// The advert networks as the screens reach them: the interstitial chain and
// video adverts by placement name with a result callback. Until the networks
// exist on this platform nothing is ever loaded or ready, so every chain
// shows nothing and every video request reports "not ready".
#include <functional>
#include <optional>
#include <string>

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
using ShowResultHandler = std::function<void(ShowResult)>;

class Adverts {
 public:
  // Network A's interstitial if loaded (then requests a new one); else
  // network B's; else network C's placement "video" with `videoResult` as
  // its result handler (then network B loads a rewarded video); else nothing.
  static void runInterstitialChain(const ShowResultHandler& videoResult);
  static bool isVideoReady(const std::string& placement);
  // Shows a ready video; the handler gets how the showing ended.
  static void showVideo(const std::string& placement, const ShowResultHandler& handler);
  // The common result lines: failed (an error line), skipped, finished.
  static void logShowResult(ShowResult result);

  // Tests only: stands in for network C. `video` answers, for a placement,
  // how a showing of it would end, or nothing when it is not ready; showing
  // a ready placement reports that result at once. An empty function gives
  // the networks back.
  using TestVideo = std::function<std::optional<ShowResult>(const std::string& placement)>;
  static void setTestVideoReady(TestVideo video);

 private:
  static inline TestVideo testVideo_;
};
