/*
 * Runs one shared beam whose state is whether its particle system plays and how much warm-up is
 * left. Activate loads the settings and starts the particles and sound; PositionBeam eases the
 * emitter towards the pointer, counts the warm-up down and then strikes on each call; Deactivate
 * stops it all. The last two do nothing unless the particles are playing, so Activate has to come
 * first.
 */
#include "weapons/beams/particle_beam.h"

#include "city/building_block.h"
#include "game/game.h"
#include "platform/audio.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/time.h"
#include "presentation/audio_controller.h"
#include "weapons/traffic/car.h"

namespace rubble {

Ref<ParticleBeam> ParticleBeam::_instance;

void ParticleBeam::Awake() {
  _instance = this;
  // A cold blue light over the scene while it strikes; the beam's panel can
  // change it.
  _skyColour = {0.05f, 0.15f, 0.35f, 1};
}

bool ParticleBeam::IsActive() const {
  ParticleSystem* ps = _particleBeam.Get();
  return ps && ps->isPlaying();
}

void ParticleBeam::Activate(float posX, float posZ) {
  const auto& s = Game::WeaponSettings().ParticleBeamSettings;
  BlastForce = s ? s->BlastForce : _blastForce;
  BlastRadius = s ? s->BlastRadius : _blastRadius;
  // The countdown is refilled together with the delay, so each activation starts with a full
  // warm-up.
  HitDelay = _hitDelayLeft = s ? s->HitDelay : _hitDelay;
  if (ParticleSystem* ps = _particleBeam.Get()) ps->Play();
  transform()->SetPosition({posX, transform()->position().y, posZ});
  if (AudioController* audio = AudioController::Controller.Get())
    if (AudioSource* hold = audio->_holdAudio.Get()) {
      hold->SetClip(_audio);
      hold->Play();
    }
  ShowCore(GroundUnder(transform()->position()));
}

void ParticleBeam::PositionBeam(const Vector3& pos) {
  if (!IsActive()) return;
  Vector3 p = transform()->position();
  // The emitter covers a share of the remaining distance: a frame of 0.02 s gives 0.03, so a
  // pointer 10 units away draws it 0.3 closer. The clamp keeps a frame longer than two thirds of a
  // second from overshooting.
  const float k = Mathf::Clamp01(Time::deltaTime() * 1.5f);
  transform()->SetPosition({Mathf::Lerp(p.x, pos.x, k), p.y, Mathf::Lerp(p.z, pos.z, k)});
  SetSkyColour();
  if (_hitDelayLeft > 0) {
    _hitDelayLeft -= Time::deltaTime();
    ShowCore(GroundUnder(transform()->position()));
  } else {
    FireBeam();  // every frame once the warm-up has run out
  }
}

void ParticleBeam::Deactivate() {
  // Only a beam that is on can be switched off (and strike on the way).
  if (!IsActive()) return;
  if (ParticleSystem* ps = _particleBeam.Get()) ps->Stop();
  if (AudioController* audio = AudioController::Controller.Get())
    if (AudioSource* hold = audio->_holdAudio.Get()) hold->Stop();
  if (_hitDelayLeft > 0) FireBeam();  // released during the warm-up: one strike
  // The strike above calls ShowCore, which turns the core and sparks on again, so both are
  // switched off only after it.
  if (LineRenderer* core = _core.Get()) core->SetEnabled(false);
  if (ParticleSystem* sparks = _impact.Get()) sparks->Stop();
}

Vector3 ParticleBeam::GroundUnder(const Vector3& from) const {
  RaycastHit hit;
  // A ray that meets nothing counts as reaching the origin.
  return Physics::Raycast(from, Vector3::Down(), hit) ? hit.point : Vector3::Zero();
}

void ParticleBeam::FireBeam() {
  const Vector3 p = transform()->position();
  const Vector3 f = Vector3::Forward();
  const Vector3 starts[] = {p, p - f * 1.5f, p + f * 1.5f, p - f * 2.5f, p + f * 2.5f};
  const float d0 = Vector3::Distance(p, GroundUnder(starts[0]));
  Vector3 impact = GroundUnder(starts[0]);
  for (int i = 1; i < 5; ++i) {
    Vector3 point = GroundUnder(starts[i]);
    float d = Vector3::Distance(p, point);
    // Measured against the first ray only; the fifth may also tie with it.
    if (d < d0 || (i == 4 && d <= d0)) impact = point;
  }
  ShowCore(impact);
  Physics::OverlapSphereNonAlloc(impact, BlastRadius, _hits);
  ClearDestroyedPieces();
  for (Collider* c : _hits) {
    SceneObject* o = c->sceneObject();
    if (!o || o->IsDestroying()) continue;
    // A block shatters and gets no push. Other bodies are pushed away from the emitter, not from
    // the impact point, and equally hard at any distance.
    if (BuildingBlock* block = o->GetComponent<BuildingBlock>()) {
      block->Shatter(0);
      continue;
    }
    Rigidbody* rb = o->GetComponent<Rigidbody>();
    if (!rb) continue;
    rb->AddForce((rb->transform()->position() - p).Normalized() * BlastForce, ForceMode::Impulse);
    // A body that draws above 90 goes to the disintegration check instead of the car branch, so a
    // car gets one or the other per strike.
    if (Random::Range(0, 100) > 90)
      CheckDisintegrate(rb, impact);
    else if (o->layer() == Layers::Car)
      if (Car* car = o->GetComponent<Car>()) car->Impact(1);
  }
}

void ParticleBeam::ShowCore(const Vector3& to) {
  if (LineRenderer* core = _core.Get()) {
    core->SetEnabled(true);
    core->SetPosition(0, transform()->position());
    core->SetPosition(1, to);
  }
  if (ParticleSystem* sparks = _impact.Get()) {
    sparks->transform()->SetPosition(to);
    if (!sparks->isPlaying()) sparks->Play();
  }
}

}  // namespace rubble
