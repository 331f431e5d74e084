#pragma once
// An RGBA image held as premultiplied floats, painted with anti-aliased signed
// distance shapes and saved as PNG through libpng. Output depends only on
// the drawing calls, so every run writes the same bytes.
#include <filesystem>
#include <functional>
#include <vector>

#include "Color.h"
#include "Sdf.h"

namespace assets {

// The colour of a shape at a pixel centre.
using Paint = std::function<Color(float x, float y)>;

Paint solid(Color c);
// Linear blend from c0 at y0 to c1 at y1, held constant outside.
Paint vertical(float y0, Color c0, float y1, Color c1);
// Piecewise linear blend through (y, colour) stops given top to bottom.
Paint verticalStops(std::vector<std::pair<float, Color>> stops);
// Blend from c0 at the centre to c1 at distance r.
Paint radial(float cx, float cy, float r, Color c0, Color c1);

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
};

class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Paints the shape with a one-pixel anti-aliased edge.
  void fill(const Sdf& shape, const Paint& paint);
  // Paints the shape with an edge blurred over `blur` pixels on each side
  // (shadows and glows).
  void fillSoft(const Sdf& shape, const Paint& paint, float blur);

  // Draws src (its srcRect part) into dst stretched with bilinear filtering,
  // multiplied by tint.
  void draw(const Canvas& src, Rect srcRect, Rect dst, Color tint = {1, 1, 1, 1});
  void draw(const Canvas& src, Rect dst, Color tint = {1, 1, 1, 1});
  // Nine-slice stretch: corners keep their size times borderScale, edges stretch
  // along one axis, the centre along both.
  void drawNineSlice(const Canvas& src, float border, Rect dst, float borderScale = 1.0f,
                     Color tint = {1, 1, 1, 1});

  // Straight colour of a pixel.
  Color pixel(int x, int y) const;
  bool savePng(const std::filesystem::path& file) const;

 private:
  struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
  };
  void blend(int x, int y, const Color& c, float coverage);
  Premul sample(float u, float v) const;

  int width_;
  int height_;
  std::vector<Premul> pixels_;
};

}  // namespace assets
