#pragma once
#include "platform/math.h"

namespace rubble {

class Camera;

// The side view's planes fly in a lane in front of the buildings, so that
// they pass in front of the towers rather than through them, while what they
// release (bombs, bullets) must reach the city on its play plane (z = 0).
// These helpers place the flight and aim the payload. In both views a
// flight starts and ends just out of sight.
namespace FlightLane {

// The world x of the view's left and right edges, `margin` beyond them, at
// the height and depth of `point` (a perspective view widens with depth).
float LeftOfView(const Camera& camera, const Vector3& point, float margin);
float RightOfView(const Camera& camera, const Vector3& point, float margin);

// The sideways speed that carries a payload from depth `z` to the play plane
// in `seconds` (no drag: bullets).
float DepthSpeedToPlayPlane(float z, float seconds);

// The sideways speed that carries a bomb dropped at rest from depth `z` to
// the play plane by the time it has fallen `height`, under gravity `g` (a
// positive magnitude) and the body's linear drag, stepped as the physics
// steps it.
float DriftToPlayPlane(float z, float height, float g, float drag, float step);

}  // namespace FlightLane

}  // namespace rubble
