/*
 * Small scalar helpers for clamping, blending, wrapping and comparing. The blends other than
 * LerpUnclamped pass their factor through Clamp01, so they do not overshoot their ends.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace rubble::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1e-6f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// Expects lo <= hi. NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
// Linear interpolation with the factor clamped to 0..1: the game's easing rule.
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
// Also works downwards: InverseLerp(10, 0, 2.5) is 0.75. Equal ends give 0 instead of a division
// by zero.
inline float InverseLerp(float a, float b, float v) {
  return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
inline float MoveTowards(float current, float target, float maxDelta) {
  // Returning the target itself lets repeated steps land on it exactly.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = t * t * (3.0f - 2.0f * t);
  return from + (to - from) * t;
}
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  // fmod leaves less than a full turn either way, so one correction is enough: 350 to 10 gives
  // -340, then 20.
  float d = std::fmod(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}
inline float LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}
// floor rounds down, so negative input wraps upwards: Repeat(-1, 360) is 359. The length must not
// be zero.
inline float Repeat(float t, float length) {
  return t - std::floor(t / length) * length;
}
inline float PingPong(float t, float length) {
  // PingPong(5, 3) wraps 5 within 6, then gives 3 - |5 - 3| = 1.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
inline bool Approximately(float a, float b) {
  // The tolerance is relative, with a floor of 8e-6 for values of magnitude below 8.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
}
inline float Sign(float v) {
  return v >= 0.0f ? 1.0f : -1.0f;
}
// Rounds halfway cases to the even integer.
inline float RoundToEven(float v) {
  return std::nearbyint(v);
}

}  // namespace rubble::Mathf
