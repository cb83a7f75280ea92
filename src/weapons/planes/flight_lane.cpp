#include "weapons/planes/flight_lane.h"

#include "platform/render.h"

namespace rubble::FlightLane {

namespace {
// The world x where the view's edge (viewport x) crosses the point's height and depth.
float EdgeAt(const Camera& camera, const Vector3& point, float edge) {
  Vector3 v = camera.WorldToViewportPoint(point);
  return camera.ViewportToWorldPoint({edge, v.y, v.z}).x;
}
}  // namespace

float LeftOfView(const Camera& camera, const Vector3& point, float margin) {
  return EdgeAt(camera, point, 0) - margin;
}

float RightOfView(const Camera& camera, const Vector3& point, float margin) {
  return EdgeAt(camera, point, 1) + margin;
}

float DepthSpeedToPlayPlane(float z, float seconds) {
  return seconds > 1e-3f ? -z / seconds : 0.0f;
}

float DriftToPlayPlane(float z, float height, float g, float drag, float step) {
  if (height <= 0 || g <= 1e-6f || step <= 0) return 0;
  // Each step the drag scales every speed by 1 / (1 + drag * step); the fall
  // also gains g * step. Sum how far a unit of sideways speed carries.
  float keep = 1 / (1 + drag * step);
  float fallSpeed = 0, fallen = 0, carry = 0, unit = 1;
  for (int i = 0; i < 100000 && fallen < height; ++i) {
    fallSpeed = (fallSpeed + g * step) * keep;
    unit *= keep;
    fallen += fallSpeed * step;
    carry += unit * step;
  }
  return carry > 1e-6f ? -z / carry : 0.0f;
}

}  // namespace rubble::FlightLane
