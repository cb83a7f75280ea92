#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/sprite.h"

namespace rubble {

// Procedural sprites for the interface, painted white (tint them with the
// image colour) into the shared atlas and cached by their parameters, so a
// scene that is built again reuses them. Sizes are in pixels; the arrow
// pieces point along +x, the axis the game turns towards the drag.
class SpriteFactory {
 public:
  // A rounded rectangle, sliced so it stretches to any size without bending
  // its corners. border 0 fills it; border > 0 draws only an outline that thick.
  static std::shared_ptr<Sprite> RoundedRect(float radius, float border = 0);
  static std::shared_ptr<Sprite> Circle(int diameter);
  static std::shared_ptr<Sprite> Ring(int diameter, float thickness);
  static std::shared_ptr<Sprite> Dot(int diameter, bool hollow);
  // The arrow: a round knob with a stub (tail), a bar sliced to stretch
  // along x (shaft), and a triangle whose tip is the sprite's right edge (head).
  static std::shared_ptr<Sprite> ArrowTail(int size);
  static std::shared_ptr<Sprite> ArrowShaft(int length, int thickness);
  static std::shared_ptr<Sprite> ArrowHead(int size);
  // Colour-picker backdrops: the hue circle left to right, white fading out
  // to the right, black fading in downwards.
  static std::shared_ptr<Sprite> HueBar(int width, int height);
  static std::shared_ptr<Sprite> SaturationFade(int size);
  static std::shared_ptr<Sprite> ValueFade(int size);

  // The cached sprite for `key`, made by `make` the first time.
  static std::shared_ptr<Sprite> Cached(const std::string& key,
                                        const std::function<std::shared_ptr<Sprite>()>& make);
};

}  // namespace rubble
