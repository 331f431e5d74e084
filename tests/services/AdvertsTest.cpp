// The local advert networks and the game's advert steps on them: fill
// rules, network A's two slots with their handlers and back-off, the
// interstitial chain's order, the loading screen's step, full-screen adverts
// that pause the game, and the rewarded video's hint reward.
#include "ServicesFixture.h"

#include "platform/components/Label.h"
#include "services/Adverts.h"
#include "services/NetworkAAds.h"
#include "services/Localization.h"
#include "services/NetworkB.h"
#include "state/GameData.h"
#include "manager/GameManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace platform;
using services::FillPolicy;
using services::FillSequence;

namespace {

TEST(FillRules, ParseAndAnswerRequestAfterRequest) {
  struct Case {
    const char* text;
    bool valid;
    const char* answers;  // "1" fill, "0" no fill, for the first requests
  } cases[] = {
      {"always", true, "11111"},       {"never", true, "00000"},
      {"every 1", true, "11111"},      {"every 3", true, "00100100"},
      {"rate 0", true, "00000"},       {"rate 1", true, "11111"},
      {"every 0", false, ""},          {"every", false, ""},
      {"rate 1.5", false, ""},         {"rate 0.5 seed", false, ""},
      {"rate 0.5 seed -1", false, ""}, {"sometimes", false, ""},
      {"always please", false, ""},    {"", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto policy = FillPolicy::parse(c.text);
    ASSERT_EQ(policy.has_value(), c.valid);
    if (!policy) continue;
    FillSequence fills(*policy);
    std::string got;
    for (size_t i = 0; c.answers[i]; ++i) got += fills.next() ? '1' : '0';
    EXPECT_EQ(got, c.answers);
  }
}

TEST(FillRules, ASeededRateRepeatsAndRoughlyKeepsItsRate) {
  const FillPolicy policy = *FillPolicy::parse("rate 0.3 seed 42");
  FillSequence a(policy), b(policy);
  int fills = 0;
  for (int i = 0; i < 1000; ++i) {
    const bool x = a.next();
    ASSERT_EQ(x, b.next());
    fills += x;
  }
  EXPECT_GT(fills, 250);
  EXPECT_LT(fills, 350);
}

class Adverts_ : public services_test::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    GameData::getInstance();
  }
  // The advert objects of the game scene: network A's manager and network B's holders.
  void placeManagers() {
    GameObject& host = engine.createObject("adverts");
    a = &host.addComponent<NetworkAAds>();
    host.addComponent<NetworkBInterstitial>();
    host.addComponent<NetworkBRewardedVideo>();
    frames(1);
  }
  // network A fills as `a`, B as `b`, C as `c`; every load takes 1 s.
  void settings(const std::string& fa, const std::string& fb, const std::string& fc, int retryLimit = 3) {
    writeSettings(R"({"adverts": {"closeAfterSeconds": 2, "videoSeconds": 3,
      "networkA": {"fill": ")" +
                  fa + R"(", "loadSeconds": 1, "retryLimit": )" + std::to_string(retryLimit) +
                  R"(, "retryBaseSeconds": 2, "interstitialUnit": "u1", "interstitialUnit2": "u2"},
      "networkB": {"fill": ")" +
                  fb + R"(", "loadSeconds": 1},
      "networkC": {"fill": ")" +
                  fc + R"(", "loadSeconds": 1, "placements": ["", "video"]}}})");
  }
  int chainVideoResults = 0;
  ShowResultHandler videoHandler() {
    return [this](ShowResult) { ++chainVideoResults; };
  }
  NetworkAAds* a = nullptr;
};

TEST_F(Adverts_, SlotOneShowsFirstAndIsAskedForAgainAtOnce) {
  settings("always", "always", "always");
  services::networkc::initialize();
  placeManagers();
  seconds(1.2);
  ASSERT_TRUE(NetworkAAds::isLoaded(a->interstitial));
  auto shown = a->interstitial;
  const int64_t before = services::LocalAdNetwork::get("networkA").requests;
  ::Adverts::runInterstitialChain(videoHandler());
  EXPECT_TRUE(services::AdvertScreen::isOpen());
  EXPECT_NE(a->interstitial, shown);  // a new slot 1
  EXPECT_EQ(services::LocalAdNetwork::get("networkA").requests, before + 1);
  EXPECT_EQ(a->interstitial2, nullptr);                 // slot 2 holds nothing until a close or a failure
  EXPECT_TRUE(NetworkBInterstitial::instance->loaded);  // the later steps were not taken
  EXPECT_EQ(chainVideoResults, 0);
  // A second run while the first advert is on screen keeps what is loaded.
  seconds(1.2);
  auto waiting = a->interstitial;
  ::Adverts::runInterstitialChain(videoHandler());
  EXPECT_EQ(a->interstitial, waiting);
  EXPECT_TRUE(NetworkAAds::isLoaded(waiting));
  EXPECT_TRUE(NetworkBInterstitial::instance->loaded);
}

TEST_F(Adverts_, TheChainFallsBackInItsOrderAndShowsNothingWhenNothingIsThere) {
  struct Case {
    const char* a;
    const char* b;
    const char* c;
    const char* expected;  // which network shows
  } cases[] = {
      {"never", "always", "always", "Network B"},
      {"never", "never", "always", "Network C"},
      {"never", "never", "never", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    settings(c.a, c.b, c.c, 0);
    services::networkc::initialize();
    placeManagers();
    seconds(1.2);
    const int loadsBefore = NetworkBRewardedVideo::instance->loads;
    const float scaleBefore = engine.time().timeScale;
    ::Adverts::runInterstitialChain(videoHandler());
    services::AdvertScreen* screen = services::AdvertScreen::current();
    if (!*c.expected) {
      EXPECT_EQ(screen, nullptr);
      EXPECT_EQ(engine.time().timeScale, scaleBefore);
      EXPECT_EQ(NetworkBRewardedVideo::instance->loads, loadsBefore);
    } else {
      ASSERT_NE(screen, nullptr);
      const Label* badge = Label::firstOn(screen->gameObject().findChild("adCard/adBadge"));
      EXPECT_NE(badge->text.find(c.expected), std::string::npos) << badge->text;
      // After network C's video the chain asks network B for a rewarded video.
      EXPECT_EQ(NetworkBRewardedVideo::instance->loads, loadsBefore + (std::string(c.expected) == "Network C"));
      engine.destroyImmediate(screen->gameObject());
    }
    engine.destroyImmediate(*engine.find("adverts"));
    frames(1);
  }
}

TEST_F(Adverts_, AFullScreenAdvertPausesTheGameUntilItsCloseButtonAppearsAndIsPressed) {
  settings("always", "never", "never");
  placeManagers();
  seconds(1.2);
  const size_t from = log::recordedCount();
  a->FirstAd();
  ASSERT_TRUE(services::AdvertScreen::isOpen());
  EXPECT_TRUE(loggedSince(from, "HandleInterstitialOpened event received"));
  EXPECT_EQ(engine.time().timeScale, 0);
  EXPECT_FALSE(engine.find("btnAdClose"));
  services::AdvertScreen::current()->close();  // pressed before it shows: nothing happens
  EXPECT_TRUE(services::AdvertScreen::isOpen());
  seconds(2.1);
  ASSERT_TRUE(click("btnAdClose"));
  EXPECT_FALSE(services::AdvertScreen::isOpen());
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_TRUE(loggedSince(from, "HandleInterstitialClosed event received"));
  // The close asked for both slots; slot 2 serves the next loading screen.
  ASSERT_NE(a->interstitial2, nullptr);
  seconds(1.2);
  ::Adverts::runLoadingScreenStep(videoHandler());
  EXPECT_TRUE(services::AdvertScreen::isOpen());
  EXPECT_TRUE(loggedSince(from, "network A interstitial shown"));
}

TEST_F(Adverts_, TheLoadingScreenFallsBackToNetworkCThenReportsOffline) {
  settings("always", "never", "always");
  services::networkc::initialize();
  placeManagers();
  seconds(1.2);
  const size_t from = log::recordedCount();
  ::Adverts::runLoadingScreenStep(videoHandler());  // slot 2 holds nothing yet
  ASSERT_TRUE(services::AdvertScreen::isOpen());
  EXPECT_FALSE(loggedSince(from, "network A interstitial shown"));
  click("btnAdSkip");
  EXPECT_EQ(chainVideoResults, 1);
  // "video" is loading again and network A's slot 2 is still empty.
  ::Adverts::runLoadingScreenStep(videoHandler());
  EXPECT_FALSE(services::AdvertScreen::isOpen());
  EXPECT_TRUE(loggedSince(from, "Offline"));
}

TEST_F(Adverts_, FailedLoadsBackOffAndStopAfterTheLimit) {
  settings("never", "never", "never", 3);
  placeManagers();
  const auto requests = [] { return services::LocalAdNetwork::get("networkA").requests; };
  // Slot 1 at start (and the rewarded video); each failure asks for both
  // slots after 2, 4 and 8 s; then no more.
  const int64_t atStart = requests();
  seconds(1.1);  // the first failure
  EXPECT_EQ(requests(), atStart);
  seconds(2.1);
  EXPECT_EQ(requests(), atStart + 2);
  seconds(120);
  EXPECT_EQ(requests(), atStart + 6);
  EXPECT_EQ(a->failuresInRow(), 3);
}

TEST_F(Adverts_, OnlyTheInterstitialASlotHoldsTriggersRequestsByFailing) {
  settings("never", "never", "never", 5);
  placeManagers();
  const auto requests = [] { return services::LocalAdNetwork::get("networkA").requests; };
  a->RequestInterstitialAds();  // replaces the one asked for at start, whose failure is then ignored
  const int64_t before = requests();
  seconds(1.1);
  EXPECT_EQ(a->failuresInRow(), 1);  // one re-request after one failure, not two
  seconds(2.1);
  EXPECT_EQ(requests(), before + 2);
}

TEST_F(Adverts_, ARewardedVideoGrantsTwoHintsOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* fill;
    bool skip;
    int expected;
    const char* line;
  } cases[] = {
      {"always", false, 5, "The ad was successfully shown."},
      {"always", true, 3, "The ad was skipped before reaching the end."},
      {"never", false, 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    settings("never", "never", c.fill);
    GameData::getInstance().tipRemain = 3;
    services::networkc::initialize();
    seconds(1.1);
    const size_t from = log::recordedCount();
    GameManager::getInstance().buy(3);
    if (*c.line) {
      ASSERT_TRUE(services::AdvertScreen::isOpen());
      if (c.skip) {
        seconds(1);
        EXPECT_TRUE(click("btnAdSkip"));
      } else {
        EXPECT_FALSE(click("btnAdClose"));  // not before the end
        seconds(3.1);
        EXPECT_FALSE(engine.find("btnAdSkip"));
        EXPECT_TRUE(click("btnAdClose"));
      }
      EXPECT_TRUE(loggedSince(from, c.line));
    } else {
      EXPECT_FALSE(services::AdvertScreen::isOpen());
    }
    EXPECT_EQ(GameData::getInstance().tipRemain, c.expected);
    EXPECT_EQ(store().getInt("tipRemain", -1), c.expected);
  }
}

TEST_F(Adverts_, ASecondManagerRemovesItselfAndTheFirstStays) {
  settings("always", "never", "never");
  placeManagers();
  NetworkAAds* first = a;
  GameObject& again = engine.createObject("adverts again");
  again.addComponent<NetworkAAds>();
  frames(2);
  EXPECT_EQ(NetworkAAds::instance.get(), first);
  EXPECT_EQ(engine.find("adverts again"), nullptr);
}

TEST_F(Adverts_, TheRunOptionOverridesEveryNetworksFill) {
  settings("always", "always", "always");
  services::LocalServices::setAdvertsOverride(services::AdvertsOverride::Never);
  services::networkc::initialize();
  placeManagers();
  seconds(1.2);
  EXPECT_FALSE(NetworkAAds::isLoaded(a->interstitial));
  EXPECT_FALSE(NetworkBInterstitial::instance->loaded);
  EXPECT_FALSE(::Adverts::isVideoReady("video"));
}

TEST_F(Adverts_, NetworkBsManagerShowsItsInterstitialAndLoadsAnotherAfterTheClose) {
  settings("never", "always", "never");
  GameObject& host = engine.createObject("b");
  NetworkBAdsManager& b = host.addComponent<NetworkBAdsManager>();
  const size_t from = log::recordedCount();
  frames(1);
  EXPECT_TRUE(loggedSince(from, "Loading interstitial ad..."));
  b.ShowInterstitial();
  EXPECT_TRUE(loggedSince(from, "Ad not loaded. Click load to request an ad."));
  seconds(1.1);
  EXPECT_TRUE(loggedSince(from, "Interstitial ad loaded."));
  b.ShowInterstitial();
  ASSERT_TRUE(services::AdvertScreen::isOpen());
  EXPECT_FALSE(b.loaded);
  seconds(3.1);
  click("btnAdClose");
  EXPECT_TRUE(loggedSince(from, "Interstitial ad did close."));
  EXPECT_TRUE(b.closed);
  seconds(1.1);
  EXPECT_TRUE(b.loaded);
}

TEST_F(Adverts_, TheBannerShowsOnceLoadedAndTheNextReplacesIt) {
  settings("always", "never", "never");
  placeManagers();
  a->showBannerAd();
  EXPECT_FALSE(services::AdvertBanner::visible());
  seconds(1.1);
  EXPECT_TRUE(services::AdvertBanner::visible());
  a->showBannerAd();
  seconds(1.1);
  EXPECT_EQ(engine.findAll("advertBanner").size(), 1u);
}

// Hostile numbers in the advert settings fall back to the defaults with one
// log line each when the settings are read; nothing overflows on the way (the
// sanitizer build checks every conversion), and an interstitial and a video
// still end with their close button.
TEST_F(Adverts_, OutOfRangeSettingsFallBackToTheDefaultsAndTheCloseButtonComes) {
  struct Case {
    const char* name;   // the setting
    const char* value;  // as written in the file
    bool shared;        // a member of "adverts" itself, not of a network
  } cases[] = {
      {"closeAfterSeconds", "1e30", true},
      {"closeAfterSeconds", "-1e30", true},
      {"closeAfterSeconds", "3e9", true},
      {"closeAfterSeconds", "1.7e308", true},
      {"closeAfterSeconds", "-1", true},
      {"closeAfterSeconds", "\"5\"", true},
      {"videoSeconds", "1e30", true},
      {"videoSeconds", "-1e30", true},
      {"videoSeconds", "3e9", true},
      {"videoSeconds", "1e300", true},
      {"retryLimit", "1e30", false},
      {"retryLimit", "-1e30", false},
      {"retryLimit", "3e9", false},
      {"retryLimit", "2.5", false},
      {"retryLimit", "18446744073709551615", false},
      {"loadSeconds", "1e30", false},
      {"loadSeconds", "-1e30", false},
      {"loadSeconds", "3e9", false},
      {"loadSeconds", "true", false},
      {"retryBaseSeconds", "1e30", false},
      {"retryBaseSeconds", "0", false},
      {"retryBaseSeconds", "-3e9", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " = " + c.value);
    const std::string entry = std::string("\"") + c.name + "\": " + c.value;
    writeSettings(std::string(R"({"adverts": {)") + (c.shared ? entry + "," : "") +
                  R"("networkA": {"fill": "always", "interstitialUnit": "u1")" + (c.shared ? "" : "," + entry) +
                  R"(}, "networkB": {"fill": "never"}, "networkC": {"fill": "always", "placements": ["video"])" +
                  (c.shared ? "" : "," + entry) + "}}}");
    const size_t from = log::recordedCount();
    for (const char* key : {"networkA", "networkC"}) {
      const services::LocalAdNetwork& net = services::LocalAdNetwork::get(key);
      EXPECT_EQ(net.closeAfterSeconds, 3.0f);
      EXPECT_EQ(net.videoSeconds, 5.0f);
      EXPECT_EQ(net.retryLimit, 5);
      EXPECT_EQ(net.loadSeconds, 1.0f);
      EXPECT_EQ(net.retryBaseSeconds, 2.0f);
    }
    EXPECT_EQ(countLoggedSince(from, std::string(c.name) + " = "), c.shared ? 1u : 2u);

    placeManagers();
    services::networkc::initialize();
    seconds(1.2);
    a->FirstAd();
    ASSERT_TRUE(services::AdvertScreen::isOpen());
    seconds(3.1);
    EXPECT_TRUE(click("btnAdClose"));
    EXPECT_FALSE(services::AdvertScreen::isOpen());
    ::Adverts::showVideo("video", videoHandler());
    ASSERT_TRUE(services::AdvertScreen::isOpen());
    seconds(5.1);
    EXPECT_TRUE(click("btnAdClose"));
    EXPECT_FALSE(services::AdvertScreen::isOpen());
    engine.destroyImmediate(a->gameObject());
    frames(1);
  }
}

// A network that fills every other request: the two slots come to rest once
// both are loaded, instead of asking again every few seconds for the whole
// session (each load answer used to start the back-off from the beginning).
// A network that never fills backs off and gives up with one log line.
TEST_F(Adverts_, RetriesComeToRestAndAGiveUpIsLoggedOnce) {
  struct Case {
    const char* fill;
    int64_t mostRequests;  // of network A in ten minutes, the rewarded video's included
    size_t giveUps;
  } cases[] = {{"every 2", 6, 0}, {"never", 13, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    settings(c.fill, "never", "never", 5);
    const size_t from = log::recordedCount();
    placeManagers();
    seconds(600);
    EXPECT_LE(services::LocalAdNetwork::get("networkA").requests, c.mostRequests);
    EXPECT_EQ(countLoggedSince(from, "failed loads in a row"), c.giveUps);
    if (c.giveUps == 0) {
      EXPECT_TRUE(NetworkAAds::isLoaded(a->interstitial));
      EXPECT_TRUE(NetworkAAds::isLoaded(a->interstitial2));
    }
    engine.destroyImmediate(a->gameObject());
    frames(1);
  }
}

// Having given up, network A waits for no close (none can come while its
// slots are empty): the next interstitial chain asks again, and once the
// network fills, a later chain shows its advert.
TEST_F(Adverts_, AfterGivingUpTheNextChainAsksAgain) {
  settings("always", "never", "never", 2);
  services::LocalServices::setAdvertsOverride(services::AdvertsOverride::Never);
  placeManagers();
  seconds(60);
  ASSERT_TRUE(a->gaveUp());
  const int64_t before = services::LocalAdNetwork::get("networkA").requests;
  seconds(60);
  EXPECT_EQ(services::LocalAdNetwork::get("networkA").requests, before);  // given up: quiet

  services::LocalServices::setAdvertsOverride(services::AdvertsOverride::Settings);  // the network fills again
  ::Adverts::runInterstitialChain(videoHandler());
  EXPECT_FALSE(services::AdvertScreen::isOpen());  // nothing was loaded this time
  EXPECT_FALSE(a->gaveUp());
  EXPECT_GT(services::LocalAdNetwork::get("networkA").requests, before);
  seconds(1.2);
  ::Adverts::runInterstitialChain(videoHandler());
  EXPECT_TRUE(services::AdvertScreen::isOpen());
  EXPECT_TRUE(loggedSince(0, "HandleInterstitialOpened event received"));
}

// The loading screen's step asks again too, and its slot 2 then serves it.
TEST_F(Adverts_, AfterGivingUpTheLoadingScreenAsksAgain) {
  settings("always", "never", "never", 1);
  services::LocalServices::setAdvertsOverride(services::AdvertsOverride::Never);
  placeManagers();
  seconds(30);
  ASSERT_TRUE(a->gaveUp());
  services::LocalServices::setAdvertsOverride(services::AdvertsOverride::Settings);
  ::Adverts::runLoadingScreenStep(videoHandler());
  EXPECT_FALSE(services::AdvertScreen::isOpen());
  seconds(1.2);
  const size_t from = log::recordedCount();
  ::Adverts::runLoadingScreenStep(videoHandler());
  EXPECT_TRUE(services::AdvertScreen::isOpen());
  EXPECT_TRUE(loggedSince(from, "network A interstitial shown"));
}

}  // namespace

namespace {

// What the shipped settings fill: the hint shop's rewarded video (network C's
// default placement) and nothing else, so a player never meets a made-up
// advertiser; --adverts always still fills every unit, so each advert path
// stays reachable.
TEST_F(Adverts_, TheShippedSettingsFillOnlyTheRewardedVideoUnlessTheRunOptionSaysAlways) {
  std::ifstream file(std::filesystem::path(SLIDORA_SOURCE_DIR) / "resources" / "settings.json");
  const std::string shipped((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(shipped.empty());
  const struct {
    services::AdvertsOverride run;
    bool fullScreenAndBanners;
  } cases[] = {{services::AdvertsOverride::Settings, false}, {services::AdvertsOverride::Always, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fullScreenAndBanners ? "--adverts always" : "shipped settings");
    writeSettings(shipped);
    services::LocalAdNetwork::resetAll();
    services::LocalServices::setAdvertsOverride(c.run);
    services::networkc::initialize();
    placeManagers();
    a->RequestInterstitialAds2();
    a->showBannerAd();
    seconds(2.5);
    EXPECT_EQ(NetworkAAds::isLoaded(a->interstitial), c.fullScreenAndBanners);
    EXPECT_EQ(NetworkAAds::isLoaded(a->interstitial2), c.fullScreenAndBanners);
    EXPECT_EQ(NetworkBInterstitial::instance->loaded, c.fullScreenAndBanners);
    EXPECT_EQ(::Adverts::isVideoReady("video"), c.fullScreenAndBanners);
    EXPECT_EQ(services::AdvertBanner::visible(), c.fullScreenAndBanners);
    EXPECT_TRUE(::Adverts::isVideoReady(""));
    services::AdvertBanner::hide();
    engine.destroyImmediate(a->gameObject());
    services::LocalServices::setAdvertsOverride(services::AdvertsOverride::Settings);
  }
}

// Only the rewarded video promises a reward, and says it was earned only once
// it has played to its end; the chain's video never speaks of one.
TEST_F(Adverts_, OnlyARewardedVideoWatchedToTheEndSaysTheRewardWasEarned) {
  settings("never", "never", "always");
  std::ifstream english(std::filesystem::path(SLIDORA_SOURCE_DIR) / "resources" / "lang" / "en.txt");
  std::filesystem::create_directories(Resources::root() / "lang");
  writeResourceFile("lang/en.txt",
                    std::string((std::istreambuf_iterator<char>(english)), std::istreambuf_iterator<char>()));
  engine.createObject("Localization").addComponent<Localization>().languages = {"lang/en"};
  services::networkc::initialize();
  seconds(1.1);
  auto countdown = [this] { return Label::firstOn(engine.find("adCountdown"))->text; };
  ::Adverts::showVideo("video", {});
  ASSERT_TRUE(services::AdvertScreen::isOpen());
  EXPECT_EQ(services::AdvertScreen::current()->kind, services::AdvertScreen::Kind::Video);
  EXPECT_EQ(countdown().find("Reward"), std::string::npos) << countdown();
  seconds(3.1);
  EXPECT_EQ(countdown(), "");
  EXPECT_TRUE(click("btnAdClose"));
  seconds(1.1);
  GameManager::getInstance().ShowRewardedAd();
  ASSERT_TRUE(services::AdvertScreen::isOpen());
  EXPECT_EQ(services::AdvertScreen::current()->kind, services::AdvertScreen::Kind::RewardedVideo);
  EXPECT_EQ(countdown(), "Reward in 3 s");
  seconds(1);
  EXPECT_NE(countdown(), "Reward earned!");
  seconds(2.1);
  EXPECT_EQ(countdown(), "Reward earned!");
  EXPECT_TRUE(click("btnAdClose"));
}

}  // namespace
