#include "window_icon.h"

#include <array>
#include <cstdint>

namespace curiotheque {
namespace {

constexpr int kSize = 32;

struct Colour {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

constexpr Colour kBackground{247, 247, 242};
constexpr Colour kBoxFront{156, 201, 232};
constexpr Colour kBoxInside{94, 143, 190};
constexpr Colour kOutline{64, 112, 160};
constexpr Colour kFlap{243, 229, 191};
constexpr Colour kFlapEdge{200, 176, 120};

struct Point {
  int x;
  int y;
};

using Quad = std::array<Point, 4>;

// Flaps folded outwards from the box's open top.
constexpr Quad kLeftFlap{{{6, 13}, {15, 13}, {11, 6}, {1, 8}}};
constexpr Quad kRightFlap{{{16, 13}, {25, 13}, {30, 8}, {20, 6}}};

// True when the pixel centre lies inside the convex quad (corners in either winding).
bool insideQuad(const Quad& quad, int x, int y) {
  bool anyPositive = false;
  bool anyNegative = false;
  for (std::size_t i = 0; i < quad.size(); ++i) {
    const Point a = quad.at(i);
    const Point b = quad.at((i + 1) % quad.size());
    const int cross = ((b.x - a.x) * (2 * y + 1 - 2 * a.y)) - ((b.y - a.y) * (2 * x + 1 - 2 * a.x));
    anyPositive = anyPositive || cross > 0;
    anyNegative = anyNegative || cross < 0;
  }
  return !(anyPositive && anyNegative);
}

bool onQuadEdge(const Quad& quad, int x, int y) {
  if (!insideQuad(quad, x, y)) {
    return false;
  }
  return !insideQuad(quad, x - 1, y) || !insideQuad(quad, x + 1, y) ||
         !insideQuad(quad, x, y - 1) || !insideQuad(quad, x, y + 1);
}

Colour pixelAt(int x, int y) {
  const bool inBox = x >= 6 && x <= 25 && y >= 13 && y <= 28;
  if (inBox) {
    const bool edge = x == 6 || x == 25 || y == 13 || y == 28;
    if (edge) {
      return kOutline;
    }
    if (y <= 15) {
      return kBoxInside;
    }
    const bool label = x >= 12 && x <= 19 && y >= 19 && y <= 22;
    return label ? kFlap : kBoxFront;
  }
  for (const Quad& flap : {kLeftFlap, kRightFlap}) {
    if (onQuadEdge(flap, x, y)) {
      return kFlapEdge;
    }
    if (insideQuad(flap, x, y)) {
      return kFlap;
    }
  }
  return kBackground;
}

}  // namespace

WindowIcon drawWindowIcon() {
  WindowIcon icon{.width = kSize, .height = kSize, .rgba = {}};
  icon.rgba.reserve(static_cast<std::size_t>(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Colour colour = pixelAt(x, y);
      icon.rgba.insert(icon.rgba.end(), {colour.red, colour.green, colour.blue, 255});
    }
  }
  return icon;
}

}  // namespace curiotheque
