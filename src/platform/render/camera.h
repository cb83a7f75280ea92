#pragma once
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/layer_mask.h"
#include "platform/math/matrix4x4.h"
#include "platform/scene/component.h"

namespace rubble {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A view of the scene from its object's transform, looking along the
// transform's +z (left-handed, y up). Orthographic cameras show
// 2 x orthographicSize world units of height; perspective ones fieldOfView
// degrees vertically. Screen points are pixels with y up, 0 at the bottom;
// their z is the distance in front of the camera. Cameras are drawn in
// order of depth (lowest first) over the same picture.
class Camera final : public Component {
 public:
  bool orthographic = false;
  float orthographicSize = 5;
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float depth = 0;
  LayerMask cullingMask = LayerMask::All();

  // The first enabled camera tagged "MainCamera", or else the first camera;
  // null when there is none.
  static Camera* main();
  // Enabled cameras in the order they were enabled (renderer-internal).
  static const std::vector<Camera*>& All();

  // Screen::width() / Screen::height(), unless an aspect is set.
  float aspect() const;
  void SetAspect(float aspect) { _aspect = aspect; }
  void ResetAspect() { _aspect = 0; }
  int pixelWidth() const;
  int pixelHeight() const;

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  // z is the distance in front of the camera of the point returned.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  // From the near plane through the screen point.
  Ray ScreenPointToRay(const Vector3& screen) const;

 protected:
  void OnComponentEnable() override;
  void OnComponentDisable() override;

 private:
  float _aspect = 0;
};

}  // namespace rubble
