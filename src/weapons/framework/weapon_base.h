#pragma once
#include <memory>
#include <vector>

#include "pool/recyclable.h"

namespace rubble {

class AudioClip;
class Collider;
class GfxEffect;
class Rigidbody;

// The common base of every weapon, disaster, creature, weapon sub-object and
// car: explosion parameters, the blast model (shatter blocks, disintegrate
// close pieces, fling bodies, hit cars), light added to the sky, and the
// delayed return to the pool.
class WeaponBase : public Recyclable {
 public:
  float ExplosionForce = 0;
  float BlastRadius = 0;
  Ref<GfxEffect> _blastPsPrefab;
  std::shared_ptr<const AudioClip> _explosion;
  float _delayRecycling = 0;
  Ref<GfxEffect> _debrisPsPrefab;
  std::vector<Ref<SceneObject>> _destroyedPieces;
  float _disintegrateRadius = 1;
  float _explosionForce = 5;
  float _blastRadius = 5;
  LayerMask _blastHitLayerMask;
  float _lightIntensity = 2;
  float _maxIntensity = 0;
  Color _skyColour{0, 0, 0, 0};

  GfxEffect* BlastPsPrefab() const { return _blastPsPrefab.Get(); }
  const std::shared_ptr<const AudioClip>& ExplosionSound() const { return _explosion; }
  float DefaultExplosionForce() const { return _explosionForce; }
  float DefaultBlastRadius() const { return _blastRadius; }
  LayerMask BlastHitLayerMask() const { return _blastHitLayerMask; }
  float LightIntensity() const { return _lightIntensity; }
  Color SkyColour() const { return _skyColour; }

  void Recycle() override;
  void CallBaseRecycle();
  void ClearDestroyedPieces() { _destroyedPieces.clear(); }
  void SetSkyColour();

  // The body an area search acts on for collider `c`: from the piece layer,
  // the piece map's entry; otherwise the rigid body on c's own object.
  Rigidbody* FindBody(Collider* c) const;

 protected:
  void Blast(const Vector3& blastPosition);
  bool CheckDisintegrate(Rigidbody* r, const Vector3& srcPos);
  void AddExplosionForce(Rigidbody* r, const Vector3& blastPosition);

 private:
  std::vector<Collider*> _blastHits;
};

}  // namespace rubble
