#pragma once
#include <vector>

#include "platform/scene.h"

namespace rubble {

class CarManager;
class Recyclable;
class Rigidbody;

// An intact storey block with its pre-broken twin. Shattering swaps the two:
// the twin's pieces take the block's place and are registered for merging,
// dust (and sometimes fire) plays, a break sound plays, charges stuck to the
// block go off (BlockCharge), the block goes, and the street's traffic winds
// down. When many blocks break at once, a block may wait a few frames for
// its turn (ShatterQueue): it stands whole meanwhile, counts as intact and
// takes no more damage, and its pieces set off with the block's motion.
class BuildingBlock : public Behaviour {
 public:
  Ref<SceneObject> _shatteredBlock;
  float _forceRequiredToShatter = 2;
  Ref<Recyclable> _damagedPSPrefab;
  Ref<Recyclable> _firePSPrefab;
  Ref<Transform> _nextSection;
  const Template* _roofPrefab = nullptr;
  int _HP = 100;
  bool _shattered = false;
  std::vector<Ref<Rigidbody>> _childRigidbodies;
  Ref<BuildingBlock> _aboveBlock;
  // The traffic of this block's street; may be absent.
  Ref<rubble::CarManager> CarManager;

  SceneObject* ShatteredBlock() const { return _shatteredBlock.Get(); }
  float ForceRequiredToShatter() const { return _forceRequiredToShatter; }

  void Awake() override;
  void OnCollisionEnter(const Collision& collision) override;
  // damage <= 0 shatters at once (amid a mass of breaks, on its turn a few
  // frames on); a positive amount comes off the hit points.
  void Shatter(int damage);
  // Asked to break and waiting for its turn (ShatterQueue).
  bool IsWaiting() const { return _waiting; }
  // The pieces its twin sets loose.
  int PieceCount() const { return static_cast<int>(_childRigidbodies.size()); }

  // Blocks alive and broken in the running scene (for the stats output).
  static int IntactCount() { return _intact; }
  static int ShatteredCount() { return _broken; }
  // Pieces set loose by shattering since the scene started (the shot tally).
  static long long PiecesReleased() { return _piecesReleased; }
  static void ResetPiecesReleased() { _piecesReleased = 0; }
  void OnDestroy() override;

 private:
  friend class ShatterQueue;
  void Break();

  bool _waiting = false;
  static int _intact, _broken;
  static long long _piecesReleased;
};

}  // namespace rubble
