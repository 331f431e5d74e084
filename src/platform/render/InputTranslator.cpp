/*
 * Keeps one pointer out of mouse and touch by recording in source_ which of them holds it. A press
 * claims source_ only when it is free, moves and releases are checked against it, and a release or
 * releasePointer frees it. Pointer events are appended to the caller's list through pointerEvent,
 * which also remembers the position for a forced release. Movement is summed separately in motion_
 * until takeMotion collects it, and keys become events without touching the pointer state.
 */
#include "platform/render/InputTranslator.h"

#include <SDL_keyboard.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

namespace platform::render {
namespace {

bool isBackKey(const SDL_Keysym& key) {
  return key.scancode == SDL_SCANCODE_ESCAPE || key.scancode == SDL_SCANCODE_AC_BACK || key.sym == SDLK_AC_BACK ||
         key.sym == SDLK_ESCAPE;
}

bool isCommandModifier(Uint16 mod) { return (mod & (KMOD_CTRL | KMOD_GUI)) != 0; }

InputEvent plain(InputType type) {
  InputEvent event;
  event.type = type;
  return event;
}

}  // namespace

void InputTranslator::pointerEvent(InputType type, Vec2 position, bool mouse, std::vector<InputEvent>& out) {
  last_ = position;
  InputEvent event;
  event.type = type;
  event.position = position;
  // Callers update source_ before calling, so a PointerDown already reports pressed, while a mouse
  // move with no holder is a hover and reports false.
  event.pressed = type != InputType::PointerUp && source_ != Source::None;
  event.mouse = mouse;
  out.push_back(std::move(event));
}

void InputTranslator::translate(const SDL_Event& e, const Letterbox& box, Vec2 windowSize,
                                std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      // A finger already holds the pointer. This click is dropped, and so is its release, since
      // source_ will not be Mouse then.
      if (source_ != Source::None) return;
      source_ = Source::Mouse;
      pointerEvent(InputType::PointerDown, box.windowToCanvas({float(e.button.x), float(e.button.y)}), true, out);
      return;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      if (source_ != Source::Mouse) return;
      source_ = Source::None;
      pointerEvent(InputType::PointerUp, box.windowToCanvas({float(e.button.x), float(e.button.y)}), true, out);
      return;
    case SDL_MOUSEMOTION: {
      // Moves with no button held still pass, as hover. Only a finger holding the pointer silences
      // the mouse.
      if (e.motion.which == SDL_TOUCH_MOUSEID || source_ == Source::Finger) return;
      const Vec2 delta = box.windowDeltaToCanvas({float(e.motion.xrel), float(e.motion.yrel)});
      // Several moves can arrive between two takeMotion calls, so they are added up rather than
      // overwritten.
      motion_ = motion_ + delta;
      pointerEvent(InputType::PointerMove, box.windowToCanvas({float(e.motion.x), float(e.motion.y)}), true, out);
      return;
    }
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || source_ != Source::None) return;
      source_ = Source::Finger;
      // Later moves and releases are matched against this id, so a second finger can neither drag
      // nor end the first one's press.
      finger_ = e.tfinger.fingerId;
      pointerEvent(InputType::PointerDown, box.normalisedToCanvas({e.tfinger.x, e.tfinger.y}, windowSize), false, out);
      return;
    case SDL_FINGERMOTION: {
      // Unlike the mouse, a finger that does not hold the pointer produces no moves at all.
      if (source_ != Source::Finger || e.tfinger.fingerId != finger_ || e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      // Touch deltas are fractions of the window. With a window 360 points wide, a dx of 0.1 is 36
      // points before the conversion to canvas pixels.
      const Vec2 delta = box.windowDeltaToCanvas({e.tfinger.dx * windowSize.x, e.tfinger.dy * windowSize.y});
      motion_ = motion_ + delta;
      pointerEvent(InputType::PointerMove, box.normalisedToCanvas({e.tfinger.x, e.tfinger.y}, windowSize), false, out);
      return;
    }
    case SDL_FINGERUP:
      if (source_ != Source::Finger || e.tfinger.fingerId != finger_ || e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      source_ = Source::None;
      pointerEvent(InputType::PointerUp, box.normalisedToCanvas({e.tfinger.x, e.tfinger.y}, windowSize), false, out);
      return;
    case SDL_KEYDOWN: {
      const SDL_Keysym& key = e.key.keysym;
      if (isBackKey(key)) {
        if (!e.key.repeat) out.push_back(plain(InputType::BackKey));
      } else if (key.sym == SDLK_c && isCommandModifier(key.mod)) {
        if (!e.key.repeat) out.push_back(plain(InputType::Copy));
      } else if (key.sym == SDLK_v && isCommandModifier(key.mod)) {
        if (!e.key.repeat) out.push_back(plain(InputType::Paste));
      } else if (key.sym == SDLK_BACKSPACE) {
        // Repeats pass through here, so holding the key keeps deleting.
        out.push_back(plain(InputType::Backspace));
      } else if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) {
        if (!e.key.repeat) out.push_back(plain(InputType::Enter));
      }
      // One press is one step: a held key's repeats are not new presses.
      if (const Key played = keyFromSdl(key.sym); played != Key::Unknown && !e.key.repeat) {
        // This check stands outside the chain above, so a key that matched there and is also known
        // to keyFromSdl yields two events.
        InputEvent press = plain(InputType::Key);
        press.key = {played, (key.mod & KMOD_SHIFT) != 0, isCommandModifier(key.mod)};
        out.push_back(std::move(press));
      }
      return;
    }
    case SDL_TEXTINPUT: {
      InputEvent typed = plain(InputType::Text);
      typed.text = e.text.text;
      out.push_back(std::move(typed));
    }
      return;
    case SDL_QUIT:
    case SDL_APP_TERMINATING: out.push_back(plain(InputType::Quit)); return;
    // No window event is needed for this: an app sent to the background mid-press would otherwise
    // keep source_ occupied and block every later press.
    case SDL_APP_WILLENTERBACKGROUND: releasePointer(out); return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        releasePointer(out);
      // The mouse left the window: nothing is under it any more.
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) out.push_back(plain(InputType::PointerLeft));
      return;
    default: return;
  }
}

void InputTranslator::releasePointer(std::vector<InputEvent>& out) {
  if (source_ == Source::None) return;
  // Read before source_ is cleared, or the release would be reported as coming from a finger.
  const bool mouse = source_ == Source::Mouse;
  source_ = Source::None;
  // These events carry no coordinates, so the release happens where the pointer was last seen.
  pointerEvent(InputType::PointerUp, last_, mouse, out);
}

Vec2 InputTranslator::takeMotion() {
  const Vec2 motion = motion_;
  motion_ = {};
  return motion;
}

}  // namespace platform::render
