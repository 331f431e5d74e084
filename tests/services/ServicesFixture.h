#pragma once
// The local outside services in a fresh temporary data directory and
// resource root, with settings written by the test, an engine on a fixed
// 1/60 s clock and a camera. Every service's state is dropped before and
// after each test.
#include "../state/StateFixture.h"

#include "platform/Engine.h"
#include "platform/components/Button.h"
#include "platform/components/Camera.h"
#include "services/AdNetworks.h"
#include "services/AdvertScreen.h"
#include "services/AnalyticsService.h"
#include "services/Leaderboard.h"
#include "services/LocalServices.h"
#include "services/PushMessages.h"

namespace services_test {

class ServicesFixture : public state_test::StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    dataDir = folder_.path() / "data";
    std::filesystem::create_directories(dataDir);
    services::LocalServices::setDataDirectory(dataDir);
    writeSettings(R"({})");
    engine.createObject("camera").addComponent<platform::Camera>();
  }
  void TearDown() override {
    resetServices();
    services::LocalServices::setDataDirectory({});
    services::LocalServices::setAdvertsOverride(services::AdvertsOverride::Settings);
    services::LocalServices::setLeaderboardOffline(false);
    StateFixture::TearDown();
  }
  static void resetServices() {
    services::LocalServices::reset();
    services::LocalAdNetwork::resetAll();
    services::PushService::reset();
    services::AnalyticsService::shutdown();
    services::LeaderboardService::shutdown();
  }
  // resources/settings.json, read again from scratch.
  void writeSettings(const std::string& json) {
    writeResourceFile("settings.json", json);
    resetServices();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame();
  }
  void seconds(double s) { frames(int(s * 60 + 0.5)); }
  // Presses a button of the advert on screen by name.
  bool click(const char* name) {
    platform::GameObject* o = engine.find(name);
    if (!o) return false;
    o->getComponent<platform::Button>()->click();
    return true;
  }

  std::filesystem::path dataDir;
  platform::Engine engine;
};

}  // namespace services_test
