/*
 * Pins down the conventions of the math types with known values: the sense and order of rotations,
 * clamping in interpolation, the limits of bounds and layer masks, the shape of curves and ray
 * hits on a plane. ExpectNear compares vectors one component at a time, with a wider tolerance
 * where Euler angles are read back. The tests share no state.
 */
#include <gtest/gtest.h>

#include "platform/math.h"

namespace rubble {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, NinetyDegreesAboutYTurnsForwardToRight) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
}

TEST(Math, EulerOrderIsZThenXThenY) {
  Quaternion q = Quaternion::Euler(30, 45, 60);
  // In a quaternion product the rightmost factor acts first, so this turns about Z, then X, then
  // Y.
  Quaternion manual =
      Quaternion::Euler(0, 45, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 60);
  // Compared by angle and not by component, since a quaternion and its negative are the same
  // rotation.
  EXPECT_NEAR(Quaternion::Angle(q, manual), 0, 1e-3);
  Vector3 e = q.EulerAngles();
  ExpectNear(e, {30, 45, 60}, 1e-2f);
  // A negative angle is read back as its positive equivalent, 350 for -10.
  ExpectNear(Quaternion::Euler(-10, 0, 0).EulerAngles(), {350, 0, 0}, 1e-2f);
}

TEST(Math, LookRotationAndAngles) {
  Quaternion q = Quaternion::LookRotation({1, 0, 0}, Vector3::Up());
  ExpectNear(q * Vector3::Forward(), {1, 0, 0});
  ExpectNear(q * Vector3::Up(), {0, 1, 0});
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), 90, 1e-3);
  Quaternion half = Quaternion::Slerp(Quaternion::Identity(), q, 0.5f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), half), 45, 1e-3);
  // Slerp turns the direction and blends the length: halfway between lengths 1 and 2 is 1.5, at 45
  // degrees.
  ExpectNear(Vector3::Slerp({1, 0, 0}, {0, 0, 2}, 0.5f),
             Vector3(std::sqrt(0.5f), 0, std::sqrt(0.5f)) * 1.5f);
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 1, 0}), 90, 1e-4);
}

TEST(Math, MatricesRoundTrip) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
  Vector3 p{0.5f, -1, 2};
  ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
  Matrix4x4 id = m * m.Inverse();
  // Indices 0, 5, 10 and 15 are the diagonal, whether the matrix is stored by rows or by columns.
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(id.m[i], (i % 5 == 0) ? 1 : 0, 1e-4);
  ExpectNear(Matrix4x4::Translate({1, 0, 0}).MultiplyPoint3x4({0, 0, 0}), {1, 0, 0});
}

TEST(Math, EasingClampsItsFactor) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 3), 10);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
  Color sum = Color(0.8f, 0.8f, 0.8f, 1) + Color(0.5f, 0, 0, 0);
  EXPECT_FLOAT_EQ(sum.r, 1.3f);  // colour sums are not clamped
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2), Color::White());
}

TEST(Math, BoundsAndLayerMasks) {
  Bounds b({0, 0, 0}, {2, 2, 2});
  // A size of 2 reaches 1 from the centre, and a point on the surface counts as inside.
  EXPECT_TRUE(b.Contains({1, 1, 1}));
  EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
  ExpectNear(b.ClosestPoint({5, 0, 0}), {1, 0, 0});
  // The result is again axis-aligned, so it must grow to enclose the turned box: cos 45 + sin 45
  // is about 1.414.
  Bounds t = b.Transformed(Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 45, 0), {1, 1, 1}));
  EXPECT_NEAR(t.extents.x, std::sqrt(2.0f), 1e-4);
  LayerMask m = LayerMask::Of({9, 10});
  EXPECT_TRUE(m.Contains(9));
  EXPECT_FALSE(m.Contains(0));
  EXPECT_FALSE(m.Contains(40));
}

TEST(Math, ResponseCurveIsCubicHermite) {
  AnimationCurve lin = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_NEAR(lin.Evaluate(1), 2, 1e-5);
  // Outside its keys the curve holds the nearest end value instead of extending the slope.
  EXPECT_NEAR(lin.Evaluate(-1), 0, 1e-5);
  EXPECT_NEAR(lin.Evaluate(3), 4, 1e-5);
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5);
  // With t = 0.25 this is 0.1875 - 0.03125.
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-5);  // 3t^2 - 2t^3
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST(Math, PlaneAndRay) {
  // The plane passes through y = 2, so a ray falling from y = 10 meets it after 8. The upward ray
  // below points away and misses.
  Plane ground({0, 1, 0}, {0, 2, 0});
  float enter = 0;
  ASSERT_TRUE(ground.Raycast(Ray({0, 10, 0}, {0, -1, 0}), enter));
  EXPECT_NEAR(enter, 8, 1e-5);
  EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {0, 1, 0}), enter));
}

}  // namespace
}  // namespace rubble
