/*
 * Gathers the particle systems and the scale once in Awake, replays them on each Initialise, and
 * ends each use through timed calls that lead to the base Recycle.
 */
#include "pool/gfx_effect.h"

#include "platform/particles.h"

namespace rubble {

void GfxEffect::Awake() {
  std::vector<ParticleSystem*> systems;
  sceneObject()->GetComponentsInChildren(systems);
  _particleSystems.assign(systems.begin(), systems.end());
  _localScale = transform()->localScale();
}

void GfxEffect::Initialise() {
  // Undoes any scaling done during the previous use.
  transform()->SetLocalScale(_localScale);
  for (auto& ps : _particleSystems) {
    if (!ps) continue;
    ps->Clear(false);
    ps->SetTime(0);
    ps->Play(false);
  }
  // At zero or below no timer starts, and the owner must call Recycle.
  if (_timeBeforeRecycle >= 0.0001f) Invoke(&GfxEffect::Recycle, _timeBeforeRecycle);
}

void GfxEffect::Recycle() {
  // A pending self-recycle must not return the effect a second time.
  CancelInvoke();
  // The default of -1 skips the delay.
  if (_delayBeforeCallRecyle >= 0.001f)
    Invoke(&GfxEffect::CallBaseRecycle, _delayBeforeCallRecyle);
  else
    Recyclable::Recycle();
}

void GfxEffect::CallBaseRecycle() {
  Recyclable::Recycle();
}

}  // namespace rubble
