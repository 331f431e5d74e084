#pragma once
// The drawing surface under the engine, with two back-ends: a resizable
// window that shows the 720 × 1280 design canvas letterboxed and sharp on
// high-DPI screens (WindowDisplay), or an offscreen software surface of
// exactly the canvas size (HeadlessDisplay). This class records and carries
// out the drawing, which both share; a back-end supplies the renderer, the
// size it shows the canvas at, how a frame reaches the screen, and the
// window's events, clipboard and browser. Everything is in canvas pixels
// (origin top-left, y down); the display maps to the screen. Knows nothing
// of scene objects.
#include "platform/Math.h"
#include "platform/render/Geometry.h"
#include "platform/render/InputEvent.h"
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

struct SDL_Renderer;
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

// The mouse pointer's shape over the window: a hand over what can be pressed.
enum class PointerCursor : uint8_t { Arrow, Hand };

class Display {
 public:
  // nullptr with a log line when no window can be opened (no display, no
  // renderer); the caller decides what to tell the player.
  static std::unique_ptr<Display> createWindow(const WindowOptions& options = {});
  // Needs no video subsystem; nullptr with a log line only if memory fails.
  static std::unique_ptr<Display> createHeadless();
  virtual ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Offscreen: nothing is shown, so nothing needs drawing unless read back.
  virtual bool headless() const = 0;
  // The window's size (as last seen outside full screen) and whether it fills
  // the screen; zeros when headless.
  virtual WindowState windowState() const = 0;
  // Full screen at the desktop's resolution, or back to the window.
  virtual void setFullScreen(bool on) = 0;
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
  virtual void present() = 0;
  // Whether the last present() put a new picture on screen (always true
  // headless for a drawn frame).
  bool frameChanged() const { return changed_; }
  // Waits until an event arrives or `seconds` pass (a negative value: no
  // limit). Returns at once headless.
  virtual void waitForEvent(double seconds) = 0;
  // Ends a waitForEvent early; may be called from any thread.
  static void wake();

  // Cached by path. nullptr with a log line (once per path) when the file is
  // missing or cannot be decoded.
  std::shared_ptr<Texture> loadTexture(const std::string& path);

  // tint multiplies the image's colours and alpha (1 leaves them as they
  // are). angleDegrees turns the image clockwise about dest's centre. Images
  // are filtered linearly so scaled sprites stay smooth. A null texture
  // draws nothing.
  void drawTexture(const std::shared_ptr<Texture>& texture, const RectF& dest, Color tint = {}, float angleDegrees = 0);
  // Part of the image (source in texture pixels) into dest.
  void drawTextureRegion(const std::shared_ptr<Texture>& texture, const RectF& source, const RectF& dest,
                         Color tint = {}, float angleDegrees = 0);
  // Nine-slice: corners keep their size, edges stretch one way, the middle
  // both, so rounded panels and buttons take any size.
  void drawTextureSliced(const std::shared_ptr<Texture>& texture, const RectF& dest, SliceBorder border,
                         Color tint = {});
  void fillRect(const RectF& rect, Color color);
  // While on, images add their light to what is under them instead of
  // covering it (a lit button drawn a second time over itself).
  void setAdditive(bool on) { additive_ = on; }
  // While on, a fill laid along an edge of the canvas continues across the
  // letterbox bar beyond that edge (a banner at the canvas's bottom reaches
  // the window's bottom). A fill over the whole canvas always does.
  void setReachesWindowEdge(bool on) { reachesWindowEdge_ = on; }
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

  // The mouse pointer's shape; set only when it changes.
  void setPointerCursor(PointerCursor cursor) {
    if (cursor == cursor_) return;
    cursor_ = cursor;
    showPointerCursor(cursor);
  }
  PointerCursor pointerCursor() const { return cursor_; }

  // Events since the last call. Headless: always empty (input is injected
  // above this layer).
  virtual std::vector<InputEvent> pollEvents() = 0;
  // Pointer movement in canvas pixels gathered by the last pollEvents.
  Vec2 pointerMotion() const { return motion_; }
  // Turns the on-screen keyboard and Text events on or off.
  virtual void setTextInput(bool enabled) = 0;

  // The system clipboard with a window; an in-memory one headless.
  virtual bool setClipboardText(std::string_view text) = 0;
  virtual std::string getClipboardText() = 0;

  // Opens an http:// or https:// address in the browser; refuses anything
  // else with a log line. Headless logs the address instead of opening it.
  bool openUrl(std::string_view url);

 protected:
  // Takes the renderer, which releaseRenderer() or the destructor destroys.
  explicit Display(SDL_Renderer* renderer);
  // Starts the libraries (fonts, PNG) a back-end needs before it makes its
  // renderer; a display made after it closes the font library when it goes,
  // and a back-end that fails to make one closes it itself (TTF_Quit).
  static bool initLibraries();
  // Destroys the renderer and everything made with it (textures, text); a
  // back-end whose window owns the renderer calls it before closing that.
  void releaseRenderer();
  // The size the canvas is fitted into: the window in points and its
  // drawable area in pixels.
  struct OutputSize {
    int windowWidth = 0, windowHeight = 0;
    int drawableWidth = 0, drawableHeight = 0;
  };
  virtual OutputSize outputSize() const = 0;
  // Opens an address already checked to be http or https.
  virtual bool openCheckedUrl(const std::string& url) = 0;
  // Headless: nothing to show.
  virtual void showPointerCursor(PointerCursor) {}
  void updateLetterbox();

 private:
  void applyClip();
  // The drawing size of a text in drawable pixels (see TextStyle::shrinkToFit).
  int fittedPixelSize(std::string_view utf8, const TextStyle& style, const RectF& box, bool* fits);
  LruCache<TextFit> fitted_{2048};
  // Draws source (texture pixels) to dest (drawable pixels).
  void copyToPixels(const std::shared_ptr<Texture>& texture, const RectF& source, const RectF& destPixels, Color tint,
                    float angleDegrees);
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
    bool additive = false;             // Copy: adds its light (see setAdditive)
    float centre[2] = {0, 0};          // Copy: the turning point, relative to dest
    std::shared_ptr<Texture> texture;  // held, so no other texture can take its address meanwhile
    bool operator==(const Command&) const = default;
  };

 protected:
  // Carries out the recorded commands not carried out yet.
  void flush();
  // The same, drawing only within `area` when one is given.
  void carryOut(const SDL_Rect* area);

  SDL_Renderer* renderer_;
  Letterbox box_;
  std::vector<Command> commands_;  // the frame being drawn
  size_t carriedOut_ = 0;          // leading commands_ already carried out
  bool drawnSincePresent_ = false;
  bool changed_ = false;
  Vec2 motion_;

 private:
  static Command command(Command::Kind kind, Color color);
  // The parts of the bars that a layer at dest (drawable pixels) reaches
  // across, as wide as the layer there: for a canvas-sized layer the bar
  // beside each canvas edge it covers; with alongEdges, for a layer of any
  // size, the bar beside each canvas edge that one of its own edges lies on.
  struct BarPiece {
    enum class Edge : uint8_t { Top, Bottom, Left, Right };
    Edge edge;
    RectF to;
  };
  std::vector<BarPiece> barsBeside(const RectF& dest, bool alongEdges = false) const;
  // Records commands that draw on the bars, outside the canvas's clip.
  void drawOutsideTheCanvas(std::vector<Command> bars);

  std::optional<RectF> clip_;
  bool clipEmpty_ = false;
  bool additive_ = false;
  bool reachesWindowEdge_ = false;
  PointerCursor cursor_ = PointerCursor::Arrow;
  RectF visiblePixels_;  // the clip in drawable pixels
  std::unique_ptr<TextRenderer> text_;
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace platform::render
