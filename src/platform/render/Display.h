#pragma once
// The drawing surface under the engine: a resizable window that shows the
// 720 × 1280 design canvas letterboxed and sharp on high-DPI screens, or,
// headless, an offscreen software surface of exactly the canvas size.
// Everything is in canvas pixels (origin top-left, y down); the display maps
// to the screen. Knows nothing of scene objects.
#include "platform/Math.h"
#include "platform/render/Geometry.h"
#include "platform/render/InputEvent.h"
#include "platform/render/InputTranslator.h"
#include "platform/render/Letterbox.h"
#include "platform/render/LruCache.h"
#include "platform/render/TextFit.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Rect;

namespace platform::render {

class TextRenderer;

struct WindowOptions {
  std::string title = "Slidora";
  // Window size in points; 0 picks a portrait size that fits the screen.
  int width = 0;
  int height = 0;
  bool vsync = true;
  // A sprite resource shown as the window's icon (taskbar, switcher); empty
  // leaves the desktop's default.
  std::string icon = "icons/slidora-128";
  // The window's class (X11) and app id (Wayland), by which the desktop
  // matches the window to its desktop entry; empty leaves SDL's default,
  // the executable's name.
  std::string applicationId;
  bool fullScreen = false;  // the whole screen, without the window's frame
};

// What a window looked like, to open the next one the same way.
struct WindowState {
  int width = 0;  // points, of the window when not full screen
  int height = 0;
  bool fullScreen = false;
};

class Display {
 public:
  // nullptr with a log line when no window can be opened (no display, no
  // renderer); the caller decides what to tell the player.
  static std::unique_ptr<Display> createWindow(const WindowOptions& options = {});
  // Needs no video subsystem; nullptr with a log line only if memory fails.
  static std::unique_ptr<Display> createHeadless();
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  bool headless() const { return window_ == nullptr; }
  // The window's size (as last seen outside full screen) and whether it fills
  // the screen; zeros when headless.
  WindowState windowState() const;
  // Full screen at the desktop's resolution, or back to the window.
  void setFullScreen(bool on);
  Vec2 canvasSize() const { return {kCanvasWidth, kCanvasHeight}; }
  // The current fit of the canvas into the window (identity when headless).
  const Letterbox& letterbox() const { return box_; }

  // A frame: beginFrame clears the canvas and the bars around it in the
  // clear colour (a backdrop drawn later continues into the bars), drawing
  // calls follow in back-to-front order, present shows the result.
  // Drawing calls are recorded as a list of commands and carried out when
  // the frame is presented (or read back). A window whose frame lists the
  // same commands as the frame on screen is not redrawn at all: present
  // then costs nothing and frameChanged() says so.
  void beginFrame(Color clear);
  void present();
  // Whether the last present() put a new picture on screen (always true
  // headless for a drawn frame).
  bool frameChanged() const { return changed_; }
  // Waits until an event arrives or `seconds` pass (a negative value: no
  // limit). Returns at once headless.
  void waitForEvent(double seconds);
  // Ends a waitForEvent early; may be called from any thread.
  static void wake();

  // Cached by path. nullptr with a log line (once per path) when the file is
  // missing or cannot be decoded.
  std::shared_ptr<Texture> loadTexture(const std::string& path);

  // tint multiplies the image's colours and alpha (1 leaves them as they
  // are). angleDegrees turns the image clockwise about dest's centre. Images
  // are filtered linearly so scaled sprites stay smooth. A null texture
  // draws nothing.
  void drawTexture(const std::shared_ptr<Texture>& texture, const RectF& dest, Color tint = {},
                   float angleDegrees = 0);
  // Part of the image (source in texture pixels) into dest.
  void drawTextureRegion(const std::shared_ptr<Texture>& texture, const RectF& source, const RectF& dest,
                         Color tint = {}, float angleDegrees = 0);
  // Nine-slice: corners keep their size, edges stretch one way, the middle
  // both, so rounded panels and buttons take any size.
  void drawTextureSliced(const std::shared_ptr<Texture>& texture, const RectF& dest, SliceBorder border,
                         Color tint = {});
  void fillRect(const RectF& rect, Color color);
  // Limits drawing to a canvas rectangle until changed; nullopt removes the
  // limit (drawing still never reaches the bars).
  void setClip(std::optional<RectF> clip);

  // Draws UTF-8 text in box: lines break at '\n' and wherever a line would
  // be wider than the box; the block is aligned in the box as the style
  // says and may overflow it vertically. A box of zero width does not wrap
  // (alignment then works about its left edge). Rendered at the screen's pixel
  // density, so it stays sharp when the window is enlarged.
  void drawText(std::string_view utf8, const TextStyle& style, const RectF& box);
  // The font size, in canvas pixels, at which drawText draws the text in box
  // (smaller than the style's when it shrinks to fit), and whether it fits.
  struct FittedText {
    float fontSize = 0;
    bool fits = true;
  };
  FittedText fitText(std::string_view utf8, const TextStyle& style, const RectF& box);
  // Size of the laid-out text in canvas pixels; maxWidth <= 0: no wrapping.
  Vec2 measureText(std::string_view utf8, const TextStyle& style, float maxWidth = 0);

  // Writes the canvas as a 720 × 1280 PNG (parent folders are created).
  // With a window, call it after drawing and before present().
  bool saveScreenshot(const std::filesystem::path& path);
  // The colour at a canvas pixel as drawn so far; transparent black outside.
  Color readPixel(int x, int y);
  // The colour at a drawable pixel of the whole screen, bars included.
  Color readScreenPixel(int x, int y);

  // Events since the last call. Headless: always empty (input is injected
  // above this layer).
  std::vector<InputEvent> pollEvents();
  // Pointer movement in canvas pixels gathered by the last pollEvents.
  Vec2 pointerMotion() const { return motion_; }
  // Turns the on-screen keyboard and Text events on or off.
  void setTextInput(bool enabled);

  // The system clipboard with a window; an in-memory one headless.
  bool setClipboardText(std::string_view text);
  std::string getClipboardText();

  // Opens an http:// or https:// address in the browser; refuses anything
  // else with a log line. Headless logs the address instead of opening it.
  bool openUrl(std::string_view url);

 private:
  Display(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface);
  void updateLetterbox();
  void applyClip();
  // The drawing size of a text in drawable pixels (see TextStyle::shrinkToFit).
  int fittedPixelSize(std::string_view utf8, const TextStyle& style, const RectF& box, bool* fits);
  LruCache<TextFit> fitted_{2048};
  // Draws source (texture pixels) to dest (drawable pixels).
  void copyToPixels(const std::shared_ptr<Texture>& texture, const RectF& source, const RectF& destPixels,
                    Color tint, float angleDegrees);
  // A backdrop's edge rows and columns stretched across the letterbox bars
  // beside it, so the bars continue the screen's background.
  void extendIntoBars(const std::shared_ptr<Texture>& texture, const RectF& source, const RectF& dest, Color tint,
                      float angleDegrees);

 public:
  // One recorded drawing step, in drawable pixels and bytes as SDL takes them.
  struct Command {
    enum class Kind : uint8_t { Clear, Clip, Fill, Blend, Copy };
    Kind kind = Kind::Clear;
    uint8_t r = 0, g = 0, b = 0, a = 0;
    int rect[4] = {0, 0, 0, 0};    // Clip, Fill: the area; Copy: the source in texture pixels
    float dest[4] = {0, 0, 0, 0};  // Blend, Copy
    float angle = 0;
    float centre[2] = {0, 0};  // Copy: the turning point, relative to dest
    std::shared_ptr<Texture> texture;  // held, so no other texture can take its address meanwhile
    bool operator==(const Command&) const = default;
  };

 private:
  static Command command(Command::Kind kind, Color color);
  // Carries out the recorded commands not carried out yet.
  void flush();
  // The same, drawing only within `area` when one is given.
  void carryOut(const SDL_Rect* area);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // headless target
  Letterbox box_;
  std::optional<RectF> clip_;
  bool clipEmpty_ = false;
  RectF visiblePixels_;  // the clip in drawable pixels
  std::unique_ptr<TextRenderer> text_;
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
  InputTranslator input_;
  Vec2 motion_;
  std::string clipboard_;
  std::vector<Command> commands_;  // the frame being drawn
  std::vector<Command> shown_;     // the frame on screen (window)
  size_t carriedOut_ = 0;          // leading commands_ already carried out
  bool drawnSincePresent_ = false;
  int windowedWidth_ = 0, windowedHeight_ = 0;  // the window's size before full screen
  bool forceRedraw_ = true;  // the window's contents were lost or resized
  bool changed_ = false;
  bool keepsPixels_ = false;  // a software window: the screen keeps the last frame
};

}  // namespace platform::render
