#pragma once
#include "platform/scene.h"

namespace rubble {

class Rigidbody;

// One piece of a shattered block. Resting pieces are merged into the
// combined rubble mesh; a piece that leaves every camera's view goes.
class PieceRigidbody : public Behaviour {
 public:
  Ref<Rigidbody> _rigidbody;
  float _errorMarginBeforeMerge = 20;
  // Never recorded, so every rotation lies 180 degrees from it and the
  // rotation margin never keeps a resting piece out of the merge.
  Quaternion _originalRot{0, 0, 0, 0};
  // Game time at which the piece's block broke (the debris budget's grace).
  double _brokeAt = 0;

  void Awake() override;
  void OnBecameInvisible() override;
  bool IsRestingAfterMoved() const;
  // Destroys the rigid body, then the first collider. The piece goes because
  // merged rubble takes its place: its sleeping neighbours stay asleep.
  void RemoveFromPhysics();

  static int LiveCount() { return _live; }
  void OnDestroy() override { --_live; }

 private:
  static int _live;
};

}  // namespace rubble
