#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace rubble {

class Transform;

// When an animator advances: once per frame by the frame time, or once per
// physics step by the step time, before the next step reads the pose. The
// physics mode suits clips that move colliders: kinematic bodies with
// sweep on (Rigidbody::SetKinematicSweep) then carry the clip's own speed
// into what they hit, and the clip's events run in the physics step.
enum class AnimatorUpdateMode : uint8_t { Normal, AnimatePhysics };

// Runs an AnimatorController on its object. Every frame (driven by the
// AnimationSystem) it takes the first transition whose conditions hold, advances
// the state's time, writes the clip's pose to the bound child transforms
// (blending while a transition with a duration runs) and calls the events
// whose marked time the step crossed: each exactly once per pass, also when a
// long frame skips past them or wraps a loop. An event reaches every behaviour
// of the animator's object whose class registered the method with
// MethodRegistry. Becoming active restarts the default state with the
// parameters' default values (a pooled creature starts its walk afresh).
class Animator final : public Component {
 public:
  Animator() = default;
  explicit Animator(AnimatorControllerPtr controller) { SetController(std::move(controller)); }
  ~Animator() override;

  void SetController(AnimatorControllerPtr controller);
  const AnimatorControllerPtr& controller() const { return _controller; }

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;

  // Jumps to a state at once, with no blend.
  void Play(const std::string& state, float normalizedTime = 0);
  const std::string& currentStateName() const;
  bool IsInState(const std::string& name) const { return currentStateName() == name; }
  // Time in the state over the clip's length; keeps growing past 1 as a loop repeats.
  float normalizedTime() const;
  bool IsInTransition() const { return _previous >= 0; }
  float speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed < 0 ? 0 : speed; }
  AnimatorUpdateMode updateMode() const { return _updateMode; }
  void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }
  // Looks the animated transforms up again (after the hierarchy changed).
  void Rebind() { _bound = false; }

  // Advances by `dt` seconds. The AnimationSystem calls this once per frame
  // or once per physics step, as the update mode says.
  void Update(float dt);

  // Every active and enabled animator.
  static const std::vector<Animator*>& Live();

 protected:
  void OnComponentEnable() override;
  void OnComponentDisable() override;

 private:
  int Parameter(const std::string& name, AnimatorParameterType type) const;
  void Reset();
  void Bind();
  void Enter(int state, double time);
  void CheckTransitions();
  float StateLength(int state) const;
  void Sample(int state, double time, std::vector<Vector3>& vectors,
              std::vector<Quaternion>& rotations, std::vector<uint8_t>& has) const;
  void ApplyPose();
  // False when an event handler changed the state or disabled the animator.
  bool FireEvents(double from, double to);
  bool FireRange(double from, double to, bool endReached, uint32_t serial);

  AnimatorControllerPtr _controller;
  std::vector<int> _values;
  int _state = -1;
  double _time = 0;
  int _previous = -1;  // the state being blended out
  double _previousTime = 0;
  float _blend = 1;
  float _blendDuration = 0;
  float _speed = 1;
  AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
  uint32_t _serial = 0;
  bool _bound = false;
  std::vector<Ref<Transform>> _targets;
  std::vector<Vector3> _fromVector, _toVector;
  std::vector<Quaternion> _fromRotation, _toRotation;
  std::vector<uint8_t> _fromHas, _toHas;
  int _liveIndex = -1;
};

}  // namespace rubble
