#pragma once
// The one owner of changes between the game's screens: the main menu, level
// selection, the game screen and the level editor. It knows which screen is
// shown and which one is arriving; the navigation handlers ask it before they
// start a slide or a fade, and a press while a change runs is refused. When a
// slide ends, the arriving screen is the only one switched on: nothing of a
// screen that left is drawn or pressed.
//
// Each screen's behaviour hands over its panel when its scene starts; the
// panels are held by handles, so a scene that is unloaded takes its screen
// with it.
#include "platform/Ref.h"

namespace platform {
class GameObject;
}

enum class Screen { None, MainMenu, LevelSelection, Game, Editor };

class ScreenChanges {
 public:
  static ScreenChanges& get();

  // A screen's panel, when its scene has started. A screen entering while
  // none is shown becomes the shown one when it is in view; the others wait
  // aside for a slide. `inView` defaults to the panel sitting at local x 0.
  void enter(Screen screen, platform::GameObject* panel);
  void enter(Screen screen, platform::GameObject* panel, bool inView);
  platform::GameObject* panel(Screen screen) const;

  Screen shown() const;
  // The screen whose panel holds `object` (None for objects of no screen:
  // an advert, a dialog above every screen).
  Screen screenOf(const platform::GameObject* object) const;
  // Whether a press on `object` may reach it: objects of a screen that sits
  // aside (off the canvas, beside the letterbox bars) take no presses.
  bool pressReaches(const platform::GameObject* object) const;
  // Whether a screen other than the shown one is switched on beside it (as
  // after the start, before the first change switches the others off): only
  // then can a press land on a screen that sits aside.
  bool anyAside() const;
  // The screen a running change brings, None when no change runs.
  Screen arriving() const;
  // A slide between screens or a fade to another scene is running.
  bool changing() const;
  // Whether a navigation press may act now: no change runs and the input
  // lock (a panel, a slide within a screen, the red block leaving) is free.
  bool acceptsPresses() const;

  // Starts a slide from the shown screen `from` to `to`; false, and nothing
  // changed, while another change runs, when `from` is not the shown screen
  // (a control of a screen that sits aside does not act) or `to` has no
  // panel. The arriving panel is switched on. The slide ends at endSlide(),
  // or when the arriving panel is unloaded (its tween went with it).
  bool beginSlide(Screen from, Screen to);
  // The running slide has ended: its screen is shown and every other screen
  // is switched off. Nothing happens when no slide runs.
  void endSlide();
  // Starts a fade from the shown screen `from` that ends in loading another
  // scene; false while another change runs or when `from` is not the shown
  // screen. The change ends when the screen shown now is unloaded with its
  // scene, or when `driver` (the object whose tween runs the fade) is gone:
  // then no tween will load the scene and nothing is changing any more.
  bool beginFade(Screen from, Screen to, platform::GameObject* driver);

  static const char* nameOf(Screen screen);

  // Forgets every screen (tests, a game started again in the same process).
  void reset();

 private:
  bool startsFromShown(Screen from) const;

  enum class Kind { None, Slide, Fade };
  platform::Ref<platform::GameObject> panels_[5];
  Screen shown_ = Screen::None;
  Screen arriving_ = Screen::None;
  Kind kind_ = Kind::None;
  // The objects whose life bounds the running change: the arriving panel of
  // a slide; the panel a fade started from and the fade's driver. Handles to
  // the very objects, so a screen that enters again later (its scene loaded
  // anew) does not bring back a change that ended with the old one.
  platform::Ref<platform::GameObject> slidingIn_;
  platform::Ref<platform::GameObject> fadingFrom_;
  platform::Ref<platform::GameObject> fadeDriver_;
  bool fadeHasDriver_ = false;
};
