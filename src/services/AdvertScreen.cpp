/*
 * Builds a full-screen advert and a banner strip as JSON trees and has the engine instantiate
 * them. AdvertScreen::open() pauses the game, update() counts down in real time and swaps the skip
 * button for the close button, and either button ends in finishWith(), which resumes the game and
 * reports the ending to the caller. At most one full-screen advert is open at a time, tracked by a
 * Ref that current() reads. The banner is tracked in the same way, along with a held flag that
 * outlives any single strip.
 */
#include "services/AdvertScreen.h"

#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/audio/Mixer.h"
#include "platform/components/Button.h"
#include "platform/components/Label.h"
#include "services/Localization.h"
#include "services/PanelNodes.h"

#include <algorithm>
#include <cmath>

namespace services {
namespace {

using platform::Json;

// The parts of the screen use orders up to 5 above this one, and the banner stays below it, so a
// full-screen advert covers the strip.
constexpr int kScreenOrder = 5000;  // above every panel of the game (the input mask is 1000)
constexpr int kBannerOrder = 4000;

// A Ref reads as null once its object is destroyed, so a screen taken down from outside does not
// count as open.
platform::Ref<AdvertScreen>& openScreen() {
  static platform::Ref<AdvertScreen> screen;
  return screen;
}

platform::Ref<platform::GameObject>& bannerObject() {
  static platform::Ref<platform::GameObject> banner;
  return banner;
}

// Kept apart from the strip, so a banner that loads while the hold is on starts out hidden.
bool& bannerHeld() {
  static bool held = false;
  return held;
}

using nodes::label;
using nodes::rect;

Json::Tree image(const std::string& name, float x, float y, float w, float h, const std::string& sprite,
                 const std::string& color, int order, float slice = 0) {
  Json::Tree img = {{"type", "Image"}, {"color", color}, {"sortingOrder", order}};
  if (!sprite.empty()) img["sprite"] = sprite;
  if (slice > 0) img["sliceBorder"] = slice;
  // The rect is component 0 and the image component 1. open() relies on this order when it sets
  // the pivot of the progress bar.
  return {{"name", name}, {"position", {x, y, 0}}, {"components", {rect(w, h), img}}};
}

Json::Tree button(const std::string& name, float x, float y, float w, float h, const std::string& color,
                  const std::string& text, int order) {
  Json::Tree b = image(name, x, y, w, h, "ui/button", color, order, 48);
  b["components"].push_back({{"type", "Button"}});
  // The text is one order above the button's own image, which would otherwise be free to cover it.
  b["children"] = Json::Tree::array({label("Text", 0, 0, w, h, text, 36, "#ffffff", order + 1, true)});
  return b;
}

// A small board drawn from plain rectangles: the advert shows the game it
// sells (a puzzle of sliding blocks), not a picture from outside.
void addArt(Json::Tree& children, const std::string& accent, int order) {
  children.push_back(image("adBoard", 0, 60, 420, 420, "ui/panel", "#f3e2c3", order, 64));
  const struct {
    float x, y, w, h;
    const char* color;
  } blocks[] = {
      {-90, 120, 180, 80, "#d8343f"},
      {110, 60, 80, 180, "#e8a33a"},
      {-120, -30, 80, 180, "#4f8fd6"},
      {40, -90, 260, 80, ""},
  };
  // Each block is drawn 8 units smaller than its cell, which leaves gaps between neighbours: 180
  // by 80 becomes 172 by 72.
  for (const auto& b : blocks)
    children.push_back(
        image("adBlock", b.x, b.y, b.w - 8, b.h - 8, "ui/button", *b.color ? b.color : accent, order + 1, 24));
}

// "{n}" in a localised text stands for the seconds left.
std::string withSeconds(std::string text, int seconds) {
  const size_t at = text.find("{n}");
  // Replaces the first "{n}" only, 3 being its length. A text without one comes back unchanged.
  if (at != std::string::npos) text.replace(at, 3, std::to_string(seconds));
  return text;
}

// `previousScale` is written on pausing and read on resuming, so both calls must be given the same
// variable. Saving the scale brings the game back at the speed it had, which need not be 1.
void pauseGame(bool paused, float& previousScale) {
  if (platform::Engine::exists()) {
    platform::Engine& engine = platform::Engine::current();
    if (paused) {
      previousScale = engine.time().timeScale;
      engine.setTimeScale(0);
    } else {
      engine.setTimeScale(previousScale);
    }
  }
  if (platform::Services::mixer) platform::Services::mixer->pauseAll(paused);
}

}  // namespace

bool AdvertScreen::open(Kind kind, const AdvertCreative& creative, float seconds, Done done) {
  // On false `done` is dropped without being called, so the caller has to report the failure
  // itself.
  if (isOpen() || !platform::Engine::exists()) return false;
  platform::Engine& engine = platform::Engine::current();
  const bool video = kind != Kind::Interstitial;
  const int o = kScreenOrder;

  Json::Tree card = image("adCard", 0, 40, 620, 940, "ui/panel", "#ffffff", o + 1, 64);
  Json::Tree cardChildren = Json::Tree::array();
  cardChildren.push_back(image("adStripe", 0, 400, 560, 70, "ui/button", creative.color, o + 2, 24));
  cardChildren.push_back(label("adBadge", 0, 400, 540, 60,
                               creative.own
                                   ? Localization::Get("adOwnClip")
                                   : Localization::Get(video ? "adVideo" : "adAdvert") + " - " + creative.network,
                               28, "#ffffff", o + 3, true));
  addArt(cardChildren, creative.color, o + 2);
  if (video) {
    cardChildren.push_back(image("adProgressBack", 0, -175, 420, 16, "", "#d9c4a0", o + 2));
    Json::Tree fill = image("adProgress", -210, -175, 420, 16, "", creative.color, o + 3);
    // With the pivot at its left edge the bar grows to the right from x = -210. At full scale it
    // covers -210 to 210, the same span as the 420 wide back centred on 0.
    fill["components"][0]["pivot"] = {0, 0.5};
    fill["scale"] = {0.001, 1, 1};
    cardChildren.push_back(fill);
  }
  cardChildren.push_back(label("adTitle", 0, -230, 560, 70, creative.title, 44, "#5a3b22", o + 2, true));
  cardChildren.push_back(label("adText", 0, -300, 560, 60, creative.text, 30, "#6b4426", o + 2));
  cardChildren.push_back(label("adCountdown", 0, -390, 560, 60, "", 30, "#8a6a4a", o + 2));
  card["children"] = cardChildren;

  Json::Tree children = Json::Tree::array({card});
  children.push_back(button("btnAdClose", 250, 560, 150, 84, "#5a3b22", Localization::Get("adClose"), o + 4));
  if (video) children.push_back(button("btnAdSkip", 0, -530, 220, 90, "#c2456b", Localization::Get("adSkip"), o + 4));

  Json::Tree root = {
      {"name", "advertScreen"},
      {"components",
       {rect(720, 1280), {{"type", "Image"}, {"color", "#101018"}, {"raycastTarget", true}, {"sortingOrder", o}}}},
      {"children", children}};
  platform::GameObject* object = engine.instantiate(Json(root), nullptr, "advert screen");
  // This exit comes before the pause further down, so a failed build does not leave the game
  // standing still.
  if (!object) return false;
  // Keeps the advert, and with it the code that ends the pause, through a change of scene.
  engine.dontDestroyOnLoad(*object);
  auto& screen = object->addComponent<AdvertScreen>();
  screen.kind = kind;
  screen.remaining = seconds;
  screen.done_ = std::move(done);
  if (platform::GameObject* p = object->findChild("adCard/adProgress")) screen.progress_ = p->ref();
  // The full length stays here while `remaining` runs down; the progress bar is the ratio of the
  // two.
  screen.total_ = seconds;
  if (platform::GameObject* c = object->findChild("adCard/adCountdown"))
    screen.countdown_ = c->getComponent<platform::Label>()->refAs<platform::Label>();
  // The listeners hold a Ref instead of a pointer, so a click that arrives after the screen is
  // gone does nothing.
  platform::Ref<AdvertScreen> self = screen.refAs<AdvertScreen>();
  if (platform::GameObject* c = object->findChild("btnAdClose")) {
    screen.closeButton_ = c->ref();
    c->getComponent<platform::Button>()->onClick.addListener([self](const Json&) {
      if (AdvertScreen* s = self.get()) s->close();
    });
    // Stays hidden until update() has counted the time down.
    c->setActive(false);
  }
  if (platform::GameObject* s = object->findChild("btnAdSkip")) {
    screen.skipButton_ = s->ref();
    s->getComponent<platform::Button>()->onClick.addListener([self](const Json&) {
      if (AdvertScreen* sc = self.get()) sc->skip();
    });
  }
  openScreen() = self;
  pauseGame(true, screen.previousTimeScale_);
  // Fills in the text and the bar now, so the first picture does not show an empty countdown.
  screen.refreshCountdown();
  return true;
}

bool AdvertScreen::isOpen() { return current() != nullptr; }

AdvertScreen* AdvertScreen::current() {
  AdvertScreen* s = openScreen().get();
  // A screen that has ended counts as closed even while its object still exists, so a `done`
  // handler can open the next advert straight away.
  return s && !s->ended_ ? s : nullptr;
}

void AdvertScreen::update() {
  if (ended_ || remaining <= 0) return;
  // Uses unscaled time, because the pause has set the time scale to 0 and scaled time would stand
  // still.
  remaining -= platform::Engine::current().time().unscaledDeltaTime;
  if (remaining <= 0) {
    // Brings an overshoot back to exactly 0. The test at the top then returns on later frames, so
    // the buttons are switched once.
    remaining = 0;
    finished_ = true;
    if (platform::GameObject* c = closeButton_.get()) c->setActive(true);
    if (platform::GameObject* s = skipButton_.get()) s->setActive(false);
  }
  refreshCountdown();
}

void AdvertScreen::refreshCountdown() {
  if (platform::GameObject* bar = progress_.get()) {
    // With 2 of 5 seconds left the bar stands at 0.6. The test on the total avoids a division by
    // zero.
    const float done = total_ > 0 ? 1 - remaining / total_ : 1;
    bar->setLocalScale({std::max(0.001f, done), 1, 1});
  }
  platform::Label* text = countdown_.get();
  if (!text) return;
  // Rounds up, so 2.1 s reads as 3 and the text does not show 0 while time is left.
  const int seconds = int(std::ceil(remaining));
  // A rewarded video changes its text to the reward at the end; the other two kinds clear the
  // line.
  const std::string key = kind == Kind::RewardedVideo ? (finished_ ? "adRewardEarned" : "adRewardIn")
                          : kind == Kind::Video       ? (finished_ ? "" : "adVideoEndsIn")
                                                      : (remaining > 0 ? "adCloseIn" : "");
  text->text = key.empty() ? std::string() : withSeconds(Localization::Get(key), seconds);
}

void AdvertScreen::close() {
  if (!finished_) return;  // the button is hidden until then; a stray call changes nothing
  // Callers can tell a video watched to its end from an interstitial that was merely closed.
  finishWith(isVideo() ? Ending::Finished : Ending::Closed);
}

void AdvertScreen::skip() {
  // Once the countdown is over a video counts as finished, so a late skip cannot take the result
  // away.
  if (!isVideo() || finished_) return;
  finishWith(Ending::Skipped);
}

void AdvertScreen::finishWith(Ending ending) {
  if (ended_) return;
  // Set first: a second call returns at once, and onDestroy() does not resume the game again.
  ended_ = true;
  // Resumes before `done` runs. If the handler opens another advert, that one then saves the
  // game's real time scale and not the 0 of this pause.
  pauseGame(false, previousTimeScale_);
  platform::Engine::current().destroy(gameObject());
  // Moved to a local variable, so the callback does not depend on an object that has just been
  // given up for destruction.
  Done done = std::move(done_);
  if (done) done(ending);
}

void AdvertScreen::onDestroy() {
  // Taken down without a close (the process ends, a test tears down): the
  // game must not stay paused.
  if (!ended_) {
    // Only the pause is undone on this path; `done_` is not called.
    ended_ = true;
    pauseGame(false, previousTimeScale_);
  }
}

void AdvertBanner::show(const AdvertCreative& creative) {
  // Takes the old strip down first, so there is at most one and the Ref does not lose track of an
  // earlier one.
  hide();
  if (!platform::Engine::exists()) return;
  platform::Engine& engine = platform::Engine::current();
  Json::Tree strip = {
      {"name", "advertBanner"},
      {"position", {0, -585, 0}},
      {"components",
       {rect(720, 110),
        {{"type", "Image"},
         {"color", creative.color},
         {"raycastTarget", true},
         {"sortingOrder", kBannerOrder},
         // On a window taller than the canvas the strip goes on down to the
         // window's bottom, as a phone's banner sits at the screen's foot,
         // instead of floating above the letterbox bar.
         {"reachesWindowEdge", true}}}},
      {"children",
       {label("adBadge", -300, 30, 100, 30, Localization::Get("adBadge"), 22, "#ffffff", kBannerOrder + 1, true),
        label("adTitle", 20, 14, 560, 50, creative.title, 34, "#ffffff", kBannerOrder + 1, true),
        label("adText", 20, -30, 560, 36, creative.text, 24, "#ffffff", kBannerOrder + 1)}}};
  // The strip is 110 high and centred at y = -585, so its lower edge lies at -640, the bottom of a
  // canvas 1280 high.
  platform::GameObject* object = engine.instantiate(Json(strip), nullptr, "advert banner");
  if (!object) return;
  engine.dontDestroyOnLoad(*object);
  bannerObject() = object->ref();
  // The strip is built even during a hold, so setHeld(false) can bring it up without another load.
  if (bannerHeld()) object->setActive(false);
}

void AdvertBanner::hide() {
  if (platform::GameObject* old = bannerObject().get(); old && platform::Engine::exists())
    platform::Engine::current().destroyImmediate(*old);
  // Cleared in either case, so visible() is false from here on even if there was no engine to
  // destroy the strip.
  bannerObject() = {};
}

// True for a held strip as well, since it still exists; shownStrip() returns a strip only while it
// is active.
bool AdvertBanner::visible() { return bannerObject().get() != nullptr; }

platform::GameObject* AdvertBanner::shownStrip() {
  platform::GameObject* strip = bannerObject().get();
  return strip && strip->activeInHierarchy() ? strip : nullptr;
}

void AdvertBanner::setHeld(bool held) {
  // Stored even when no strip exists, because show() reads it for the next one.
  bannerHeld() = held;
  if (platform::GameObject* strip = bannerObject().get()) strip->setActive(!held);
}

}  // namespace services

void registerAdvertScreen() { platform::registerType<services::AdvertScreen>("AdvertScreen"); }
