#pragma once
#include "platform/scene/object.h"

namespace rubble {

class SceneObject;
class Transform;

// A part of a scene object: a transform, a rigid body, a renderer, a
// behaviour... The engine tells a component when it first becomes active
// (awake), when it starts and stops being active and enabled, and before it
// is freed. Engine components use these hooks to join their system (physics,
// rendering); behaviours turn them into the game's callbacks.
class Component : public Object {
 public:
  ~Component() override;

  SceneObject* sceneObject() const { return _owner; }
  Transform* transform() const;
  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Active in the hierarchy and enabled.
  bool IsActiveAndEnabled() const { return _live; }
  bool HasAwoken() const { return _awoken; }

 protected:
  Component() = default;
  virtual void OnComponentAwake() {}
  virtual void OnComponentEnable() {}
  virtual void OnComponentDisable() {}
  // Called once, right before the component is freed (after any disable).
  virtual void OnComponentDestroy() {}

 private:
  friend class SceneObject;
  friend class SceneGraph;
  void RefreshLive();
  void EnsureAwake();
  SceneObject* _owner = nullptr;
  bool _enabled = true;
  bool _live = false;
  bool _awoken = false;
};

}  // namespace rubble
