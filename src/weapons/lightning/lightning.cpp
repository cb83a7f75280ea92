/*
 * FireWeapon carries out a strike in one call: it moves the object over the point, does damage,
 * starts sound and effects, and has ShootBeam draw the lines and do damage again. FixedUpdate
 * afterwards only thins the lines. PlayEffects must run before ShootBeam, which moves _origin
 * along the main bolt to start the branches.
 */
#include "weapons/lightning/lightning.h"

#include "city/building_block.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/time.h"
#include "pool/gfx_effect.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"
#include "presentation/flash_limiter.h"
#include "presentation/sky_changer.h"
#include "weapons/lightning/strike_target.h"

namespace rubble {

Ref<Lightning> Lightning::_instance;

void Lightning::Awake() {
  _beamCount = static_cast<int>(_beams.size());
  _hits.resize(1024);
  _instance = this;
}

void Lightning::FireWeapon(float posX, float posZ) {
  transform()->SetPosition({posX, transform()->position().y, posZ});
  _origin = transform()->position();
  _target = {posX, kTargetHeight, posZ};
  _showBeam = kBeamTime;
  // Only the flash depends on this; damage, sound and bolt follow either way.
  if (FlashLimiter::TryFlash()) {
    SkyChanger::_lightningFlash = true;
    SkyChanger::LightUpdate(4, Color::White(), 10);
    SkyChanger::FlashSky();
  }
  DamageObjects();
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_sound);
  if (_thunder) Invoke(&Lightning::PlayThunder, _thunderDelay);
  PlayEffects();
  ShootBeam();
}

void Lightning::PlayEffects() {
  PoolManager* pool = PoolManager::Instance();
  if (!pool) return;
  if (GfxEffect* cloud = _cloudPsPrefab.Get())
    pool->NewObject(cloud, _origin, Quaternion::Identity());
  if (GfxEffect* sparks = _strikePsPrefab.Get()) {
    // On the roof or street the bolt meets first, not inside it.
    Vector3 at = _target;
    RaycastHit hit;
    // The ray stops at the target's height: from 40 down to 14 it is 26 long. With no hit the
    // sparks stay at _target.
    if (Physics::Raycast(_origin, Vector3::Down(), hit, _origin.y - _target.y, LayerMask::All(),
                         QueryTriggerInteraction::Ignore))
      at = hit.point;
    pool->NewObject(sparks, at, Quaternion::Identity());
  }
}

void Lightning::PlayThunder() {
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_thunder);
}

void Lightning::DamageObjects() {
  const Vector3 c = transform()->position() - transform()->up() * 12.5f;
  // The sizes are half extents, so the slab is 1 wide, 60 high and 6 deep. With the object at
  // height 40 it reaches from 57.5 down to -2.5.
  int n =
      Physics::OverlapBoxNonAlloc(c, {0.5f, 30, 3}, _hits.data(), static_cast<int>(_hits.size()));
  for (int i = 0; i < n; ++i) {
    Collider* hit = _hits[static_cast<size_t>(i)];
    SceneObject* o = hit->sceneObject();
    if (BuildingBlock* block = o->GetComponent<BuildingBlock>()) block->Shatter(0);
    Rigidbody* body = hit->attachedRigidbody();
    if (!body) continue;
    if (o->layer() != _ufoLayer) {
      // The direction is normalised, so the impulse is 2 at any distance.
      body->AddForce((o->transform()->position() - c).Normalized() * 2, ForceMode::Impulse);
    } else if (auto* ship = o->GetComponentInParent<StrikeTarget>()) {
      ship->Blasted(o->transform()->position());
    }
  }
}

void Lightning::ShootBeam() {
  for (int i = 0; i < _beamCount; ++i) {
    LineRenderer* beam = _beams[static_cast<size_t>(i)].Get();
    if (!beam) continue;
    _rand = Vector3::Zero();
    int n;
    if (i == 0) {
      float d = Vector3::Distance(_origin, _target);
      beam->startWidth = beam->endWidth = 1;
      // Three points per unit of length: a drop of 26 gives 78 points.
      n = static_cast<int>(3 * d);
    } else {
      LineRenderer* main = _beams[0].Get();
      int from = 15 * i;
      // Branch 2 starts at point 30 of the main bolt. If the bolt has too few points, _origin
      // stays where the previous branch left it.
      if (main && from < main->positionCount()) _origin = main->GetPosition(from);
      float d = Vector3::Distance(_origin, _target);
      float r = Random::Range(1.25f, 2.0f);
      beam->startWidth = beam->endWidth = 0.5f;
      // The inner product is cut to a whole number first: a distance of 15 gives 22, and r of 1.5
      // makes that 33 points.
      n = static_cast<int>(r * static_cast<float>(static_cast<int>(1.5f * d)));
    }
    // Keeps the division by n and the index n - 1 valid for a very short bolt.
    if (n == 0) n = 1;
    beam->SetPositionCount(n);
    const float wander = i == 0 ? 0.1f : 0.5f;
    for (int k = 0; k < n; ++k) {
      float t = Mathf::Clamp01(static_cast<float>(k) / static_cast<float>(n));
      float x = Random::Range(-wander, wander);
      float y = Random::Range(-0.1f, 0.1f);
      float z = Random::Range(-wander, wander);
      // The offsets add up, so each point strays from the last one and the line wanders instead of
      // jittering about a straight path.
      _rand += Vector3(x, y, z);
      Vector3 p = _origin + (_target - _origin) * t;
      beam->SetPosition(k, k > 0 ? p + _rand : p);
    }
    // The walk does not lead back to the line, so the main bolt's end is pinned to the target.
    // Branches end wherever they have strayed.
    if (i == 0) beam->SetPosition(n - 1, _target);
  }
  if (LineRenderer* glow = _glow.Get())
    if (LineRenderer* main = _beamCount > 0 ? _beams[0].Get() : nullptr) {
      // Copied after the main bolt is drawn, so the glow follows the same path.
      glow->SetPositions(main->positions());
      glow->startWidth = glow->endWidth = _glowWidth;
    }
  DamageObjects();
}

void Lightning::FixedUpdate() {
  if (_showBeam <= 0) return;
  _showBeam -= Time::fixedDeltaTime();
  if (_showBeam <= 0) {
    // Without this the last thin width would stay on screen, as later steps return early.
    SetWidths(0, 0, 0);
    return;
  }
  // With 0.2 s left the main bolt is 0.5 wide, branches taper from 0.25 to 0, and a glow of 4 is
  // down to 2.
  float w = _showBeam / kBeamTime;
  SetWidths(w, 0.5f * w, 0);
}

void Lightning::SetWidths(float main, float branchStart, float branchEnd) {
  for (int i = 0; i < _beamCount; ++i)
    if (LineRenderer* beam = _beams[static_cast<size_t>(i)].Get()) {
      beam->startWidth = i == 0 ? main : branchStart;
      beam->endWidth = i == 0 ? main : branchEnd;
    }
  if (LineRenderer* glow = _glow.Get()) glow->startWidth = glow->endWidth = _glowWidth * main;
}

}  // namespace rubble
