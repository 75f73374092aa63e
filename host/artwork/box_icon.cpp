/*
 * Paints a few flat four-cornered shapes into an RGBA buffer. For each pixel it takes a grid of
 * sample points, finds the colour at each by testing the shapes in painting order, and stores the
 * average. Coordinates are fractions of the icon's side, so the same shapes serve each size.
 */
#include "box_icon.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace curiotheque {
namespace {

struct Point {
  double x;
  double y;
};

struct Color {
  double r;
  double g;
  double b;
};

// A convex shape in icon coordinates (0 to 1, y down) and its fill.
struct Shape {
  std::array<Point, 4> corners;
  Color fill;
};

constexpr Color kBackground{248, 248, 244};
constexpr Color kOutline{59, 110, 153};
constexpr Color kFront{156, 203, 235};
constexpr Color kInside{79, 127, 168};
constexpr Color kCream{243, 229, 190};

// Painted in order, later shapes over earlier ones.
constexpr std::array<Shape, 7> kShapes = {{
    {{{{0.18, 0.46}, {0.82, 0.46}, {0.82, 0.86}, {0.18, 0.86}}}, kOutline},
    {{{{0.21, 0.49}, {0.79, 0.49}, {0.79, 0.83}, {0.21, 0.83}}}, kFront},
    {{{{0.18, 0.47}, {0.82, 0.47}, {0.75, 0.36}, {0.25, 0.36}}}, kOutline},
    {{{{0.22, 0.46}, {0.78, 0.46}, {0.73, 0.38}, {0.27, 0.38}}}, kInside},
    {{{{0.18, 0.47}, {0.25, 0.36}, {0.13, 0.24}, {0.05, 0.37}}}, kCream},
    {{{{0.82, 0.47}, {0.75, 0.36}, {0.87, 0.24}, {0.95, 0.37}}}, kCream},
    {{{{0.40, 0.58}, {0.60, 0.58}, {0.60, 0.66}, {0.40, 0.66}}}, kCream},
}};

// A point is inside when it lies on the same side of all four edges, so corners may run either way
// round but must form a convex outline. For kFront, (0.5, 0.4) gives a negative cross product on
// the top edge and a positive one on the bottom edge, so it is outside. A zero, on an edge, counts
// as inside.
bool contains(const Shape& shape, Point p) {
  bool anyPositive = false;
  bool anyNegative = false;
  for (std::size_t i = 0; i < shape.corners.size(); ++i) {
    const Point a = shape.corners[i];
    const Point b = shape.corners[(i + 1) % shape.corners.size()];
    const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    anyPositive = anyPositive || cross > 0;
    anyNegative = anyNegative || cross < 0;
  }
  return !(anyPositive && anyNegative);
}

Color colorAt(Point p) {
  Color color = kBackground;
  for (const Shape& shape : kShapes) {
    if (contains(shape, p)) {
      color = shape.fill;
    }
  }
  return color;
}

}  // namespace

std::vector<std::uint8_t> drawBoxIcon(int size) {
  // Averaging a grid of samples per pixel keeps the edges smooth at the small sizes.
  constexpr int kSamples = 4;
  std::vector<std::uint8_t> rgba;
  rgba.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Color sum{0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of a 4 by 4 grid: at size 32, pixel 0 is sampled at 0.125 /
          // 32 up to 0.875 / 32.
          const Color c =
              colorAt({(x + (sx + 0.5) / kSamples) / size, (y + (sy + 0.5) / kSamples) / size});
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
        }
      }
      constexpr double kCount = kSamples * kSamples;
      for (const double channel : {sum.r, sum.g, sum.b}) {
        // Fills lie within 0 to 255, so the average fits a byte. Half kBackground and half
        // kOutline gives red (8 * 248 + 8 * 59) / 16 = 153.5, stored as 154.
        rgba.push_back(static_cast<std::uint8_t>(std::lround(channel / kCount)));
      }
      rgba.push_back(255);
    }
  }
  return rgba;
}

}  // namespace curiotheque
