/*
 * Holds three floats and the arithmetic, length, blending and projection helpers that work on
 * them. The binary operators and static helpers return new values, while the compound assignments
 * and the non-const index give access to the vector in place. Normalized and Project answer with
 * zero for inputs too short to give a direction.
 */
#pragma once
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/math/vector2.h"

namespace rubble {

// x right, y up, z forward (left-handed), in world units.
struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vector2 can be passed where a Vector3 is expected, landing on the z = 0 plane;
  // the way back drops z and must be written out.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  constexpr explicit operator Vector2() const { return {x, y}; }

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(const Vector3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vector3& operator-=(const Vector3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  constexpr bool operator==(const Vector3&) const = default;
  // 0 is x, 1 is y and every other index, not just 2, reaches z; there is no range check.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Vector3{};
  }
  bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

  static constexpr float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    // Order matters, as swapping a and b flips the sign: Cross(Right(), Up()) is Forward().
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
  }
  // Values of t outside 0..1 extrapolate: 1.5 lands half the distance beyond b.
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
  }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.Magnitude();
    // Returning target itself ends the motion exactly, with no overshoot: from 0 to 10 along x
    // with maxDelta 4 the steps reach 4, 8, 10. The zero test prevents 0 / 0 when maxDelta is
    // negative.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  static Vector3 Min(const Vector3& a, const Vector3& b) {
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
  }
  static Vector3 Max(const Vector3& a, const Vector3& b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float m = v.Magnitude();
    // Shorter vectors pass through untouched; (3, 4, 0) with maxLength 2.5 is halved to (1.5, 2,
    // 0).
    return m > maxLength && m > 0 ? v * (maxLength / m) : v;
  }
  static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sq = onNormal.SqrMagnitude();
    // Dividing by the squared length lets onNormal have a length other than 1: (3, 4, 0) onto (2,
    // 0, 0) is 6 / 4 times it, (3, 0, 0).
    return sq < 1e-12f ? Vector3{} : onNormal * (Dot(v, onNormal) / sq);
  }
  // With n near zero Project gives zero, so v comes back unchanged.
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) { return v - Project(v, n); }
  // Angle in degrees between two directions, 0..180.
  static float Angle(const Vector3& a, const Vector3& b);
  // Spherical interpolation of directions: the angle and the length are interpolated.
  static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }
};

inline constexpr Vector3 operator*(float s, const Vector3& v) {
  return v * s;
}

}  // namespace rubble
