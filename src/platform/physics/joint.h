#pragma once
#include <limits>

#include "platform/math/vector3.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace rubble {

class Rigidbody;

namespace physics_detail {
struct JointState;
class World;
}  // namespace physics_detail

// A constraint between the body on this object and connectedBody (or the
// world when that is null). The joint is made when it is enabled, from the
// bodies' poses at that moment; destroying or disabling it frees the bodies.
// A joint whose constraint takes more than breakForce (per step, as force)
// breaks and destroys itself.
class Joint : public Component {
 public:
  ~Joint() override;

  Rigidbody* connectedBody() const { return _connectedBody.Get(); }
  void SetConnectedBody(Rigidbody* body);
  // Anchor point in this object's local space.
  Vector3 anchor() const { return _anchor; }
  void SetAnchor(const Vector3& a);
  float breakForce() const { return _breakForce; }
  void SetBreakForce(float f);
  // Whether the two joined bodies still collide with each other.
  bool enableCollision() const { return _enableCollision; }
  void SetEnableCollision(bool e);

 protected:
  Joint() = default;
  // Call after changing a joint parameter: the constraint is made again.
  void Changed();
  void OnComponentEnable() override;
  void OnComponentDisable() override;
  void OnComponentDestroy() override;

 private:
  friend class physics_detail::World;
  Ref<Rigidbody> _connectedBody;
  Vector3 _anchor;
  float _breakForce = std::numeric_limits<float>::infinity();
  bool _enableCollision = false;
  physics_detail::JointState* _state = nullptr;
};

// Holds the two bodies (or the body and the world) in their relative pose.
class FixedJoint final : public Joint {};

// A ball joint with limits, for ragdoll-like chains and cables: twist about
// `axis`, swing about `swingAxis` and the axis perpendicular to both. The
// twist range is symmetric: the larger of |lowTwistLimit| and |highTwistLimit|.
// Limits are in degrees.
class CharacterJoint final : public Joint {
 public:
  Vector3 axis() const { return _axis; }
  void SetAxis(const Vector3& a);
  Vector3 swingAxis() const { return _swingAxis; }
  void SetSwingAxis(const Vector3& a);
  float lowTwistLimit() const { return _lowTwistLimit; }
  float highTwistLimit() const { return _highTwistLimit; }
  void SetTwistLimits(float low, float high);
  float swing1Limit() const { return _swing1Limit; }
  float swing2Limit() const { return _swing2Limit; }
  void SetSwingLimits(float swing1, float swing2);

 private:
  friend class physics_detail::World;
  Vector3 _axis{1, 0, 0};
  Vector3 _swingAxis{0, 1, 0};
  float _lowTwistLimit = -20;
  float _highTwistLimit = 70;
  float _swing1Limit = 40;
  float _swing2Limit = 40;
};

}  // namespace rubble
