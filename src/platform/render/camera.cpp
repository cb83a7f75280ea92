/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * Enabling a component adds it to one shared registry and disabling removes it, and main() and
 * All() read that list. The way out goes through the view and projection matrices; the way back is
 * worked out from the lens settings and the transform, with no matrix inverse. Screen points
 * differ from viewport points by the pixel size alone, and z passes through unchanged.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/application/application.h"
#include "platform/scene/scene_object.h"

namespace rubble {
namespace {
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> all;
  return all;
}
}  // namespace

const std::vector<Camera*>& Camera::All() {
  return Registry();
}

Camera* Camera::main() {
  for (Camera* c : Registry())
    if (c->sceneObject()->CompareTag("MainCamera")) return c;
  return Registry().empty() ? nullptr : Registry().front();
}

void Camera::OnComponentEnable() {
  Registry().push_back(this);
}

void Camera::OnComponentDisable() {
  auto& all = Registry();
  // Erasing in place keeps the remaining cameras in the order they were enabled.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

float Camera::aspect() const {
  if (_aspect > 0) return _aspect;
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}
int Camera::pixelWidth() const {
  return Screen::width();
}
int Camera::pixelHeight() const {
  return Screen::height();
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // The scale is fixed at one, so a scaled camera object does not stretch the view.
  return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  float a = aspect();
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * a;
    return Matrix4x4::Orthographic(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
  Vector4 clip = projectionMatrix() * Vector4(v, 1.0f);
  // Keeps the division finite when w is zero, as for a point level with a perspective camera.
  float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
          screen.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  // Half the view's height at the point's distance, then back to world.
  float ndcX = viewport.x * 2.0f - 1.0f, ndcY = viewport.y * 2.0f - 1.0f;
  float halfH =
      orthographic ? orthographicSize : viewport.z * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  // With orthographicSize 5 and aspect 2, viewport (1, 0.5) gives ndc (1, 0) and local (10, 0, z).
  Vector3 local{ndcX * halfH * aspect(), ndcY * halfH, viewport.z};
  const Transform* t = transform();
  return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  Vector3 viewport = ScreenToViewportPoint(screen);
  Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  // Orthographic rays are parallel; perspective ones fan out from the eye through the near point.
  if (orthographic) return Ray(nearPoint, transform()->forward());
  return Ray(nearPoint, nearPoint - transform()->position());
}

}  // namespace rubble
