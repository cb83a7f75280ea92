/*
 * Answers containment, overlap and hit questions for boxes, rays and planes. A box is stored as
 * centre and half-size, but its tests work on the corners, and growing it rebuilds it from new
 * corners. Ray and Plane normalise in their constructors; code that sets the fields directly must
 * keep them unit length, or the distances come out scaled.
 */
#pragma once
#include "platform/math/matrix4x4.h"

namespace rubble {

// Axis-aligned box: centre and half-size.
struct Bounds {
  Vector3 center;
  Vector3 extents;
  Bounds() = default;
  // Takes the full size, unlike the field: size (2, 4, 6) gives extents (1, 2, 3).
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(const Vector3& mn, const Vector3& mx) {
    Bounds b;
    b.center = (mn + mx) * 0.5f;
    b.extents = (mx - mn) * 0.5f;
    return b;
  }
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  Vector3 Size() const { return extents * 2.0f; }
  bool Contains(const Vector3& p) const {
    Vector3 mn = Min(), mx = Max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
  }
  // The comparisons are inclusive, so boxes that merely touch count as intersecting.
  bool Intersects(const Bounds& o) const {
    Vector3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
           a1.z >= b0.z;
  }
  // There is no empty state: what the box already covers stays covered, so start from a box at the
  // first point.
  void Encapsulate(const Vector3& p) {
    *this = FromMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p));
  }
  void Encapsulate(const Bounds& b) {
    *this = FromMinMax(Vector3::Min(Min(), b.Min()), Vector3::Max(Max(), b.Max()));
  }
  Vector3 ClosestPoint(const Vector3& p) const {
    Vector3 mn = Min(), mx = Max();
    return {Mathf::Clamp(p.x, mn.x, mx.x), Mathf::Clamp(p.y, mn.y, mx.y),
            Mathf::Clamp(p.z, mn.z, mx.z)};
  }
  // The world box around this box after a transform.
  Bounds Transformed(const Matrix4x4& m) const {
    Vector3 c = m.MultiplyPoint3x4(center);
    Vector3 e;
    // Absolute values pick the corner that reaches furthest along each world axis. Extents (2, 1,
    // 1) turned 45 degrees about z reach 0.707 * 2 + 0.707 * 1, about 2.12, along x.
    for (int row = 0; row < 3; ++row) {
      e[row] = std::fabs(m.At(row, 0)) * extents.x + std::fabs(m.At(row, 1)) * extents.y +
               std::fabs(m.At(row, 2)) * extents.z;
    }
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
  }
};

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Ray() = default;
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.Normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0;  // dot(normal, p) + distance = 0 on the plane
  Plane() = default;
  // The distance reads the normalised member, which is ready because normal is declared first.
  Plane(const Vector3& n, const Vector3& point)
      : normal(n.Normalized()), distance(-Vector3::Dot(normal, point)) {}
  float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
  bool Raycast(const Ray& ray, float& enter) const {
    float d = Vector3::Dot(normal, ray.direction);
    if (std::fabs(d) < 1e-8f) {
      enter = 0;
      return false;
    }
    // Solves the plane equation along the ray: from y = 10 straight down to the plane y = 0, d is
    // -1 and enter is 10. A negative result means the plane lies behind the origin.
    enter = -(Vector3::Dot(normal, ray.origin) + distance) / d;
    return enter > 0;
  }
};

}  // namespace rubble
