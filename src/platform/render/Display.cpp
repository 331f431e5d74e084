#include "platform/render/Display.h"

#include "platform/Log.h"
#include "platform/render/CopyClip.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/UrlPolicy.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>

namespace platform::render {
namespace {

Uint8 toByte(float channel) {
  return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Rect roundedRect(const RectF& r) {
  const int left = static_cast<int>(std::lround(r.x));
  const int top = static_cast<int>(std::lround(r.y));
  return {left, top, static_cast<int>(std::lround(r.right())) - left,
          static_cast<int>(std::lround(r.bottom())) - top};
}

// The font size on screen. Absurd sizes are held to a range the font
// library and texture limits can take, so one bad label cannot stop text.
int fontPixels(float fontSize, float scale) {
  const float pixels = fontSize * scale;
  if (!(pixels >= 1)) return 1;
  return static_cast<int>(std::lround(std::min(pixels, 1024.0f)));
}

// TTF and PNG support are shared by every display in the process.
bool initLibraries() {
  if (TTF_Init() != 0) {
    log::error("Cannot start the font library: {}", TTF_GetError());
    return false;
  }
  // PNG is usually built into SDL_image; the flag only loads it when not.
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    log::warn("PNG support of SDL_image did not start: {}", IMG_GetError());
  }
  // Textures made by SDL itself (from surfaces) are filtered linearly too.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  return true;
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

Display::Display(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface)
    : window_(window), renderer_(renderer), surface_(surface), text_(std::make_unique<TextRenderer>(renderer)) {
  updateLetterbox();
}

Display::~Display() {
  text_.reset();
  // Handles still held elsewhere stay valid objects but stop drawing.
  for (auto& [path, texture] : textures_) {
    if (texture) texture->release();
  }
  textures_.clear();
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  TTF_Quit();
}

std::unique_ptr<Display> Display::createWindow(const WindowOptions& options) {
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
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    log::error("Cannot open a window: {}", SDL_GetError());
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 180, 320);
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
  return std::unique_ptr<Display>(new Display(window, renderer, nullptr));
}

std::unique_ptr<Display> Display::createHeadless() {
  if (!initLibraries()) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kCanvasWidth),
                                                        static_cast<int>(kCanvasHeight), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    log::error("Cannot create the offscreen canvas: {}", SDL_GetError());
    TTF_Quit();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    log::error("Cannot create the offscreen renderer: {}", SDL_GetError());
    SDL_FreeSurface(surface);
    TTF_Quit();
    return nullptr;
  }
  return std::unique_ptr<Display>(new Display(nullptr, renderer, surface));
}

void Display::updateLetterbox() {
  int windowWidth = static_cast<int>(kCanvasWidth), windowHeight = static_cast<int>(kCanvasHeight);
  int drawableWidth = windowWidth, drawableHeight = windowHeight;
  if (window_) {
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (SDL_GetRendererOutputSize(renderer_, &drawableWidth, &drawableHeight) != 0) {
      drawableWidth = windowWidth;
      drawableHeight = windowHeight;
    }
  }
  const float oldScale = box_.scale;
  box_ = computeLetterbox(windowWidth, windowHeight, drawableWidth, drawableHeight);
  // Text is rendered at the screen's pixel size; another size needs other
  // fonts, and the old renderings would only crowd the caches.
  if (oldScale != box_.scale && text_) text_->clear();
}

void Display::applyClip() {
  const RectF canvas{0, 0, kCanvasWidth, kCanvasHeight};
  const RectF visible = clip_ ? RectF::intersection(*clip_, canvas) : canvas;
  clipEmpty_ = visible.empty() || box_.scale <= 0;
  visiblePixels_ = box_.canvasToDrawable(visible);
  const SDL_Rect pixels = roundedRect(visiblePixels_);
  SDL_RenderSetClipRect(renderer_, &pixels);
}

void Display::beginFrame(Color clear) {
  updateLetterbox();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  clip_.reset();
  applyClip();
  const SDL_Rect canvas = roundedRect(box_.viewport);
  SDL_SetRenderDrawColor(renderer_, toByte(clear.r), toByte(clear.g), toByte(clear.b), toByte(clear.a));
  SDL_RenderFillRect(renderer_, &canvas);
}

void Display::present() { SDL_RenderPresent(renderer_); }

std::shared_ptr<Texture> Display::loadTexture(const std::string& path) {
  if (const auto it = textures_.find(path); it != textures_.end()) return it->second;
  std::shared_ptr<Texture> texture;
  if (SDL_Surface* surface = IMG_Load(path.c_str())) {
    if (SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer_, surface)) {
      SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
      texture = std::make_shared<Texture>(handle, surface->w, surface->h, path);
    } else {
      log::error("Cannot upload image \"{}\": {}", path, SDL_GetError());
    }
    SDL_FreeSurface(surface);
  } else {
    log::error("Cannot load image \"{}\": {}", path, IMG_GetError());
  }
  // Failures are cached as well, so a missing sprite logs once, not per frame.
  textures_.emplace(path, texture);
  return texture;
}

void Display::copyToPixels(const Texture& texture, const RectF& source, const RectF& dest, Color tint,
                           float angleDegrees) {
  if (!texture.handle() || clipEmpty_ || dest.empty() || source.empty() || tint.a <= 0) return;
  SDL_Texture* handle = texture.handle();
  SDL_SetTextureColorMod(handle, toByte(tint.r), toByte(tint.g), toByte(tint.b));
  SDL_SetTextureAlphaMod(handle, toByte(tint.a));
  const ClippedCopy copy = clipCopy(source, dest, angleDegrees, visiblePixels_);
  for (int i = 0; i < copy.count; ++i) {
    const CopyPiece& piece = copy.pieces[size_t(i)];
    const SDL_Rect src = roundedRect(piece.source);
    const SDL_FRect dst{piece.dest.x, piece.dest.y, piece.dest.w, piece.dest.h};
    if (angleDegrees == 0) {
      SDL_RenderCopyF(renderer_, handle, &src, &dst);
    } else {
      const SDL_FPoint centre{piece.centre.x, piece.centre.y};
      SDL_RenderCopyExF(renderer_, handle, &src, &dst, angleDegrees, &centre, SDL_FLIP_NONE);
    }
  }
}

void Display::drawTexture(const std::shared_ptr<Texture>& texture, const RectF& dest, Color tint,
                          float angleDegrees) {
  if (!texture) return;
  const RectF whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  copyToPixels(*texture, whole, box_.canvasToDrawable(dest), tint, angleDegrees);
}

void Display::drawTextureRegion(const std::shared_ptr<Texture>& texture, const RectF& source, const RectF& dest,
                                Color tint, float angleDegrees) {
  if (!texture) return;
  const RectF whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  copyToPixels(*texture, RectF::intersection(source, whole), box_.canvasToDrawable(dest), tint, angleDegrees);
}

void Display::drawTextureSliced(const std::shared_ptr<Texture>& texture, const RectF& dest, SliceBorder border,
                                Color tint) {
  if (!texture || dest.empty()) return;
  const float texWidth = static_cast<float>(texture->width());
  const float texHeight = static_cast<float>(texture->height());
  // Source edges may not cross each other.
  const float srcLeft = std::clamp(border.left, 0.0f, texWidth);
  const float srcRight = std::clamp(border.right, 0.0f, texWidth - srcLeft);
  const float srcTop = std::clamp(border.top, 0.0f, texHeight);
  const float srcBottom = std::clamp(border.bottom, 0.0f, texHeight - srcTop);
  // On screen the edges shrink together when dest is smaller than both.
  const float fitX = srcLeft + srcRight > dest.w ? dest.w / (srcLeft + srcRight) : 1.0f;
  const float fitY = srcTop + srcBottom > dest.h ? dest.h / (srcTop + srcBottom) : 1.0f;

  const float srcX[4] = {0, srcLeft, texWidth - srcRight, texWidth};
  const float srcY[4] = {0, srcTop, texHeight - srcBottom, texHeight};
  const RectF pixels = box_.canvasToDrawable(dest);
  const float scale = box_.scale;
  // Edges on whole drawable pixels, shared by neighbouring pieces, so the
  // pieces neither overlap nor leave seams.
  const float dstX[4] = {std::round(pixels.x), std::round(pixels.x + srcLeft * fitX * scale),
                         std::round(pixels.right() - srcRight * fitX * scale), std::round(pixels.right())};
  const float dstY[4] = {std::round(pixels.y), std::round(pixels.y + srcTop * fitY * scale),
                         std::round(pixels.bottom() - srcBottom * fitY * scale), std::round(pixels.bottom())};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const RectF source{srcX[column], srcY[row], srcX[column + 1] - srcX[column], srcY[row + 1] - srcY[row]};
      const RectF target{dstX[column], dstY[row], dstX[column + 1] - dstX[column], dstY[row + 1] - dstY[row]};
      copyToPixels(*texture, source, target, tint, 0);
    }
  }
}

void Display::fillRect(const RectF& rect, Color color) {
  if (clipEmpty_ || rect.empty() || color.a <= 0) return;
  // Cut to what can be seen, so that no size reaches the renderer's whole-pixel
  // arithmetic beyond its range.
  const RectF pixels = RectF::intersection(box_.canvasToDrawable(rect), visiblePixels_);
  if (!(pixels.w > 0) || !(pixels.h > 0)) return;
  const SDL_FRect target{pixels.x, pixels.y, pixels.w, pixels.h};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a));
  SDL_RenderFillRectF(renderer_, &target);
}

void Display::setClip(std::optional<RectF> clip) {
  clip_ = clip;
  applyClip();
}

void Display::drawText(std::string_view utf8, const TextStyle& style, const RectF& box) {
  if (utf8.empty() || clipEmpty_ || style.color.a <= 0 || box_.scale <= 0 || !text_->available()) return;
  const int pixelSize = fontPixels(style.fontSize, box_.scale);
  const RectF pixels = box_.canvasToDrawable(box);
  // A box without width (a label never sized) does not wrap at all rather
  // than stacking one character per line.
  const int wrapWidth = box.w > 0 ? std::max(1, static_cast<int>(std::floor(pixels.w + 0.5f))) : 0;
  const auto layout = text_->layout(utf8, pixelSize, style.bold, wrapWidth);

  float top = pixels.y;
  if (style.vAlign == VAlign::Middle) top += (pixels.h - static_cast<float>(layout->height)) / 2;
  if (style.vAlign == VAlign::Bottom) top += pixels.h - static_cast<float>(layout->height);
  for (size_t i = 0; i < layout->lines.size(); ++i) {
    const float lineTop = top + static_cast<float>(i) * static_cast<float>(layout->lineSkip);
    const auto texture = text_->lineTexture(layout->lines[i], pixelSize, style.bold);
    if (!texture) continue;
    const float width = static_cast<float>(texture->width());
    float left = pixels.x;
    if (style.hAlign == HAlign::Centre) left += (pixels.w - width) / 2;
    if (style.hAlign == HAlign::Right) left += pixels.w - width;
    // Whole pixels, so glyphs drawn at their own size are not blurred.
    const RectF dest{std::round(left), std::round(lineTop), width, static_cast<float>(texture->height())};
    const RectF whole{0, 0, width, static_cast<float>(texture->height())};
    copyToPixels(*texture, whole, dest, style.color, 0);
  }
}

Vec2 Display::measureText(std::string_view utf8, const TextStyle& style, float maxWidth) {
  if (utf8.empty() || box_.scale <= 0 || !text_->available()) return {};
  const float scale = box_.scale;
  const int pixelSize = fontPixels(style.fontSize, scale);
  const int wrapWidth = maxWidth > 0 ? std::max(1, static_cast<int>(std::floor(maxWidth * scale + 0.5f))) : 0;
  const auto layout = text_->layout(utf8, pixelSize, style.bold, wrapWidth);
  return {static_cast<float>(layout->width) / scale, static_cast<float>(layout->height) / scale};
}

bool Display::saveScreenshot(const std::filesystem::path& path) {
  const SDL_Rect area = roundedRect(box_.viewport);
  if (area.w <= 0 || area.h <= 0) {
    log::error("Cannot save screenshot \"{}\": the window has no visible canvas", path.string());
    return false;
  }
  SDL_Surface* grabbed = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* canvas = nullptr;
  bool saved = false;
  if (!grabbed || SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, grabbed->pixels, grabbed->pitch) != 0) {
    log::error("Cannot save screenshot \"{}\": {}", path.string(), SDL_GetError());
  } else {
    canvas = grabbed;
    if (area.w != static_cast<int>(kCanvasWidth) || area.h != static_cast<int>(kCanvasHeight)) {
      canvas = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight),
                                              32, SDL_PIXELFORMAT_ARGB8888);
      if (canvas && SDL_SoftStretchLinear(grabbed, nullptr, canvas, nullptr) != 0) {
        SDL_FreeSurface(canvas);
        canvas = nullptr;
      }
      if (!canvas) log::error("Cannot save screenshot \"{}\": {}", path.string(), SDL_GetError());
    }
    if (canvas) {
      std::error_code ec;
      if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
      saved = IMG_SavePNG(canvas, path.string().c_str()) == 0;
      if (!saved) log::error("Cannot save screenshot \"{}\": {}", path.string(), IMG_GetError());
    }
  }
  if (canvas && canvas != grabbed) SDL_FreeSurface(canvas);
  if (grabbed) SDL_FreeSurface(grabbed);
  return saved;
}

Color Display::readPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= static_cast<int>(kCanvasWidth) || y >= static_cast<int>(kCanvasHeight)) return {0, 0, 0, 0};
  const Vec2 centre = box_.canvasToDrawable(Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
  const SDL_Rect pixel{static_cast<int>(std::floor(centre.x)), static_cast<int>(std::floor(centre.y)), 1, 1};
  Uint32 argb = 0;
  if (SDL_RenderReadPixels(renderer_, &pixel, SDL_PIXELFORMAT_ARGB8888, &argb, sizeof argb) != 0) {
    log::warn("Cannot read pixel ({}, {}): {}", x, y, SDL_GetError());
    return {0, 0, 0, 0};
  }
  const auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; };
  return {channel(16), channel(8), channel(0), channel(24)};
}

std::vector<InputEvent> Display::pollEvents() {
  std::vector<InputEvent> events;
  motion_ = {};
  if (headless()) return events;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)) {
      updateLetterbox();
    }
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    input_.translate(event, box_, {static_cast<float>(width), static_cast<float>(height)}, events);
  }
  motion_ = input_.takeMotion();
  return events;
}

void Display::setTextInput(bool enabled) {
  if (headless()) return;
  if (enabled) SDL_StartTextInput();
  else SDL_StopTextInput();
}

bool Display::setClipboardText(std::string_view text) {
  if (headless()) {
    clipboard_ = text;
    return true;
  }
  const std::string copy(text);
  if (SDL_SetClipboardText(copy.c_str()) != 0) {
    log::warn("Cannot set the clipboard: {}", SDL_GetError());
    return false;
  }
  return true;
}

std::string Display::getClipboardText() {
  if (headless()) return clipboard_;
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  SDL_free(text);
  return result;
}

bool Display::openUrl(std::string_view url) {
  if (!isOpenableUrl(url)) {
    log::warn("Refusing to open \"{}\": only http and https addresses are opened", url);
    return false;
  }
  if (headless()) {
    log::info("Would open \"{}\"", url);
    return true;
  }
  const std::string address(url);
  if (SDL_OpenURL(address.c_str()) != 0) {
    log::error("Cannot open \"{}\": {}", url, SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace platform::render
