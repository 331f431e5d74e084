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
  // The screen a running change brings, None when no change runs.
  Screen arriving() const;
  // A slide between screens or a fade to another scene is running.
  bool changing() const;
  // Whether a navigation press may act now: no change runs and the input
  // lock (a panel, a slide within a screen, the red block leaving) is free.
  bool acceptsPresses() const;

  // Starts a slide to `to`; false, and nothing changed, while another change
  // runs or `to` has no panel. The arriving panel is switched on.
  bool beginSlide(Screen to);
  // The running slide has ended: its screen is shown and every other screen
  // is switched off. Nothing happens when no slide runs.
  void endSlide();
  // Starts a fade that ends in loading another scene; false while another
  // change runs. The change ends when the scene shown now is unloaded.
  bool beginFade(Screen to);

  static const char* nameOf(Screen screen);

  // Forgets every screen (tests, a game started again in the same process).
  void reset();

 private:
  enum class Kind { None, Slide, Fade };
  platform::Ref<platform::GameObject> panels_[5];
  Screen shown_ = Screen::None;
  Screen arriving_ = Screen::None;
  Kind kind_ = Kind::None;
  // A fade ends when the panel it started from is unloaded with its scene.
  platform::Ref<platform::GameObject> fadingFrom_;
};
