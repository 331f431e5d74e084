#include "platform/render/Display.h"

#include "platform/Log.h"
#include "platform/render/CopyClip.h"
#include "platform/render/TextFit.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/UrlPolicy.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace platform::render {
namespace {

Uint8 toByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

SDL_Rect roundedRect(const RectF& r) {
  const int left = static_cast<int>(std::lround(r.x));
  const int top = static_cast<int>(std::lround(r.y));
  return {left, top, static_cast<int>(std::lround(r.right())) - left, static_cast<int>(std::lround(r.bottom())) - top};
}

// The font size on screen. Absurd sizes are held to a range the font
// library and texture limits can take, so one bad label cannot stop text.
int fontPixels(float fontSize, float scale) {
  const float pixels = fontSize * scale;
  if (!(pixels >= 1)) return 1;
  return static_cast<int>(std::lround(std::min(pixels, 1024.0f)));
}

// Whether every pixel of the image is fully opaque.
bool everyPixelOpaque(SDL_Surface* surface) {
  const SDL_PixelFormat* format = surface->format;
  if (SDL_HasColorKey(surface)) return false;
  if (format->Amask == 0) return format->palette == nullptr;
  if (format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return false;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x)
      if ((row[x] & format->Amask) != format->Amask) return false;
  }
  return true;
}

}  // namespace

Display::Display(SDL_Renderer* renderer) : renderer_(renderer), text_(std::make_unique<TextRenderer>(renderer)) {}

Display::~Display() {
  releaseRenderer();
  TTF_Quit();
}

void Display::releaseRenderer() {
  if (!renderer_) return;
  // Recorded frames hold textures; they go before the renderer that made them.
  commands_.clear();
  text_.reset();
  // Handles still held elsewhere stay valid objects but stop drawing.
  for (auto& [path, texture] : textures_) {
    if (texture) texture->release();
  }
  textures_.clear();
  SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

// TTF and PNG support are shared by every display in the process.
bool Display::initLibraries() {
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

void Display::updateLetterbox() {
  const OutputSize size = outputSize();
  const float oldScale = box_.scale;
  box_ = computeLetterbox(size.windowWidth, size.windowHeight, size.drawableWidth, size.drawableHeight);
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
  Command clip;
  clip.kind = Command::Kind::Clip;
  clip.rect[0] = pixels.x, clip.rect[1] = pixels.y, clip.rect[2] = pixels.w, clip.rect[3] = pixels.h;
  commands_.push_back(std::move(clip));
}

Display::Command Display::command(Command::Kind kind, Color color) {
  Command c;
  c.kind = kind;
  c.r = toByte(color.r), c.g = toByte(color.g), c.b = toByte(color.b), c.a = toByte(color.a);
  return c;
}

void Display::beginFrame(Color clear) {
  updateLetterbox();
  commands_.clear();
  carriedOut_ = 0;
  drawnSincePresent_ = true;
  // The bars take the clear colour too (and the backdrop's edges on top,
  // see extendIntoBars): never black around a light screen.
  commands_.push_back(command(Command::Kind::Clear, clear));
  clip_.reset();
  applyClip();
  const SDL_Rect canvas = roundedRect(box_.viewport);
  Command fill = command(Command::Kind::Fill, clear);
  fill.rect[0] = canvas.x, fill.rect[1] = canvas.y, fill.rect[2] = canvas.w, fill.rect[3] = canvas.h;
  commands_.push_back(std::move(fill));
}

void Display::flush() { carryOut(nullptr); }

void Display::carryOut(const SDL_Rect* within) {
  bool hidden = false;  // the clip misses the area being redrawn
  for (; carriedOut_ < commands_.size(); ++carriedOut_) {
    const Command& c = commands_[carriedOut_];
    const SDL_Rect rect{c.rect[0], c.rect[1], c.rect[2], c.rect[3]};
    const SDL_FRect dest{c.dest[0], c.dest[1], c.dest[2], c.dest[3]};
    if (hidden && c.kind != Command::Kind::Clip && c.kind != Command::Kind::Clear) continue;
    switch (c.kind) {
      case Command::Kind::Clear:
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        if (within) {
          // Clearing ignores the clip: only the area is filled.
          SDL_RenderSetClipRect(renderer_, within);
          SDL_RenderFillRect(renderer_, within);
        } else {
          SDL_RenderSetClipRect(renderer_, nullptr);
          SDL_RenderClear(renderer_);
        }
        hidden = false;
        break;
      case Command::Kind::Clip: {
        SDL_Rect clip = rect;
        hidden = within && !SDL_IntersectRect(&rect, within, &clip);
        if (!hidden) SDL_RenderSetClipRect(renderer_, &clip);
        break;
      }
      case Command::Kind::Fill:
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &rect);
        break;
      case Command::Kind::Blend:
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dest);
        break;
      case Command::Kind::Copy: {
        SDL_Texture* handle = c.texture ? c.texture->handle() : nullptr;
        if (!handle) break;
        // An opaque image drawn at full strength covers what is under it.
        SDL_SetTextureBlendMode(handle, c.additive                          ? SDL_BLENDMODE_ADD
                                        : c.texture->opaque() && c.a == 255 ? SDL_BLENDMODE_NONE
                                                                            : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(handle, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(handle, c.a);
        if (c.angle == 0)
          SDL_RenderCopyF(renderer_, handle, &rect, &dest);
        else {
          const SDL_FPoint centre{c.centre[0], c.centre[1]};
          SDL_RenderCopyExF(renderer_, handle, &rect, &dest, c.angle, &centre, SDL_FLIP_NONE);
        }
        break;
      }
    }
  }
}

std::shared_ptr<Texture> Display::loadTexture(const std::string& path) {
  if (const auto it = textures_.find(path); it != textures_.end()) return it->second;
  std::shared_ptr<Texture> texture;
  if (SDL_Surface* surface = IMG_Load(path.c_str())) {
    // In the canvas's own pixel layout, images are copied and scaled onto
    // it directly; in another one, every draw converts them first.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
      if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
        SDL_FreeSurface(surface);
        surface = converted;
      }
    }
    if (SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer_, surface)) {
      // Blending is chosen per draw (see carryOut).
      SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
      texture = std::make_shared<Texture>(handle, surface->w, surface->h, path, everyPixelOpaque(surface));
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

void Display::copyToPixels(const std::shared_ptr<Texture>& texture, const RectF& source, const RectF& dest, Color tint,
                           float angleDegrees) {
  if (!texture || !texture->handle() || clipEmpty_ || dest.empty() || source.empty() || tint.a <= 0) return;
  // Wholly outside what can be seen (a panel parked beside the canvas until
  // it slides in): nothing is recorded, so its animations there do not make
  // a still screen count as changed and drawn again.
  RectF reach = dest;
  if (angleDegrees != 0) {
    const float radius = std::sqrt(dest.w * dest.w + dest.h * dest.h) / 2;
    const Vec2 centre = dest.centre();
    reach = {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
  }
  if (RectF::intersection(reach, visiblePixels_).empty()) return;
  // Cut to what can be seen, so that a huge destination never reaches the
  // renderer (which would scale the whole image into a surface of that size).
  const ClippedCopy pieces = clipCopy(source, dest, angleDegrees, visiblePixels_);
  for (int i = 0; i < pieces.count; ++i) {
    const CopyPiece& piece = pieces.pieces[size_t(i)];
    Command copy = command(Command::Kind::Copy, tint);
    const SDL_Rect src = roundedRect(piece.source);
    copy.rect[0] = src.x, copy.rect[1] = src.y, copy.rect[2] = src.w, copy.rect[3] = src.h;
    copy.dest[0] = piece.dest.x, copy.dest[1] = piece.dest.y, copy.dest[2] = piece.dest.w, copy.dest[3] = piece.dest.h;
    copy.centre[0] = piece.centre.x, copy.centre[1] = piece.centre.y;
    copy.angle = angleDegrees;
    copy.additive = additive_;
    copy.texture = texture;
    commands_.push_back(std::move(copy));
  }
  if (!additive_ && (box_.viewport.x >= 1 || box_.viewport.y >= 1))
    extendIntoBars(texture, source, dest, tint, angleDegrees);
}

std::vector<Display::BarPiece> Display::barsBeside(const RectF& dest, bool alongEdges) const {
  const RectF& view = box_.viewport;
  std::vector<BarPiece> pieces;
  const bool canvasSized = std::abs(dest.w - view.w) <= 1.5f && std::abs(dest.h - view.h) <= 1.5f;
  if (view.empty() || !(canvasSized || alongEdges)) return pieces;
  const float screenW = box_.drawable.x, screenH = box_.drawable.y;
  const float left = std::max(dest.x, 0.0f), right = std::min(dest.right(), screenW);
  const float top = std::max(dest.y, 0.0f), bottom = std::min(dest.bottom(), screenH);
  const auto add = [&](BarPiece::Edge edge, const RectF& to) {
    if (to.w > 0 && to.h > 0) pieces.push_back({edge, to});
  };
  // A canvas-sized layer (a screen sliding in is one too, shifted) covering
  // a canvas edge, or a layer whose own edge lies on it.
  const auto reaches = [&](float near, float far, float edge, bool before) {
    if (canvasSized && (before ? near <= edge + 0.5f && far > edge : near < edge && far >= edge - 0.5f)) return true;
    return alongEdges && std::abs((before ? near : far) - edge) <= 1.5f;
  };
  if (view.y >= 1 && reaches(dest.y, dest.bottom(), view.y, true))
    add(BarPiece::Edge::Top, {left, 0, right - left, view.y});
  if (view.bottom() <= screenH - 1 && reaches(dest.y, dest.bottom(), view.bottom(), false))
    add(BarPiece::Edge::Bottom, {left, view.bottom(), right - left, screenH - view.bottom()});
  if (view.x >= 1 && reaches(dest.x, dest.right(), view.x, true))
    add(BarPiece::Edge::Left, {0, top, view.x, bottom - top});
  if (view.right() <= screenW - 1 && reaches(dest.x, dest.right(), view.right(), false))
    add(BarPiece::Edge::Right, {view.right(), top, screenW - view.right(), bottom - top});
  return pieces;
}

void Display::drawOutsideTheCanvas(std::vector<Command> bars) {
  if (bars.empty()) return;
  // Drawn outside the canvas's clip, which is put back after them.
  Command open;
  open.kind = Command::Kind::Clip;
  open.rect[2] = static_cast<int>(box_.drawable.x), open.rect[3] = static_cast<int>(box_.drawable.y);
  commands_.push_back(std::move(open));
  for (Command& bar : bars) commands_.push_back(std::move(bar));
  const SDL_Rect pixels = roundedRect(visiblePixels_);
  Command restore;
  restore.kind = Command::Kind::Clip;
  restore.rect[0] = pixels.x, restore.rect[1] = pixels.y, restore.rect[2] = pixels.w, restore.rect[3] = pixels.h;
  commands_.push_back(std::move(restore));
}

void Display::extendIntoBars(const std::shared_ptr<Texture>& texture, const RectF& source, const RectF& dest,
                             Color tint, float angleDegrees) {
  // Only a backdrop: an opaque, unturned image at full strength over the
  // whole canvas.
  if (angleDegrees != 0 || !texture->opaque() || toByte(tint.a) != 255) return;
  const float perX = source.w / dest.w, perY = source.h / dest.h;
  // The source row (or column) at a canvas edge, held inside the source.
  const auto row = [&](float edge) {
    return std::clamp(std::floor(source.y + (edge - dest.y) * perY), source.y, source.bottom() - 1);
  };
  const auto column = [&](float edge) {
    return std::clamp(std::floor(source.x + (edge - dest.x) * perX), source.x, source.right() - 1);
  };
  const RectF& view = box_.viewport;
  std::vector<Command> bars;
  for (const BarPiece& piece : barsBeside(dest)) {
    const RectF& to = piece.to;
    // The part of the source along the bar, one pixel deep at the canvas edge.
    const RectF across{source.x + (to.x - dest.x) * perX, 0, to.w * perX, 1};
    const RectF down{0, source.y + (to.y - dest.y) * perY, 1, to.h * perY};
    RectF from;
    switch (piece.edge) {
      case BarPiece::Edge::Top: from = {across.x, row(view.y), across.w, 1}; break;
      case BarPiece::Edge::Bottom: from = {across.x, row(view.bottom() - 1), across.w, 1}; break;
      case BarPiece::Edge::Left: from = {column(view.x), down.y, 1, down.h}; break;
      case BarPiece::Edge::Right: from = {column(view.right() - 1), down.y, 1, down.h}; break;
    }
    if (!(from.w > 0) || !(from.h > 0)) continue;
    Command copy = command(Command::Kind::Copy, tint);
    const SDL_Rect src = roundedRect(from);
    copy.rect[0] = src.x, copy.rect[1] = src.y, copy.rect[2] = std::max(1, src.w), copy.rect[3] = std::max(1, src.h);
    copy.dest[0] = to.x, copy.dest[1] = to.y, copy.dest[2] = to.w, copy.dest[3] = to.h;
    copy.texture = texture;
    bars.push_back(std::move(copy));
  }
  drawOutsideTheCanvas(std::move(bars));
}

void Display::drawTexture(const std::shared_ptr<Texture>& texture, const RectF& dest, Color tint, float angleDegrees) {
  if (!texture) return;
  const RectF whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  copyToPixels(texture, whole, box_.canvasToDrawable(dest), tint, angleDegrees);
}

void Display::drawTextureRegion(const std::shared_ptr<Texture>& texture, const RectF& source, const RectF& dest,
                                Color tint, float angleDegrees) {
  if (!texture) return;
  const RectF whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  copyToPixels(texture, RectF::intersection(source, whole), box_.canvasToDrawable(dest), tint, angleDegrees);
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
      copyToPixels(texture, source, target, tint, 0);
    }
  }
}

void Display::fillRect(const RectF& rect, Color color) {
  if (clipEmpty_ || rect.empty() || color.a <= 0) return;
  // Cut to what can be seen, so that no size reaches the renderer's whole-pixel
  // arithmetic beyond its range.
  RectF pixels = RectF::intersection(box_.canvasToDrawable(rect), visiblePixels_);
  if (!(pixels.w > 0) || !(pixels.h > 0)) return;
  // A colour over the whole canvas (a panel's dimming, a fade) reaches the
  // window's edges, as the backdrop under it does: the bars are dimmed with
  // the canvas instead of framing it as a lighter box; so does one asked to
  // reach past the canvas edge it lies on. A fill limited by a clip is not
  // at the canvas's edge. The canvas's part and the bars' are one rectangle
  // (each bar piece is as wide as the fill beside it), filled at once so
  // that no row between them is left out or blended twice.
  bool reachesBars = false;
  if (!clip_ && (box_.viewport.x >= 1 || box_.viewport.y >= 1)) {
    for (const BarPiece& piece : barsBeside(box_.canvasToDrawable(rect), reachesWindowEdge_)) {
      const float left = std::min(pixels.x, piece.to.x), top = std::min(pixels.y, piece.to.y);
      const float right = std::max(pixels.right(), piece.to.right());
      const float bottom = std::max(pixels.bottom(), piece.to.bottom());
      pixels = {left, top, right - left, bottom - top};
      reachesBars = true;
    }
    // On whole pixels, as the canvas's clip is: a renderer that cuts a
    // fraction off the size would leave the window's last row undimmed.
    if (reachesBars) {
      const SDL_Rect whole = roundedRect(pixels);
      pixels = {float(whole.x), float(whole.y), float(whole.w), float(whole.h)};
    }
  }
  Command fill = command(Command::Kind::Blend, color);
  fill.dest[0] = pixels.x, fill.dest[1] = pixels.y, fill.dest[2] = pixels.w, fill.dest[3] = pixels.h;
  if (!reachesBars) {
    commands_.push_back(std::move(fill));
    return;
  }
  std::vector<Command> across;
  across.push_back(std::move(fill));
  drawOutsideTheCanvas(std::move(across));
}

void Display::setClip(std::optional<RectF> clip) {
  clip_ = clip;
  applyClip();
}

namespace {
int wrapWidthOf(const RectF& box, const RectF& pixels) {
  // A box without width (a label never sized) does not wrap at all rather
  // than stacking one character per line.
  return box.w > 0 ? std::max(1, static_cast<int>(std::floor(pixels.w + 0.5f))) : 0;
}
}  // namespace

int Display::fittedPixelSize(std::string_view utf8, const TextStyle& style, const RectF& box, bool* fits) {
  const int pixelSize = fontPixels(style.fontSize, box_.scale);
  if (fits) *fits = true;
  if (!style.shrinkToFit || utf8.empty() || !text_->available()) return pixelSize;
  const RectF pixels = box_.canvasToDrawable(box);
  const int wrapWidth = wrapWidthOf(box, pixels);
  const int boxHeight = box.h > 0 ? static_cast<int>(std::floor(pixels.h + 0.5f)) : 0;
  const std::string key = std::string(utf8) + '\x1f' + std::to_string(pixelSize) + (style.bold ? "b" : "r") +
                          std::to_string(wrapWidth) + 'x' + std::to_string(boxHeight) + 'l' +
                          std::to_string(style.maxLines);
  if (const auto* found = fitted_.find(key)) {
    if (fits) *fits = found->fits;
    return found->pixelSize;
  }
  const std::vector<std::string_view> words = wordsOf(utf8);
  FitMeasure measure;
  measure.widestWord = [&](int size) {
    int widest = 0;
    for (std::string_view word : words) widest = std::max(widest, text_->layout(word, size, style.bold, 0)->width);
    return widest;
  };
  measure.wrapped = [&](int size, int& lines, int& height) {
    const auto layout = text_->layout(utf8, size, style.bold, wrapWidth);
    lines = static_cast<int>(layout->lines.size());
    height = layout->height;
  };
  const TextFit fit = render::fitText(pixelSize, static_cast<int>(std::ceil(pixelSize * 0.4f)), wrapWidth, boxHeight,
                                      style.maxLines, measure);
  fitted_.put(key, fit);
  if (fits) *fits = fit.fits;
  return fit.pixelSize;
}

Display::FittedText Display::fitText(std::string_view utf8, const TextStyle& style, const RectF& box) {
  // A label that does not shrink fits only at its own size.
  TextStyle shrinking = style;
  shrinking.shrinkToFit = true;
  bool fits = true;
  const int size = fittedPixelSize(utf8, shrinking, box, &fits);
  if (!style.shrinkToFit) fits = fits && size == fontPixels(style.fontSize, box_.scale);
  const int drawn = style.shrinkToFit ? size : fontPixels(style.fontSize, box_.scale);
  return {box_.scale > 0 ? static_cast<float>(drawn) / box_.scale : 0, fits};
}

void Display::drawText(std::string_view utf8, const TextStyle& style, const RectF& box) {
  if (utf8.empty() || clipEmpty_ || style.color.a <= 0 || box_.scale <= 0 || !text_->available()) return;
  const int pixelSize = fittedPixelSize(utf8, style, box, nullptr);
  const RectF pixels = box_.canvasToDrawable(box);
  const int wrapWidth = wrapWidthOf(box, pixels);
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
    copyToPixels(texture, whole, dest, style.color, 0);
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
  flush();
  const SDL_Rect area = roundedRect(box_.viewport);
  if (area.w <= 0 || area.h <= 0) {
    log::error("Cannot save screenshot \"{}\": the window has no visible canvas", path.string());
    return false;
  }
  SDL_Surface* grabbed = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* canvas = nullptr;
  bool saved = false;
  if (!grabbed ||
      SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, grabbed->pixels, grabbed->pitch) != 0) {
    log::error("Cannot save screenshot \"{}\": {}", path.string(), SDL_GetError());
  } else {
    canvas = grabbed;
    if (area.w != static_cast<int>(kCanvasWidth) || area.h != static_cast<int>(kCanvasHeight)) {
      canvas = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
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

Color Display::readScreenPixel(int x, int y) {
  flush();
  Uint32 argb = 0;
  const SDL_Rect pixel{x, y, 1, 1};
  if (SDL_RenderReadPixels(renderer_, &pixel, SDL_PIXELFORMAT_ARGB8888, &argb, sizeof argb) != 0) return {0, 0, 0, 0};
  const auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; };
  return {channel(16), channel(8), channel(0), channel(24)};
}

Color Display::readPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= static_cast<int>(kCanvasWidth) || y >= static_cast<int>(kCanvasHeight))
    return {0, 0, 0, 0};
  const Vec2 centre = box_.canvasToDrawable(Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
  const SDL_Rect pixel{static_cast<int>(std::floor(centre.x)), static_cast<int>(std::floor(centre.y)), 1, 1};
  flush();
  Uint32 argb = 0;
  if (SDL_RenderReadPixels(renderer_, &pixel, SDL_PIXELFORMAT_ARGB8888, &argb, sizeof argb) != 0) {
    log::warn("Cannot read pixel ({}, {}): {}", x, y, SDL_GetError());
    return {0, 0, 0, 0};
  }
  const auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; };
  return {channel(16), channel(8), channel(0), channel(24)};
}

bool Display::openUrl(std::string_view url) {
  if (!isOpenableUrl(url)) {
    log::warn("Refusing to open \"{}\": only http and https addresses are opened", url);
    return false;
  }
  return openCheckedUrl(std::string(url));
}

}  // namespace platform::render
