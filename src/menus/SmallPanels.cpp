#include "menus/SmallPanels.h"

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/InputState.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/store/PreferenceStore.h"
#include "services/AdvertScreen.h"
#include "services/Adverts.h"
#include "state/Const.h"
#include "state/ScreenChanges.h"
#include "state/StoredKeys.h"

#include <cmath>

using namespace platform;

namespace {

// Overshoots the destination and settles back.
float spring(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float pi = 3.14159265f;
  return (std::sin(t * pi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
}

// A local-position tween along the spring curve, made from a value tween.
Tween& springTo(GameObject& object, Vec3 to, float seconds) {
  Ref<GameObject> target = object.ref();
  const Vec3 from = object.localPosition();
  return Engine::current()
      .tweens()
      .value(&object, 0, 1, seconds)
      .ease(Ease::Linear)
      .onUpdate([target, from, to](float t) {
        if (GameObject* o = target.get()) o->setLocalPosition(from + (to - from) * spring(t));
      });
}

}  // namespace

void ExitManager::update() {
  if (!InputState::backKeyDown()) return;
  // The exit dialog belongs to the main menu: not while another screen is
  // shown or arriving, nor behind a full-screen advert, which owns the key.
  const ScreenChanges& screens = ScreenChanges::get();
  if (screens.changing() || screens.shown() != Screen::MainMenu || services::AdvertScreen::isOpen()) return;
  const auto all = Engine::current().findAll("Canvas_Main");
  obj = all.empty() ? Ref<GameObject>() : all.back()->ref();
  if (GameObject* canvas = obj.get())
    if (GameObject* dialog = canvas->child(4)) dialog->setActive(true);
}

void Exit::ExitYes() {
  Application::openUrl(Const::storePage());
  gameObject().setActive(false);
}

void Exit::ExitNo() {
  Application::quit();
  log::info("quit");
}

void Exit::ExitNo1() { gameObject().setActive(false); }

void FeedBack::onEnable() { TweenContinue_Page(); }

void FeedBack::TweenContinue_Page() {
  springTo(gameObject(), {0, 0, 0}, 0.4f);
  invoke("MoveDown", 2.1f);
}

void FeedBack::MoveDown() {
  Ref<FeedBack> self = refAs<FeedBack>();
  springTo(gameObject(), {0, kOffscreenY, 0}, 0.4f).onComplete([self] {
    if (FeedBack* f = self.get()) f->SetObjfalse();
  });
}

void FeedBack::SetObjfalse() { gameObject().setActive(false); }

RatingDialog RateApp::rating() {
  static const Ref<GameObject> noDialog;  // the widget is its own dialog
  return RatingDialog(noDialog, starts, ratedStar);
}

void RateApp::RateGame(int stars) { rating().rate(stars); }

void RateApp::Rateclose() { rating().clearStars(); }

void RateApp::Submit() {
  if (ratedStar < 5) {
    log::info("Move rate page");
  } else {
    RatingDialog::storeSentToStore();
    RatingDialog::openStorePage();
  }
  Rateclose();
}

void Loading::start() {
  log::info("Noti");
  if (GameObject* animation = loadanim1.get()) animation->setActive(true);
  Adverts::showBanner();
  invoke("LoadScene", kShowSeconds);
}

void Loading::LoadScene() {
  Engine::current().loadScene(kMainMenuBuildIndex);
  // Network A's slot 2, else network C's "video", else "Offline". The
  // loading screen is gone by the time a video ends (the main menu replaced
  // it), so its result lines do not wait for this object.
  Adverts::runLoadingScreenStep([](ShowResult result) { Adverts::logShowResult(result); });
}

void Loading::HandleShowResult(ShowResult result) { Adverts::logShowResult(result); }

void registerSmallPanels() {
  platform::registerType<ExitManager>("ExitManager");
  platform::registerType<Exit>("Exit", [](auto& t) {
    t.op("ExitYes", &Exit::ExitYes);
    t.op("ExitNo", &Exit::ExitNo);
    t.op("ExitNo1", &Exit::ExitNo1);
  });
  platform::registerType<FeedBack>("FeedBack", [](auto& t) {
    t.op("TweenContinue_Page", &FeedBack::TweenContinue_Page);
    t.op("MoveDown", &FeedBack::MoveDown);
    t.op("SetObjfalse", &FeedBack::SetObjfalse);
  });
  platform::registerType<RateApp>("RateApp", [](auto& t) {
    t.field("starts", &RateApp::starts);
    t.op("RateGame", &RateApp::RateGame);
    t.op("Rateclose", &RateApp::Rateclose);
    t.op("Submit", &RateApp::Submit);
  });
  platform::registerType<Loading>("Loading", [](auto& t) {
    t.field("loadanim1", &Loading::loadanim1);
    t.op("LoadScene", &Loading::LoadScene);
  });
  platform::registerType<StartSplash>("StartSplash");
}
