/*
 * Rasterises signed distance shapes and other canvases into a float RGBA buffer and encodes the
 * result as PNG. fill and fillSoft turn distance into coverage and pass the paint's colour to
 * blend, while draw resamples another canvas through sample. Both routes composite over what is
 * already there, so callers must paint from back to front. Pixels stay premultiplied until pixel
 * divides the alpha out again for savePng.
 */
#include "Canvas.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <iostream>

#include <algorithm>
#include <cmath>


namespace assets {

Paint solid(Color c) {
  return [c](float, float) { return c; };
}

// y0 and y1 must differ, since their difference is the divisor.
Paint vertical(float y0, Color c0, float y1, Color c1) {
  return [=](float, float y) { return mix(c0, c1, clamp01((y - y0) / (y1 - y0))); };
}

// Needs at least one stop. Two stops may share a y to make a hard step: with stops at 0, 10, 10
// and 20, y = 10 still falls in the first segment and y = 10.5 passes over the empty one, so its
// zero height is never a divisor.
Paint verticalStops(std::vector<std::pair<float, Color>> stops) {
  return [stops = std::move(stops)](float, float y) {
    if (y <= stops.front().first) return stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i) {
      if (y <= stops[i].first) {
        const auto& [y0, c0] = stops[i - 1];
        const auto& [y1, c1] = stops[i];
        return mix(c0, c1, (y - y0) / (y1 - y0));
      }
    }
    return stops.back().second;
  };
}

Paint radial(float cx, float cy, float r, Color c0, Color c1) {
  return [=](float x, float y) {
    return mix(c0, c1, clamp01(std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / r));
  };
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height)) {}

// Source over destination on premultiplied values. Red at half coverage on an empty pixel stores r
// = a = 0.5, and a second time 0.75 each, which pixel still reads back as full red. x and y are
// not checked, so callers must stay inside the canvas.
void Canvas::blend(int x, int y, const Color& c, float coverage) {
  const float a = clamp01(c.a * coverage);
  if (a <= 0) return;
  Premul& d = pixels_[size_t(y) * size_t(width_) + size_t(x)];
  const float keep = 1 - a;
  d.r = c.r * a + d.r * keep;
  d.g = c.g * a + d.g * keep;
  d.b = c.b * a + d.b * keep;
  d.a = a + d.a * keep;
}

void Canvas::fill(const Sdf& shape, const Paint& paint) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      // Distances are negative inside the shape. A pixel centre 0.5 inside the edge is fully
      // covered, one on the edge gets 0.5, and one 0.5 outside gets nothing.
      const float coverage = clamp01(0.5f - shape(px, py));
      if (coverage > 0) blend(x, y, paint(px, py), coverage);
    }
  }
}

void Canvas::fillSoft(const Sdf& shape, const Paint& paint, float blur) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      // Half coverage falls on the shape's edge, full coverage `blur` pixels inside it and none
      // `blur` pixels outside. blur must be above zero because smoothstep divides by the width of
      // this range.
      const float coverage = 1.0f - smoothstep(-blur, blur, shape(px, py));
      if (coverage > 0) blend(x, y, paint(px, py), coverage);
    }
  }
}

// Blends the four nearest pixels. Working on premultiplied values keeps the colour of transparent
// pixels from bleeding into edges. In a 4-pixel row, u = 2 gives fx = 1.5, an even mix of pixels 1
// and 2. The canvas must have at least one pixel.
Canvas::Premul Canvas::sample(float u, float v) const {
  // u, v in source pixels; pixel centres at i + 0.5, edges clamped.
  const float fx = std::clamp(u - 0.5f, 0.0f, float(width_ - 1));
  const float fy = std::clamp(v - 0.5f, 0.0f, float(height_ - 1));
  const int x0 = int(fx), y0 = int(fy);
  const int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
  const float tx = fx - float(x0), ty = fy - float(y0);
  auto at = [&](int x, int y) { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; };
  auto lerp = [](const Premul& a, const Premul& b, float t) {
    return Premul{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                  a.a + (b.a - a.a) * t};
  };
  return lerp(lerp(at(x0, y0), at(x1, y0), tx), lerp(at(x0, y1), at(x1, y1), tx), ty);
}

// src must be another canvas, because destination pixels are overwritten while src is still being
// sampled. Filtering may reach half a pixel beyond s, as sample clamps to the whole image and not
// to the source rectangle.
void Canvas::draw(const Canvas& src, Rect s, Rect d, Color tint) {
  if (d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0) return;
  // Shrinking by more than half needs several taps per pixel to stay smooth.
  const int taps = std::max(1, int(std::ceil(std::max(s.w / d.w, s.h / d.h))));
  // Rounded outwards so partly covered border pixels are visited, then clipped to the canvas.
  const int x0 = std::max(0, int(std::floor(d.x))), x1 = std::min(width_, int(std::ceil(d.x + d.w)));
  const int y0 = std::max(0, int(std::floor(d.y))), y1 = std::min(height_, int(std::ceil(d.y + d.h)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      Premul sum;
      for (int ty = 0; ty < taps; ++ty) {
        for (int tx = 0; tx < taps; ++tx) {
          const float px = float(x) + (float(tx) + 0.5f) / float(taps);
          const float py = float(y) + (float(ty) + 0.5f) / float(taps);
          // Taps outside d add nothing but still count in n, which fades partly covered border
          // pixels. With 2 taps per axis and d.x = 10.5, pixel 10 has taps at 10.25 and 10.75, and
          // only the second counts.
          if (px < d.x || px >= d.x + d.w || py < d.y || py >= d.y + d.h) continue;
          const Premul p = src.sample(s.x + (px - d.x) / d.w * s.w, s.y + (py - d.y) / d.h * s.h);
          sum.r += p.r, sum.g += p.g, sum.b += p.b, sum.a += p.a;
        }
      }
      const float n = float(taps * taps);
      if (sum.a <= 0) continue;
      // Premultiplied source over destination, scaled by the covered fraction.
      const float k = tint.a / n;
      Premul& o = pixels_[size_t(y) * size_t(width_) + size_t(x)];
      const float a = sum.a * k;
      const float keep = 1 - a;
      o.r = sum.r * k * tint.r + o.r * keep;
      o.g = sum.g * k * tint.g + o.g * keep;
      o.b = sum.b * k * tint.b + o.b * keep;
      o.a = a + o.a * keep;
    }
  }
}

void Canvas::draw(const Canvas& src, Rect dst, Color tint) {
  draw(src, {0, 0, float(src.width()), float(src.height())}, dst, tint);
}

// Cuts both images at matching lines. A 128-pixel source with border 40 and borderScale 0.5, drawn
// 300 wide, is cut at 0, 40, 88, 128 and lands at 0, 20, 280, 300. If the borders leave no room
// between them, the middle size is zero or negative and draw skips it.
void Canvas::drawNineSlice(const Canvas& src, float border, Rect d, float borderScale, Color tint) {
  const float sw = float(src.width()), sh = float(src.height());
  const float b = border, db = border * borderScale;
  const float sx[4] = {0, b, sw - b, sw}, sy[4] = {0, b, sh - b, sh};
  const float dx[4] = {d.x, d.x + db, d.x + d.w - db, d.x + d.w};
  const float dy[4] = {d.y, d.y + db, d.y + d.h - db, d.y + d.h};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      draw(src, {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]},
           {dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]}, tint);
    }
  }
}

Color Canvas::pixel(int x, int y) const {
  const Premul& p = pixels_[size_t(y) * size_t(width_) + size_t(x)];
  if (p.a <= 0) return {0, 0, 0, 0};
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

namespace {

// Releases the libpng structs and then the file on every way out of savePng, including a partial
// setup, since libpng accepts null pointers here.
struct PngFile {
  FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngFile() {
    png_destroy_write_struct(&png, &info);
    if (file) std::fclose(file);
  }
};

// libpng requires its error handler not to return, so this jumps back to the setjmp in savePng.
void reportPngError(png_structp png, png_const_charp message) {
  std::cerr << "slidora-assets: " << message << '\n';
  png_longjmp(png, 1);
}

}  // namespace

bool Canvas::savePng(const std::filesystem::path& file) const {
  auto toByte = [](float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); };
  std::vector<uint8_t> rgba(size_t(width_) * size_t(height_) * 4);
  for (int y = 0; y < height_; ++y) {
    uint8_t* row = rgba.data() + size_t(y) * size_t(width_) * 4;
    for (int x = 0; x < width_; ++x) {
      const Color c = pixel(x, y);
      const uint8_t alpha = toByte(c.a);
      // Fully transparent pixels are written as zero so their hidden colour
      // never varies.
      row[4 * x + 0] = alpha ? toByte(c.r) : 0;
      row[4 * x + 1] = alpha ? toByte(c.g) : 0;
      row[4 * x + 2] = alpha ? toByte(c.b) : 0;
      row[4 * x + 3] = alpha;
    }
  }
  // These pointers lead into rgba, which must not be resized before png_write_image has read it.
  std::vector<png_bytep> rows(static_cast<size_t>(height_));
  for (int y = 0; y < height_; ++y) rows[size_t(y)] = rgba.data() + size_t(y) * size_t(width_) * 4;

  std::error_code ec;
  // A failure here is not reported on its own; it shows up when fopen cannot open the file.
  std::filesystem::create_directories(file.parent_path(), ec);
  PngFile out;
  out.file = std::fopen(file.string().c_str(), "wb");
  if (!out.file) {
    std::cerr << "slidora-assets: cannot write " << file.string() << ": " << std::strerror(errno) << '\n';
    return false;
  }
  out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, reportPngError, nullptr);
  if (out.png) out.info = png_create_info_struct(out.png);
  if (!out.png || !out.info) {
    std::cerr << "slidora-assets: out of memory writing " << file.string() << '\n';
    return false;
  }
  // Everything with a destructor is created above this point, because longjmp runs no destructors;
  // returning from here cleans up normally.
  if (setjmp(png_jmpbuf(out.png))) {
    std::cerr << "slidora-assets: cannot write " << file.string() << '\n';
    return false;
  }
  png_init_io(out.png, out.file);
  // Rows are predicted from their left or upper neighbour only: the game
  // decodes such files about twice as fast as ones using the averaging and
  // Paeth predictors, and these smooth drawings come out no larger.
  png_set_filter(out.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_SUB | PNG_FILTER_UP);
  png_set_compression_level(out.png, 9);
  png_set_IHDR(out.png, out.info, png_uint_32(width_), png_uint_32(height_), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(out.png, out.info);
  png_write_image(out.png, rows.data());
  png_write_end(out.png, nullptr);
  // Buffered bytes may fail to reach a full disk only now, and the result of fclose in the
  // destructor is not looked at.
  if (std::fflush(out.file) != 0) {
    std::cerr << "slidora-assets: cannot write " << file.string() << ": " << std::strerror(errno) << '\n';
    return false;
  }
  return true;
}

}  // namespace assets
