/*
 * Feeds hand-built SDL events through an InputTranslator and checks the game events that come out,
 * their canvas positions and the motion it adds up. The translator remembers which source holds
 * the pointer, so the order of events within a test matters. The last test covers the parser that
 * turns key names into the same key presses.
 */
#include "platform/render/InputTranslator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

using platform::Key;
using platform::KeyPress;
using platform::parseKeyName;
using platform::Vec2;
using platform::render::computeLetterbox;
using platform::render::InputEvent;
using platform::render::InputTranslator;
using platform::render::InputType;

namespace {

// A which of 0 stands for a real mouse; tests pass SDL_TOUCH_MOUSEID to imitate the mouse events
// SDL makes from touches.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y, int dx, int dy, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

// SDL gives finger positions and movements as fractions of the window, unlike the mouse's window
// points. The default touch id of 1 marks a real touch device, as opposed to SDL_MOUSE_TOUCHID.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, float dx = 0, float dy = 0, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.dx = dx;
  e.tfinger.dy = dy;
  return e;
}

SDL_Event key(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

// A window of half the canvas size: one window point is two canvas pixels.
class InputTranslatorTest : public ::testing::Test {
 protected:
  // Appends the results of all events to one list, so a test can check that an event produced
  // nothing. The translator's state carries over to the next feed in the same test.
  std::vector<InputEvent> feed(std::initializer_list<SDL_Event> events) {
    std::vector<InputEvent> out;
    for (const SDL_Event& e : events) translator.translate(e, box, window, out);
    return out;
  }
  std::vector<InputType> types(const std::vector<InputEvent>& events) {
    std::vector<InputType> result;
    for (const auto& e : events) result.push_back(e.type);
    return result;
  }

  // GoogleTest builds a new fixture for each test, so no held pointer or unread motion leaks from
  // one test into another.
  InputTranslator translator;
  const Vec2 window{360, 640};
  // Drawable and window have the same size here, so the scale is 0.5 with no bars, and window
  // (100, 200) becomes canvas (200, 400).
  const platform::render::Letterbox box = computeLetterbox(360, 640, 360, 640);
};

}  // namespace

TEST_F(InputTranslatorTest, MousePressDragReleaseArriveInCanvasPixels) {
  const auto events = feed({mouseMotion(10, 10, 0, 0), mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200),
                            mouseMotion(110, 190, 10, -10), mouseButton(SDL_MOUSEBUTTONUP, 110, 190)});
  ASSERT_EQ(types(events), (std::vector{InputType::PointerMove, InputType::PointerDown, InputType::PointerMove,
                                        InputType::PointerUp}));
  EXPECT_FALSE(events[0].pressed);  // hovering
  for (const InputEvent& e : events) EXPECT_TRUE(e.mouse);
  EXPECT_EQ(events[1].position, (Vec2{200, 400}));
  EXPECT_TRUE(events[2].pressed);
  EXPECT_EQ(events[3].position, (Vec2{220, 380}));
  // The drag moved (10, -10) window points, which doubles to (20, -20). The first event carried no
  // relative movement, so it adds nothing.
  EXPECT_EQ(translator.takeMotion(), (Vec2{20, -20}));
  EXPECT_EQ(translator.takeMotion(), (Vec2{0, 0}));  // taken once per frame
}

TEST_F(InputTranslatorTest, FirstFingerIsThePointerAndOtherSourcesAreIgnored) {
  // Finger 7 takes the pointer first and keeps it until it lifts. Of these ten events only its
  // down, motion and up may come through.
  const auto events = feed({
      finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
      mouseButton(SDL_MOUSEBUTTONDOWN, 180, 160, SDL_TOUCH_MOUSEID),  // SDL's copy of the touch
      mouseMotion(1, 1, 5, 5, SDL_TOUCH_MOUSEID),
      mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5),  // a real mouse while the finger holds the pointer
      finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),   // a second finger
      finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f, 0.1f, 0.1f), finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f, 0.0f, 0.25f),
      finger(SDL_FINGERUP, 8, 0.2f, 0.2f), finger(SDL_FINGERUP, 7, 0.5f, 0.5f),
      finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, 0, 0, SDL_MOUSE_TOUCHID),  // SDL's touch copy of the mouse
  });
  ASSERT_EQ(types(events), (std::vector{InputType::PointerDown, InputType::PointerMove, InputType::PointerUp}));
  // Half of 360 points is 180, and a quarter of 640 is 160; doubled, they give (360, 320).
  EXPECT_EQ(events[0].position, (Vec2{360, 320}));
  EXPECT_EQ(events[1].position, (Vec2{360, 640}));
  for (const InputEvent& e : events) EXPECT_FALSE(e.mouse);  // a finger: it lights nothing once lifted
  // Only finger 7's 0.25 of the height counts: 0.25 * 640 * 2 = 320. The 0.1 from finger 8 and the
  // 5 from the copied mouse motion would show up here if they were added.
  EXPECT_EQ(translator.takeMotion(), (Vec2{0, 320}));
  // Also shows that the final touch copy of the mouse did not start a new press after the finger
  // lifted.
  EXPECT_FALSE(translator.pointerDown());
}

TEST_F(InputTranslatorTest, LosingFocusReleasesAHeldPointerWhereItWas) {
  SDL_Event focusLost{};
  focusLost.type = SDL_WINDOWEVENT;
  focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // The real button release comes after the focus loss has already ended the press, so it must not
  // produce a second PointerUp.
  const auto events =
      feed({mouseButton(SDL_MOUSEBUTTONDOWN, 50, 60), focusLost, mouseButton(SDL_MOUSEBUTTONUP, 50, 60)});
  ASSERT_EQ(types(events), (std::vector{InputType::PointerDown, InputType::PointerUp}));
  EXPECT_EQ(events[1].position, (Vec2{100, 120}));
  EXPECT_TRUE(events[1].mouse);
}

TEST_F(InputTranslatorTest, TheMouseLeavingTheWindowIsSaid) {
  SDL_Event left{};
  left.type = SDL_WINDOWEVENT;
  left.window.event = SDL_WINDOWEVENT_LEAVE;
  EXPECT_EQ(types(feed({mouseMotion(10, 10, 0, 0), left})),
            (std::vector{InputType::PointerMove, InputType::PointerLeft}));
}

TEST_F(InputTranslatorTest, KeysBecomeBackCopyPasteAndEditing) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // Two UTF-8 bytes forming one character, to show that text passes through as bytes without being
  // split.
  std::strcpy(text.text.text, "\xC3\xA9");
  // Eleven events give ten results: the repeated Escape and the plain "c" give none, while Return
  // gives two. Backspace is sent as a repeat on purpose, since holding it should keep deleting
  // although holding Escape must not keep going back.
  const auto events = feed({
      key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE),
      key(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK),
      key(SDL_SCANCODE_UNKNOWN, SDLK_AC_BACK),      // phones that send only the key code
      key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, 1),  // auto-repeat is not another back press
      key(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL),
      key(SDL_SCANCODE_V, SDLK_v, KMOD_RGUI),
      key(SDL_SCANCODE_C, SDLK_c),  // a plain "c" is typing, not copying
      key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, 1),
      key(SDL_SCANCODE_RETURN, SDLK_RETURN),
      text,
      quit,
  });
  // Return is the text field's Enter and also a key the panels take.
  EXPECT_EQ(types(events),
            (std::vector{InputType::BackKey, InputType::BackKey, InputType::BackKey, InputType::Copy, InputType::Paste,
                         InputType::Backspace, InputType::Enter, InputType::Key, InputType::Text, InputType::Quit}));
  // Return's extra event shifts the later ones along by one, so index 7 is its Key event and index
  // 8 is the text.
  EXPECT_EQ(events[7].key.key, Key::Return);
  EXPECT_EQ(events[8].text, "\xC3\xA9");
}

// The keys the game plays with arrive with their modifiers, once a press;
// other keys and held-key repeats bring none.
TEST_F(InputTranslatorTest, PlayKeysArriveWithTheirModifiersOncePerPress) {
  const struct {
    SDL_Keycode code;
    Uint16 mod;
    Uint8 repeat;
    // The two flags after the key are Shift and then Ctrl. The Command or Windows key (KMOD_LGUI)
    // is expected to set the same flag as Ctrl, and nullopt means no Key event at all.
    std::optional<KeyPress> expected;
  } cases[] = {
      {SDLK_TAB, 0, 0, KeyPress{Key::Tab, false, false}},
      {SDLK_TAB, KMOD_LSHIFT, 0, KeyPress{Key::Tab, true, false}},
      {SDLK_LEFT, 0, 0, KeyPress{Key::Left}},
      {SDLK_DOWN, 0, 0, KeyPress{Key::Down}},
      {SDLK_LEFT, 0, 1, std::nullopt},
      {SDLK_u, 0, 0, KeyPress{Key::U}},
      {SDLK_z, KMOD_RCTRL, 0, KeyPress{Key::Z, false, true}},
      {SDLK_z, KMOD_LGUI, 0, KeyPress{Key::Z, false, true}},
      {SDLK_SPACE, 0, 0, KeyPress{Key::Space}},
      {SDLK_KP_ENTER, 0, 0, KeyPress{Key::Return}},
      {SDLK_F11, 0, 0, KeyPress{Key::F11}},
      {SDLK_q, 0, 0, std::nullopt},
      {SDLK_F10, 0, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.code));
    std::optional<KeyPress> got;
    // One key can yield other event types as well, as Return does with Enter, so only Key events
    // are looked at and got stays empty when there is none. The translator is shared by all rows.
    for (const InputEvent& e : feed({key(SDL_GetScancodeFromKey(c.code), c.code, c.mod, c.repeat)}))
      if (e.type == InputType::Key) got = e.key;
    EXPECT_EQ(got, c.expected);
  }
}

TEST(KeyNames, ReadSdlNamesWithModifiersInFront) {
  // Letter case is ignored in both key and modifier names, and modifiers can be stacked:
  // "ctrl+shift+Z" sets both flags. An unknown modifier, a missing key or a key the game does not
  // use rejects the whole name, so "Alt+Tab" is not read as plain Tab.
  const struct {
    const char* name;
    std::optional<KeyPress> expected;
  } cases[] = {
      {"Tab", KeyPress{Key::Tab}},
      {"tab", KeyPress{Key::Tab}},
      {"Shift+Tab", KeyPress{Key::Tab, true, false}},
      {"Left", KeyPress{Key::Left}},
      {"Return", KeyPress{Key::Return}},
      {"Space", KeyPress{Key::Space}},
      {"u", KeyPress{Key::U}},
      {"U", KeyPress{Key::U}},
      {"Ctrl+z", KeyPress{Key::Z, false, true}},
      {"ctrl+shift+Z", KeyPress{Key::Z, true, true}},
      {"F11", KeyPress{Key::F11}},
      {"q", std::nullopt},        // SDL knows it; the game does not use it
      {"Banana", std::nullopt},   // SDL does not know it
      {"Alt+Tab", std::nullopt},  // no such modifier here
      {"Shift+", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parseKeyName(c.name), c.expected);
  }
}
