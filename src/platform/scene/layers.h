#pragma once
#include <string>

namespace rubble {

// Physics layers by number and by name.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int Piece = 9;
inline constexpr int Block = 10;
inline constexpr int Ground = 12;
inline constexpr int UFO = 17;
inline constexpr int Car = 18;
inline constexpr int Cable = 20;
}  // namespace Layers

class LayerNames {
 public:
  // -1 when no layer has that name.
  static int NameToLayer(const std::string& name);
  // "" for a layer without a name.
  static std::string LayerToName(int layer);
};

}  // namespace rubble
