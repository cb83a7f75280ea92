/*
 * Paints interface shapes by measuring, at each sample point, the signed distance to an outline
 * and turning it into coverage. The arrow and rounded shapes clamp their parameters first, then
 * build a key from them and go through Cached, which runs the painting lambda only on a miss. The
 * lambda fills a Raster and hands it to the shared atlas under that same key. Circle and Dot paint
 * nothing themselves but end in Ring, so equal requests share one entry.
 */
#include "platform/ui/sprite_factory.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/math/mathf.h"
#include "platform/ui/color_space.h"
#include "platform/ui/raster.h"
#include "platform/ui/ui_atlas.h"

namespace rubble {
namespace {
// Distances are in pixels, negative inside. The edge becomes a ramp one pixel wide: -0.5 gives 1,
// 0 gives 0.5 and 0.5 gives 0.
float Coverage(float signedDistance) {
  return std::clamp(0.5f - signedDistance, 0.0f, 1.0f);
}

// Signed distance to a rounded box centred at c with half size h.
float RoundedBox(float px, float py, float cx, float cy, float hx, float hy, float r) {
  // q is measured from the core box left after taking r off each side. With half size 10, r 4 and
  // a point 10 to the right of the centre, qx is 4 and qy -6, so the result is 4 + 0 - 4 = 0, on
  // the edge.
  float qx = std::fabs(px - cx) - (hx - r), qy = std::fabs(py - cy) - (hy - r);
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  // The min term counts only inside the core, where both q are negative and the hypot is 0.
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// std::to_string writes six decimals, so parameters that differ by less than that share a key.
std::string Key(const char* kind, float a, float b = 0) {
  return std::string(kind) + ":" + std::to_string(a) + ":" + std::to_string(b);
}
}  // namespace

// The map holds a shared_ptr to each sprite for the rest of the process, so a sprite outlives its
// users. The key must name the shape and every parameter that make depends on, or two shapes would
// share one picture.
std::shared_ptr<Sprite> SpriteFactory::Cached(
    const std::string& key, const std::function<std::shared_ptr<Sprite>()>& make) {
  static std::map<std::string, std::shared_ptr<Sprite>> cache;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // The right side is evaluated first, so a make that throws leaves no entry behind.
  return cache[key] = make();
}

std::shared_ptr<Sprite> SpriteFactory::RoundedRect(float radius, float border) {
  // Clamped before the key is built, so a radius of -3 and one of 0 share an entry.
  radius = std::max(radius, 0.0f);
  border = std::max(border, 0.0f);
  return Cached(Key("roundrect", radius, border), [=] {
    // The margin holds the whole corner and the border plus a spare pixel, and the 2 pixels
    // between the margins are the part that stretches. Radius 8 with border 2 gives margin 9 and
    // size 20.
    int margin = int(std::ceil(std::max(radius, border))) + 1;
    int size = margin * 2 + 2;
    Raster r(size, size);
    float h = static_cast<float>(size) * 0.5f;
    r.Fill(Color::White(), [&](float x, float y) {
      float d = RoundedBox(x, y, h, h, h, h, radius);
      float c = Coverage(d);
      // The outline is the full shape minus the same shape moved inwards by border. With border 2,
      // d = -1 gives 1 - 0 = 1, while d = -5 gives 1 - 1 = 0.
      return border > 0 ? c - Coverage(d + border) : c;
    });
    float m = float(margin);
    return r.ToSprite(UiAtlas::Shared(), {m, m, m, m}, Key("roundrect", radius, border));
  });
}

std::shared_ptr<Sprite> SpriteFactory::Circle(int diameter) {
  return Ring(diameter, 0);
}

std::shared_ptr<Sprite> SpriteFactory::Ring(int diameter, float thickness) {
  diameter = std::max(diameter, 2);
  return Cached(Key("ring", float(diameter), thickness), [=] {
    Raster r(diameter, diameter);
    float c = static_cast<float>(diameter) * 0.5f;
    r.Fill(Color::White(), [&](float x, float y) {
      float d = std::hypot(x - c, y - c) - c;
      // The band runs from d = -thickness to d = 0, so the ring grows inwards from the raster's
      // edge. With thickness 4, d = -2 is fully covered and d = 0 and d = -4 are half covered.
      return thickness > 0 ? Coverage(std::fabs(d + thickness * 0.5f) - thickness * 0.5f)
                           : Coverage(d);
    });
    return r.ToSprite(UiAtlas::Shared(), {}, Key("ring", float(diameter), thickness));
  });
}

std::shared_ptr<Sprite> SpriteFactory::Dot(int diameter, bool hollow) {
  // A hollow dot's line is a fifth of its diameter but at least 1.5 pixels: 20 gives 4, while 5
  // would give 1 and gets 1.5.
  return hollow ? Ring(diameter, std::max(1.5f, static_cast<float>(diameter) * 0.2f))
                : Circle(diameter);
}

std::shared_ptr<Sprite> SpriteFactory::ArrowTail(int size) {
  size = std::max(size, 4);
  return Cached(Key("arrowtail", float(size)), [=] {
    Raster r(size, size);
    float c = static_cast<float>(size) * 0.5f, knob = static_cast<float>(size) * 0.32f,
          half = static_cast<float>(size) * 0.16f;
    r.Fill(Color::White(), [&](float x, float y) {
      float disc = std::hypot(x - c, y - c) - knob;
      // The stub reaches from the centre to 2 pixels past the right edge, so that edge is cut
      // square instead of fading. For size 32 it spans x from 16 to 34.
      float stub = RoundedBox(x, y, (c + static_cast<float>(size)) * 0.5f + 1, c,
                              (static_cast<float>(size) - c) * 0.5f + 1, half, 0);
      // The smaller distance wins, which joins the two shapes without a seam.
      return Coverage(std::min(disc, stub));
    });
    return r.ToSprite(UiAtlas::Shared(), {}, Key("arrowtail", float(size)));
  });
}

std::shared_ptr<Sprite> SpriteFactory::ArrowShaft(int length, int thickness) {
  length = std::max(length, 4);
  thickness = std::max(thickness, 2);
  return Cached(Key("arrowshaft", float(length), float(thickness)), [=] {
    // The bar fills the middle half of the height, which leaves clear rows for its soft edges.
    // Thickness 10 gives height 20 and a bar from y 5 to 15.
    int height = thickness * 2;
    Raster r(length, height);
    float c = static_cast<float>(height) * 0.5f, half = static_cast<float>(thickness) * 0.5f;
    r.Fill(Color::White(), [&](float, float y) { return Coverage(std::fabs(y - c) - half); });
    // Each fixed end takes at most a quarter of the length, so a stretchable middle remains:
    // length 8 gives ends of 2.
    float end = std::min(4.0f, static_cast<float>(length) * 0.25f);
    return r.ToSprite(UiAtlas::Shared(), {end, 0, end, 0},
                      Key("arrowshaft", float(length), float(thickness)));
  });
}

std::shared_ptr<Sprite> SpriteFactory::ArrowHead(int size) {
  size = std::max(size, 4);
  return Cached(Key("arrowhead", float(size)), [=] {
    Raster r(size, size);
    // Triangle (0.1, 0.1) (1, 0.5) (0.1, 0.9) of the sprite, as three half planes.
    float s = float(size);
    Vector2 a{0.1f * s, 0.1f * s}, b{s - 0.5f, 0.5f * s}, c{0.1f * s, 0.9f * s};
    auto edge = [](Vector2 p, Vector2 q, float x, float y) {
      // The normal has unit length so that the result is in pixels, as Coverage expects.
      Vector2 n = Vector2{q.y - p.y, p.x - q.x}.Normalized();
      return (x - p.x) * n.x + (y - p.y) * n.y;  // > 0 outside, corners counter-clockwise
    };
    r.Fill(Color::White(), [&](float x, float y) {
      // A point is inside only if it is inside all three edges, so the largest distance decides.
      float d = std::max({edge(a, b, x, y), edge(b, c, x, y), edge(c, a, x, y)});
      return Coverage(d);
    });
    return r.ToSprite(UiAtlas::Shared(), {}, Key("arrowhead", float(size)));
  });
}

std::shared_ptr<Sprite> SpriteFactory::HueBar(int width, int height) {
  return Cached(Key("huebar", float(width), float(height)), [=] {
    Raster r(width, height);
    for (int x = 0; x < width; ++x) {
      // The hue is taken at the column's centre: a width of 4 samples 0.125, 0.375, 0.625 and
      // 0.875.
      Color c = HsvToRgb((static_cast<float>(x) + 0.5f) / static_cast<float>(width), 1, 1);
      for (int y = 0; y < height; ++y) r.Blend(x, y, c, 1);
    }
    return r.ToSprite(UiAtlas::Shared(), {}, Key("huebar", float(width), float(height)));
  });
}

std::shared_ptr<Sprite> SpriteFactory::SaturationFade(int size) {
  return Cached(Key("satfade", float(size)), [=] {
    Raster r(size, size);
    r.Fill(Color::White(), [&](float x, float) { return 1 - x / static_cast<float>(size); });
    return r.ToSprite(UiAtlas::Shared(), {}, Key("satfade", float(size)));
  });
}

std::shared_ptr<Sprite> SpriteFactory::ValueFade(int size) {
  return Cached(Key("valfade", float(size)), [=] {
    Raster r(size, size);
    r.Fill(Color::Black(), [&](float, float y) { return 1 - y / static_cast<float>(size); });
    return r.ToSprite(UiAtlas::Shared(), {}, Key("valfade", float(size)));
  });
}

}  // namespace rubble
