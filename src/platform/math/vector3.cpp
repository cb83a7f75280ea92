/*
 * Measures the angle between vectors and blends them along an arc, where Slerp turns the start
 * direction with a Quaternion and sets the length separately.
 */
#include "platform/math/vector3.h"

#include "platform/math/quaternion.h"

namespace rubble {

float Vector3::Angle(const Vector3& a, const Vector3& b) {
  float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the ratio just past 1, where acos returns NaN.
  float d = Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f);
  return std::acos(d) * Mathf::Rad2Deg;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Mathf::Clamp01(t);
  float la = a.Magnitude(), lb = b.Magnitude();
  if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
  Vector3 na = a / la, nb = b / lb;
  float d = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(d);
  float len = la + (lb - la) * t;
  if (theta < 1e-4f) return LerpUnclamped(a, b, t);
  Vector3 axis = Cross(na, nb);
  // Opposite directions share no unique turning plane, so a perpendicular axis is picked; Right()
  // steps in when na is nearly vertical.
  if (axis.SqrMagnitude() < 1e-10f) {
    axis = Cross(std::fabs(na.y) < 0.99f ? Up() : Right(), na);
  }
  Quaternion q = Quaternion::AngleAxis(theta * t * Mathf::Rad2Deg, axis);
  return (q * na) * len;
}

}  // namespace rubble
