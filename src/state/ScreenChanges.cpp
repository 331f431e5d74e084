/*
 * Tracks the shown and the arriving screen and refuses a change while another runs. Screens hand
 * in their panels through enter(); a slide then runs from beginSlide() to endSlide(), while a fade
 * has no closing call. Because panels are held by handles, shown() and changing() work out their
 * answer anew on each call, and an unloaded panel or a lost fade driver ends its screen or change
 * without any notice.
 */
#include "state/ScreenChanges.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/GameData.h"

#include <cmath>

using platform::GameObject;

namespace {
// The enum value is the slot in panels_. Slot 0 stays empty, as enter() refuses None, so
// panel(Screen::None) is null.
size_t indexOf(Screen screen) { return size_t(screen); }
}  // namespace

ScreenChanges& ScreenChanges::get() {
  static ScreenChanges owner;
  return owner;
}

const char* ScreenChanges::nameOf(Screen screen) {
  switch (screen) {
    case Screen::MainMenu: return "main menu";
    case Screen::LevelSelection: return "level selection";
    case Screen::Game: return "game screen";
    case Screen::Editor: return "level editor";
    case Screen::None: break;
  }
  return "no screen";
}

void ScreenChanges::enter(Screen screen, GameObject* panel) {
  // Less than 1 unit off counts as in view, so 0.4 does and 1.0 does not.
  enter(screen, panel, panel && std::abs(panel->localPosition().x) < 1.0f);
}

void ScreenChanges::enter(Screen screen, GameObject* panel, bool inView) {
  if (screen == Screen::None || !panel) return;
  panels_[indexOf(screen)] = panel->ref();
  // Asks shown() rather than shown_, so a screen whose panel was unloaded does not block the next
  // one.
  if (inView && shown() == Screen::None && !changing()) shown_ = screen;
}

GameObject* ScreenChanges::panel(Screen screen) const { return panels_[indexOf(screen)].get(); }

Screen ScreenChanges::shown() const { return panel(shown_) ? shown_ : Screen::None; }

Screen ScreenChanges::screenOf(const GameObject* object) const {
  // Starts at the object itself, so a panel belongs to its own screen.
  for (const GameObject* o = object; o; o = o->parent())
    for (Screen screen : {Screen::MainMenu, Screen::LevelSelection, Screen::Game, Screen::Editor})
      if (o == panel(screen)) return screen;
  return Screen::None;
}

bool ScreenChanges::pressReaches(const GameObject* object) const {
  const Screen owner = screenOf(object);
  return owner == Screen::None || shown() == Screen::None || owner == shown();
}

bool ScreenChanges::anyAside() const {
  const Screen now = shown();
  if (now == Screen::None) return false;
  for (Screen screen : {Screen::MainMenu, Screen::LevelSelection, Screen::Game, Screen::Editor})
    if (const GameObject* p = panel(screen); p && screen != now && p->activeInHierarchy()) return true;
  return false;
}

Screen ScreenChanges::arriving() const { return changing() ? arriving_ : Screen::None; }

bool ScreenChanges::changing() const {
  switch (kind_) {
    case Kind::Slide: return slidingIn_.get() != nullptr;  // a slide whose screen was unloaded has ended
    // A fade begun without a driver lasts as long as its starting panel; fadeHasDriver_ tells that
    // case from a driver that has gone.
    case Kind::Fade: return fadingFrom_.get() != nullptr && (!fadeHasDriver_ || fadeDriver_.get() != nullptr);
    case Kind::None: break;
  }
  return false;
}

bool ScreenChanges::acceptsPresses() const { return !changing() && !GameData::getInstance().isLock; }

bool ScreenChanges::startsFromShown(Screen from) const {
  // With no screen shown (a screen started on its own, before it sits in
  // view) there is nothing to compare with.
  const Screen now = shown();
  return now == Screen::None || now == from;
}

bool ScreenChanges::beginSlide(Screen from, Screen to) {
  if (changing() || !startsFromShown(from)) return false;
  // Looked up before any field is written, so a refusal changes nothing.
  GameObject* arriving = panel(to);
  if (!arriving) return false;
  kind_ = Kind::Slide;
  arriving_ = to;
  slidingIn_ = arriving->ref();
  fadingFrom_.reset();
  fadeDriver_.reset();
  // The arriving screen and the objects above it take part in the slide.
  for (GameObject* o = arriving; o; o = o->parent()) o->setActive(true);
  return true;
}

void ScreenChanges::endSlide() {
  if (kind_ != Kind::Slide) return;
  GameObject* arrived = slidingIn_.get();
  kind_ = Kind::None;
  slidingIn_.reset();
  // The arriving panel went with its scene, so shown_ stays as it was before the slide.
  if (!arrived) return;
  shown_ = arriving_;
  arriving_ = Screen::None;
  // Starts at 1 to skip the empty slot of None.
  for (size_t i = 1; i < std::size(panels_); ++i)
    if (GameObject* other = panels_[i].get(); other && i != indexOf(shown_)) other->setActive(false);
}

bool ScreenChanges::beginFade(Screen from, Screen to, GameObject* driver) {
  if (changing() || !startsFromShown(from)) return false;
  GameObject* fromPanel = panel(shown());
  if (!fromPanel) {
    // Nothing is shown to fade from (a screen started on its own): the scene
    // load that ends the fade is the whole change.
    return true;
  }
  kind_ = Kind::Fade;
  arriving_ = to;
  slidingIn_.reset();
  fadingFrom_ = fromPanel->ref();
  fadeHasDriver_ = driver != nullptr;
  fadeDriver_ = driver ? driver->ref() : platform::Ref<GameObject>();
  return true;
}

// Drops the handles and leaves the panels as they are; each screen has to enter() again to be
// known.
void ScreenChanges::reset() { *this = ScreenChanges(); }
