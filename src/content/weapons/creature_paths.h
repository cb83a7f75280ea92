#pragma once
// Where each moving part of a creature sits in its hierarchy, by path from
// the creature's root: the templates build these objects and the clips
// animate them by the same paths.
#include <string>

namespace rubble::creature_paths {

// Sides of the monster: 0 left (-x), 1 right (+x).
inline constexpr const char* kHips = "Hips";
inline constexpr const char* kTorso = "Hips/Torso";
inline constexpr const char* kNeck = "Hips/Torso/Neck";
inline constexpr const char* kHead = "Hips/Torso/Neck/Head";
inline constexpr const char* kJaw = "Hips/Torso/Neck/Head/Jaw";
inline constexpr const char* kBeam = "Hips/Torso/Neck/Head/Beam";
inline std::string Side(int side) {
  return side == 0 ? "L" : "R";
}
inline std::string Arm(int side) {
  return std::string(kTorso) + "/Arm" + Side(side);
}
inline std::string Forearm(int side) {
  return Arm(side) + "/Fore";
}
inline std::string Leg(int side) {
  return std::string(kHips) + "/Leg" + Side(side);
}
inline std::string Shin(int side) {
  return Leg(side) + "/Shin";
}
inline std::string Foot(int side) {
  return Shin(side) + "/Foot";
}
// Tail segment k (0 at the hips), each hanging from the one before.
inline std::string Tail(int k) {
  std::string p = std::string(kHips) + "/Tail";
  for (int i = 1; i <= k; ++i) p += "/T" + std::to_string(i);
  return p;
}

inline constexpr const char* kWormHead = "Head";
inline std::string WormSegment(int k) {
  return "Body" + std::to_string(k);
}
inline std::string Mandible(int k) {
  return std::string(kWormHead) + "/Mandible" + std::to_string(k);
}

// Segment j of tentacle i, each hanging from the one before.
inline std::string Tentacle(int i) {
  return "Rift/Tentacle" + std::to_string(i);
}
inline std::string TentacleSegment(int i, int j) {
  std::string p = Tentacle(i);
  for (int k = 0; k <= j; ++k) p += "/S" + std::to_string(k);
  return p;
}

// The last name of a path: the object's own name.
inline std::string Leaf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace rubble::creature_paths
