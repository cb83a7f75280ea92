/*
 * Moves, fades and applies a tornado. Firing sets the target position and the remaining time; each
 * Update then counts that time down, moves the joints, adjusts the opacity and, at intervals,
 * searches around a joint for things to break or fling. The remaining time drives the rest: while
 * it is positive the funnel fades in, and once it has run out the funnel fades out and recycles
 * itself. Initialise has to make the funnel transparent again before a pooled object is reused.
 */
#include "weapons/wind/tornado.h"

#include "city/building_block.h"
#include "input/input_process.h"
#include "platform/input.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/time.h"
#include "pool/gfx_effect.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"

namespace rubble {

namespace {
constexpr float kBaseHeight = 13;
}

Tornado::Tornado() : _colliders(kMaxColliders) {}

void Tornado::Awake() {
  std::vector<ParticleSystem*> systems;
  sceneObject()->GetComponentsInChildren(systems);
  _particleSystems.assign(systems.begin(), systems.end());
  if (Renderer* r = _rend.Get()) _mat = r->material();
}

void Tornado::Initialise() {
  _currentCount = 0;
  _ending = false;
  if (_mat) _mat->SetFloat("_Opacity", 0);
  PlayParticles();
}

float Tornado::Opacity() const {
  return _mat ? _mat->GetFloat("_Opacity") : 0;
}

void Tornado::PlayParticles() {
  for (auto& ref : _particleSystems)
    if (ParticleSystem* ps = ref.Get()) {
      ps->Clear(false);
      ps->SetTime(0);
      ps->Play(false);
    }
}

void Tornado::StopPlayingParticles() {
  for (auto& ref : _particleSystems)
    if (ParticleSystem* ps = ref.Get()) ps->Stop(false);
}

void Tornado::PlaySound() {
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_sound);
}

void Tornado::_FireWeapon2D(InputProcess* inputProcess) {
  if (rubble::Camera* cam = inputProcess ? inputProcess->Camera() : nullptr)
    SetTornadoPosition(cam->ScreenToWorldPoint(Vector3(Input::mousePosition())));
  PlaySound();
  _currentLength = _length;
}

void Tornado::SetTornadoPosition(const Vector3& newPos) {
  _setPos = {newPos.x, kBaseHeight, 0};
  transform()->SetPosition(_setPos);
  // Runs from the base up, so each joint copies an x already corrected in this pass and the whole
  // column lines up at once. Heights and depths stay as they are, and a joint above a missing one
  // keeps its place.
  for (size_t i = 0; i < _joints.size(); ++i) {
    Transform* joint = _joints[i].Get();
    if (!joint) continue;
    if (i == 0) {
      joint->SetPosition(_setPos);
    } else if (Transform* below = _joints[i - 1].Get()) {
      Vector3 p = joint->position();
      joint->SetPosition({below->position().x, p.y, p.z});
    }
  }
}

void Tornado::_FireWeapon3D(InputProcess* inputProcess) {
  RaycastHit hit;
  if (inputProcess && inputProcess->Raycast3D(hit)) {
    // The joints ride along with the base; only those left astray by an
    // earlier funnel glide back into line.
    _setPos = {hit.point.x, kBaseHeight, 0};
    transform()->SetPosition(_setPos);
  }
  PlaySound();
  _currentLength = _length;
}

void Tornado::Update() {
  const float dt = Time::deltaTime();
  if (_currentLength > 0) _currentLength -= dt;
  MoveAround();
  FadeInOut();
  _currentCount += dt;
  // The count restarts from zero and drops any excess, so a frame makes at most one grab. With
  // frames of 0.03 s the fourth reaches 0.12 and grabs, and the spare 0.02 is lost.
  if (_currentCount >= _countToApplyForce) {
    FindBlocks();
    _currentCount = 0;
  }
}

void Tornado::MoveAround() {
  const float dt = Time::deltaTime();
  for (size_t i = 0; i < _joints.size(); ++i) {
    Transform* joint = _joints[i].Get();
    if (!joint) continue;
    Vector3 p = joint->position();
    if (i == 0) {
      // At a dt of 0.02 the base covers 1% of the remaining distance and each upper joint 4% of
      // its gap to the one below. The clamp keeps a very long frame from overshooting.
      joint->SetPosition(Vector3::Lerp(p, _setPos, Mathf::Clamp01(dt * 0.5f)));
    } else if (Transform* below = _joints[i - 1].Get()) {
      joint->SetPosition({Mathf::Lerp(p.x, below->position().x, Mathf::Clamp01(2 * dt)), p.y, p.z});
    }
  }
  // Moves the target, not the joints, which then glide after it. The limit is tested before the
  // step, so a target at 9.9 can still reach about 12.4; one beyond 10 can then only drift back.
  if (Random::Range(1, 10) == 1) {
    float r = Random::Range(-2.5f, 2.5f);
    if ((r < 0 && _setPos.x > -10) || (r > 0 && _setPos.x < 10)) _setPos.x += r;
  }
}

void Tornado::FadeInOut() {
  if (!_mat) return;
  const float dt = Time::deltaTime();
  float opacity = _mat->GetFloat("_Opacity");
  if (_currentLength > 0) {
    // A full fade-in takes 4 s and a full fade-out 2 s, so a shorter _length starts fading out
    // from a partly faded funnel.
    if (opacity < 1) _mat->SetFloat("_Opacity", opacity + dt * 0.25f);
  } else if (!_ending) {
    // Also a funnel that never faded in (its firing was refused) goes back.
    if (opacity > 0) {
      opacity -= dt * 0.5f;
      _mat->SetFloat("_Opacity", opacity);
    }
    // Tested after the subtraction, so the frame that reaches zero also recycles. Setting _ending
    // keeps later updates from recycling twice.
    if (opacity <= 0) {
      _ending = true;
      StopPlayingParticles();
      Recycle();
    }
  }
}

void Tornado::FindBlocks() {
  // Grabs stop once the time has dropped below zero, and a _length above 11 delays them until 11 s
  // remain. Five joints are required because the indices drawn below assume them.
  if (_currentLength < 0 || _currentLength > 11 || _joints.size() < 5) return;
  Transform* grabAt = _joints[static_cast<size_t>(Random::Range(1, 4))].Get();
  if (!grabAt) return;
  int n = Physics::OverlapSphereNonAlloc(grabAt->position(), _effectRadius, _colliders.data(),
                                         static_cast<int>(_colliders.size()), _effectLayerMask);
  const Vector3 base = transform()->position();
  for (int i = 0; i < n; ++i) {
    Collider* c = _colliders[static_cast<size_t>(i)];
    SceneObject* o = c->sceneObject();
    const float d = Vector3::Distance(base, o->transform()->position());
    if (o->layer() == Layers::Block) {
      BuildingBlock* block = o->GetComponent<BuildingBlock>();
      // The same as d < _force for a positive force: with 10, a block 8 away gives 1.25 and
      // shatters, while one 12 away gives 0.83 and is left alone.
      if (block && _force / d > 1) block->Shatter(Random::Range(0, 3));
    } else if (d <= _destroyDistance) {
      if (GfxEffect* fx = _destroyEffect.Get())
        if (PoolManager* pool = PoolManager::Instance())
          pool->NewObject(fx, o->transform()->position(), Quaternion::Identity());
      o->Destroy();
    } else if (Rigidbody* body = FindBody(c)) {
      // Drawn anew for each body, so things caught in one grab are pulled to different heights.
      Transform* pull = _joints[static_cast<size_t>(Random::Range(1, 5))].Get();
      if (!pull) continue;
      Vector3 target = pull->position() + transform()->up() * 10;
      Vector3 direction = (target - body->position()).Normalized();
      // The direction has length one, so distance does not weaken the pull: with a _force of 10 it
      // lies between 1 and 30, plus up to 50 to either side.
      float s = Random::Range(0.1f, 3.0f);
      float w = Random::Range(-50.0f, 50.0f);
      body->AddForce(direction * _force * s + transform()->right() * w, ForceMode::Acceleration);
    }
  }
}

}  // namespace rubble
