/*
 * Runs a held beam that eases towards the positions it is given and pulls rigidbodies to its
 * centre. Activate starts the particles, the sound and a 0.2 s delay; PositionBeam then moves the
 * beam, counts the delay down and afterwards fires on each call, until Deactivate stops it. The
 * playing particle system is itself the active flag, so without one PositionBeam and Deactivate do
 * nothing.
 */
#include "weapons/beams/gravity_beam.h"

#include "input/pointer_holders.h"
#include "platform/audio.h"
#include "platform/particles.h"
#include "platform/time.h"
#include "presentation/audio_controller.h"
#include "weapons/traffic/car.h"

namespace rubble {

Ref<GravityBeam> GravityBeam::_instance;

void GravityBeam::RegisterHold() {
  PointerHolders::Register([] {
    GravityBeam* beam = Instance();
    return beam && beam->IsActive();
  });
}

void GravityBeam::Awake() {
  _instance = this;
  _skyColour = {0.2f, 0, 0.2f, 1};
}

bool GravityBeam::IsActive() const {
  ParticleSystem* ps = _gravityBeam.Get();
  return ps && ps->isPlaying();
}

void GravityBeam::Activate(const Vector3& pos) {
  _hitDelay = 0.2f;
  if (ParticleSystem* ps = _gravityBeam.Get()) ps->Play();
  transform()->SetPosition(pos);
  if (AudioController* audio = AudioController::Controller.Get())
    if (AudioSource* hold = audio->_holdAudio.Get()) {
      hold->SetClip(_explosion);
      hold->Play();
    }
}

void GravityBeam::PositionBeam(const Vector3& pos) {
  if (!IsActive()) return;
  // With a frame of 0.02 s the beam covers a tenth of the remaining distance. The clamp keeps a
  // frame longer than 0.2 s from overshooting the target.
  transform()->SetPosition(
      Vector3::Lerp(transform()->position(), pos, Mathf::Clamp01(Time::deltaTime() * 5)));
  SetSkyColour();
  if (_hitDelay > 0)
    _hitDelay -= Time::deltaTime();
  else
    FireBeam();
}

void GravityBeam::Deactivate() {
  if (!IsActive()) return;
  if (ParticleSystem* ps = _gravityBeam.Get()) ps->Stop();
  if (AudioController* audio = AudioController::Controller.Get())
    if (AudioSource* hold = audio->_holdAudio.Get()) hold->Stop();
  // A hold shorter than the delay has not fired yet, so it fires once on release.
  if (_hitDelay > 0) FireBeam();
}

void GravityBeam::FireBeam() {
  const Vector3 p = transform()->position();
  // The sphere starts 6 units behind the beam and travels 10, so its centre sweeps from z - 6 to z
  // + 4. Hits beyond the size of _colliders are not reported.
  int n = Physics::SphereCastNonAlloc(p + Vector3::Back() * 6, 2, Vector3::Forward(),
                                      _colliders.data(), static_cast<int>(_colliders.size()), 10,
                                      _selectableLayers, QueryTriggerInteraction::Ignore);
  for (int i = 0; i < n; ++i) {
    Collider* c = _colliders[static_cast<size_t>(i)].collider;
    SceneObject* o = c ? c->sceneObject() : nullptr;
    if (!o) continue;
    Rigidbody* rb = o->GetComponent<Rigidbody>();
    if (!rb) continue;
    // The velocity is set, not added, so a body heads for the beam at 5 units per second whatever
    // its mass or earlier motion.
    rb->SetVelocity((p - rb->transform()->position()).Normalized() * 5);
    // A flying car it catches stops flying.
    if (o->layer() == Layers::Car && !rb->useGravity())
      if (Car* car = o->GetComponent<Car>()) car->CarImpacted();
  }
}

}  // namespace rubble
