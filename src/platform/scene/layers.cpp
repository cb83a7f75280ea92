/*
 * Translates physics layer numbers to names and back by scanning one small fixed table.
 */
#include "platform/scene/layers.h"

#include <array>

namespace rubble {
namespace {
struct Named {
  int layer;
  const char* name;
};
// These numbers repeat the constants in Layers, so both must change together. Layer 12 gives
// "Ground"; 13 is not listed and gives an empty string.
constexpr std::array<Named, 7> kLayers{{{0, "Default"},
                                        {9, "Piece"},
                                        {10, "Block"},
                                        {12, "Ground"},
                                        {17, "UFO"},
                                        {18, "Car"},
                                        {20, "Cable"}}};
}  // namespace

int LayerNames::NameToLayer(const std::string& name) {
  for (auto& l : kLayers)
    if (name == l.name) return l.layer;
  return -1;
}

std::string LayerNames::LayerToName(int layer) {
  for (auto& l : kLayers)
    if (l.layer == layer) return l.name;
  return "";
}

}  // namespace rubble
