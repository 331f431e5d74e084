#include "platform/render/WindowDisplay.h"

#include "platform/LibraryMessages.h"
#include "platform/Log.h"
#include "platform/resources/Resources.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace platform::render {
namespace {

#ifndef __EMSCRIPTEN__
// A missing or unreadable icon leaves the desktop's default and a log line.
void setWindowIcon(SDL_Window* window, const std::string& icon) {
  if (icon.empty()) return;
  const std::optional<std::filesystem::path> file = Resources::find(icon, ResourceKind::Sprite);
  if (!file) return;  // find() has logged why
  SDL_Surface* image = IMG_Load(file->string().c_str());
  if (!image) {
    log::warn("cannot read the window icon {}: {}", file->string(), IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(window, image);
  SDL_FreeSurface(image);
}
#endif

// Whether drawing through OpenGL would run on a graphics processor. On a
// Linux desktop without a DRI render node, OpenGL is Mesa's software
// rasteriser: it takes well over a tenth of a second to start (loading and
// compiling its code generator) and then draws 2D no better than SDL's own
// software renderer, so that one is taken, with the window's pixels handed
// to X directly. SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the
// environment still decide when set.
bool graphicsProcessorLikely() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
#else
  return true;
#endif
}

// A portrait window that fits the usable screen height.
void defaultWindowSize(int& width, int& height) {
  SDL_Rect usable{0, 0, 0, 0};
  height = static_cast<int>(kCanvasHeight / 2);
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    height = std::clamp(static_cast<int>(usable.h * 0.9), 320, static_cast<int>(kCanvasHeight));
  }
  width = static_cast<int>(std::lround(height * kCanvasWidth / kCanvasHeight));
}

}  // namespace

std::unique_ptr<Display> Display::createWindow(const WindowOptions& options) {
  routeSdlMessagesToLog();
  if (!options.applicationId.empty()) {
    // Read by SDL when it makes the window; a value set by the user stays.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.applicationId.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.applicationId.c_str(), 0);
  }
  // Lets the phone's back key arrive as a key press instead of closing the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::error("Cannot open a window: no display available ({})", SDL_GetError());
    return nullptr;
  }
  // With no display SDL falls back to drivers that show nothing; a window
  // nobody can see is no window, unless such a driver was asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    log::error("Cannot open a window: no display available (only the \"{}\" video driver)", driver);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  if (!initLibraries()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  int width = options.width, height = options.height;
  if (width <= 0 || height <= 0) defaultWindowSize(width, height);
  Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
  // The page draws only through WebGL: a window made for it from the start
  // is not made a second time by the renderer, which would size the
  // canvas's drawing buffer twice more before the first frame.
  windowFlags |= SDL_WINDOW_OPENGL;
#endif
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, windowFlags);
  if (!window) {
    log::error("Cannot open a window: {}", SDL_GetError());
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 180, 320);
#ifndef __EMSCRIPTEN__
  // The page's icon is its own (the favicon, the manifest's icons); SDL's
  // browser driver has no window icon to set.
  setWindowIcon(window, options.icon);
#endif
  if (options.fullScreen && SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    log::warn("Cannot fill the screen: {}", SDL_GetError());
  if (!graphicsProcessorLikely()) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (!renderer) {
    log::warn("No accelerated renderer ({}); drawing in software", SDL_GetError());
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    log::error("Cannot open a window: no renderer ({})", SDL_GetError());
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) log::info("Display opened with the {} renderer", info.name);
  auto display = std::make_unique<WindowDisplay>(window, renderer);
  display->windowedWidth_ = width;
  display->windowedHeight_ = height;
  return display;
}

WindowDisplay::WindowDisplay(SDL_Window* window, SDL_Renderer* renderer) : Display(renderer), window_(window) {
  SDL_RendererInfo info{};
  keepsPixels_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  updateLetterbox();
}

WindowDisplay::~WindowDisplay() {
  // The frame on screen holds textures, and the window takes its renderer
  // with it: both go first.
  shown_.clear();
  releaseRenderer();
  if (hand_) SDL_FreeCursor(hand_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// In the browser SDL shows these as the canvas's CSS cursor ("pointer", "default").
void WindowDisplay::showPointerCursor(PointerCursor cursor) {
  if (cursor == PointerCursor::Hand && !hand_) hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  SDL_SetCursor(cursor == PointerCursor::Hand && hand_ ? hand_ : SDL_GetDefaultCursor());
}

Display::OutputSize WindowDisplay::outputSize() const {
  OutputSize size;
  SDL_GetWindowSize(window_, &size.windowWidth, &size.windowHeight);
  if (SDL_GetRendererOutputSize(renderer_, &size.drawableWidth, &size.drawableHeight) != 0) {
    size.drawableWidth = size.windowWidth;
    size.drawableHeight = size.windowHeight;
  }
  return size;
}

WindowState WindowDisplay::windowState() const {
  WindowState state;
  state.fullScreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (state.fullScreen) {
    state.width = windowedWidth_;
    state.height = windowedHeight_;
  } else {
    SDL_GetWindowSize(window_, &state.width, &state.height);
  }
  return state;
}

void WindowDisplay::setFullScreen(bool on) {
  const WindowState before = windowState();
  if (before.fullScreen == on) return;
  if (on) {
    windowedWidth_ = before.width;
    windowedHeight_ = before.height;
  }
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::warn("Cannot {} full screen: {}", on ? "enter" : "leave", SDL_GetError());
    return;
  }
  updateLetterbox();
  forceRedraw_ = true;
}

namespace {

// The drawable pixels a command may touch; nullopt for ones that set up
// the whole frame (clear, clip).
std::optional<SDL_Rect> touchedBy(const Display::Command& c) {
  float x = 0, y = 0, w = 0, h = 0;
  switch (c.kind) {
    case Display::Command::Kind::Fill: return SDL_Rect{c.rect[0], c.rect[1], c.rect[2], c.rect[3]};
    case Display::Command::Kind::Blend:
    case Display::Command::Kind::Copy:
      x = c.dest[0], y = c.dest[1], w = c.dest[2], h = c.dest[3];
      if (c.angle != 0) {
        // Turned about its centre: within the circle through its corners.
        const float cx = x + w / 2, cy = y + h / 2, r = std::sqrt(w * w + h * h) / 2;
        x = cx - r, y = cy - r, w = h = 2 * r;
      }
      break;
    default: return std::nullopt;
  }
  // A pixel more on each side for rounding and linear filtering.
  const int left = static_cast<int>(std::floor(x)) - 1, top = static_cast<int>(std::floor(y)) - 1;
  return SDL_Rect{left, top, static_cast<int>(std::ceil(x + w)) + 1 - left,
                  static_cast<int>(std::ceil(y + h)) + 1 - top};
}

// Where two frames differ: the union of what the commands that differ
// touch, or nullopt when the frames differ in set-up or length.
std::optional<SDL_Rect> changedArea(const std::vector<Display::Command>& now,
                                    const std::vector<Display::Command>& before) {
  if (now.size() != before.size()) return std::nullopt;
  std::optional<SDL_Rect> area;
  const auto add = [&](const SDL_Rect& r) {
    if (!area)
      area = r;
    else
      SDL_UnionRect(&*area, &r, &*area);
  };
  for (size_t i = 0; i < now.size(); ++i) {
    if (now[i] == before[i]) continue;
    const std::optional<SDL_Rect> a = touchedBy(now[i]), b = touchedBy(before[i]);
    if (!a || !b) return std::nullopt;
    add(*a);
    add(*b);
  }
  return area;
}

}  // namespace

void WindowDisplay::present() {
  if (drawnSincePresent_ || !commands_.empty()) {
    // Partly carried out already (for a screenshot): the back buffer holds the new frame.
    const bool begun = carriedOut_ > 0;
    changed_ = forceRedraw_ || begun || commands_ != shown_;
    if (changed_) {
      // A software window keeps its pixels between frames: only the area
      // that differs from the frame on screen is drawn again.
      const std::optional<SDL_Rect> area =
          keepsPixels_ && !forceRedraw_ && !begun ? changedArea(commands_, shown_) : std::nullopt;
      carryOut(area ? &*area : nullptr);
      SDL_RenderPresent(renderer_);
      shown_.swap(commands_);
      forceRedraw_ = false;
    }
    commands_.clear();
    carriedOut_ = 0;
  } else {
    changed_ = false;
  }
  drawnSincePresent_ = false;
}

void WindowDisplay::waitForEvent(double seconds) {
  if (seconds < 0) {
    SDL_WaitEvent(nullptr);
    return;
  }
  // SDL may come back before the time is up with no event (X11's wait
  // does): the rest is waited for too, or a still screen would run an
  // extra frame just before each timer it sleeps for.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0.0005) return;
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(left * 1000)))) return;
  }
}

void Display::wake() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  SDL_PushEvent(&event);
}

std::vector<InputEvent> WindowDisplay::pollEvents() {
  std::vector<InputEvent> events;
  motion_ = {};
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)) {
      updateLetterbox();
    }
    // Uncovered, resized or shown again: what was on screen may be gone.
    if (event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET ||
        event.type == SDL_RENDER_DEVICE_RESET)
      forceRedraw_ = true;
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    input_.translate(event, box_, {static_cast<float>(width), static_cast<float>(height)}, events);
  }
  motion_ = input_.takeMotion();
  return events;
}

void WindowDisplay::setTextInput(bool enabled) {
  if (enabled)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

bool WindowDisplay::setClipboardText(std::string_view text) {
  const std::string copy(text);
#ifdef __EMSCRIPTEN__
  // SDL's browser driver keeps copied text to itself; the page hands it to
  // the browser's clipboard (tools/web/index.html). SDL keeps a copy too,
  // for pasting inside the game.
  EM_ASM(
      {
        if (Module['slidoraCopy']) Module['slidoraCopy'](UTF8ToString($0));
      },
      copy.c_str());
#endif
  if (SDL_SetClipboardText(copy.c_str()) != 0) {
    log::warn("Cannot set the clipboard: {}", SDL_GetError());
    return false;
  }
  return true;
}

std::string WindowDisplay::getClipboardText() {
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  SDL_free(text);
  return result;
}

bool WindowDisplay::openCheckedUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    log::error("Cannot open \"{}\": {}", url, SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace platform::render
