/*
 * Four-float value type that adds a w to a Vector3, with component-wise arithmetic in which w
 * takes part like the others.
 */
#pragma once
#include "platform/math/vector3.h"

namespace rubble {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
  constexpr Vector4 operator+(const Vector4& o) const {
    return {x + o.x, y + o.y, z + o.z, w + o.w};
  }
  constexpr Vector4 operator-(const Vector4& o) const {
    return {x - o.x, y - o.y, z - o.z, w - o.w};
  }
  constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr bool operator==(const Vector4&) const = default;
  // Drops w without dividing by it, so this is no perspective divide.
  constexpr Vector3 XYZ() const { return {x, y, z}; }
  // Includes the w product, so it matches the Vector3 dot if either w is zero.
  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
};

}  // namespace rubble
