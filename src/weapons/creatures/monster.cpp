/*
 * Drives a walking creature by its distance to _target. FixedUpdate moves it and, within half a
 * unit of the target, lights the glow and runs the beam; farther off, the glow fades. Animation
 * clips call back by registered name to switch the beam, to shake at each step and to move _target
 * to the exit, which starts the walk again. Past the exit line the creature is recycled.
 */
#include "weapons/creatures/monster.h"

#include "city/building_block.h"
#include "input/input_process.h"
#include "platform/animation.h"
#include "platform/input.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"
#include "pool/gfx_effect.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"
#include "presentation/shake_manager.h"
#include "weapons/creatures/creature_ground.h"

namespace rubble {
namespace {
constexpr float kEntryX = 31;       // just off the right of the side view
constexpr float kStreetZ = 6.2f;    // the street behind the front row
constexpr float kExitX = -39;       // walks out to here
// Lies short of kExitX on purpose: the last two units are covered ever more slowly, so the exit
// itself is never quite reached. At -38 the target is still 1 unit away, too far for the firing
// branch to start again on the way out.
constexpr float kGoneX = -38;       // and is gone once past this
constexpr float kMaxEmission = 4;
constexpr float kBeamRadius = 0.5f;
constexpr float kBeamLength = 100;
constexpr float kFlashInterval = 0.25f;
constexpr float kStepShake = 0.35f;
constexpr float kBeamShake = 0.18f;
const char* const kEmission = "_EmissionAmount";
}  // namespace

void Monster::RegisterMethods() {
  // Keeps repeated calls from registering the same names again.
  static bool done = false;
  if (done) return;
  done = true;
  MethodRegistry::Register<Monster>("BeamState", &Monster::BeamState);
  MethodRegistry::Register<Monster>("ContinueWalking", &Monster::ContinueWalking);
  MethodRegistry::Register<Monster>("WalkShake", &Monster::WalkShake);
}

void Monster::Awake() {
  _skyColour = Color(2, 1, 0, 1);  // an over-bright orange
}

void Monster::Initialise() {
  // The template gives each copy one skin that all of its parts share: the
  // body's material is this copy's own, and one amount lights every part.
  if (SceneObject* body = _monsterMesh.Get())
    if (auto* r = body->GetComponent<MeshRenderer>()) _mat = r->sharedMaterial;
  _animator = sceneObject()->GetComponent<Animator>();
  _playSound = false;
  _delay = 0;
}

void Monster::_FireWeapon2D(InputProcess* inputProcess) {
  Camera* cam = inputProcess ? inputProcess->Camera() : nullptr;
  if (!cam) return;
  const float g = CreatureGroundHeight();
  _target = {cam->ScreenToWorldPoint(Vector3(Input::mousePosition())).x, g, kStreetZ};
  transform()->SetPositionAndRotation({kEntryX, g, kStreetZ}, Quaternion::Euler(0, -90, 0));
}

// The 3D city: it comes in from beyond the east edge along the tapped
// street and stops at the tapped point; a tap on the sky sends nothing.
void Monster::_FireWeapon3D(InputProcess* inputProcess) {
  RaycastHit hit;
  if (!inputProcess || !inputProcess->Raycast3D(hit)) {
    Recycle();
    return;
  }
  const float g = CreatureGroundHeight();
  // Target and entry share height and depth, so the walk runs along x alone.
  _target = {hit.point.x, g, hit.point.z};
  transform()->SetPositionAndRotation({_entryX3D, g, hit.point.z}, Quaternion::Euler(0, -90, 0));
}

void Monster::FixedUpdate() {
  const float t = Time::deltaTime();
  Vector3 p = transform()->position();
  // Steady pace until 2 units from the target, then each step closes a fraction t of what is left.
  // For a target at x = 10 it walks at 3.3 units a second down to 12, then takes about 1.4 s to
  // come within 0.5.
  if (p.x > _target.x + 2)
    p.x -= kWalkSpeed * t;
  else
    p = Vector3::Lerp(p, _target, Mathf::Clamp01(t));
  transform()->SetPosition(p);

  Material* mat = _mat.get();
  // The easing only approaches the target, so arrival is a distance and not an exact match.
  if (Vector3::Distance(p, _target) < 0.5f) {
    // The glow gains 1 per second up to 4, so a dark skin needs four seconds for full brightness.
    if (mat)
      mat->SetFloat(kEmission, Mathf::Clamp(mat->GetFloat(kEmission) + t, 0.0f, kMaxEmission));
    if (Animator* a = _animator.Get()) a->SetBool("FireBeam", true);
    FireBeam();
    // This branch runs at every step while it stands here; the flag limits the sounds to once per
    // outing, until Initialise clears it.
    if (!_playSound) {
      if (AudioController* audio = AudioController::Controller.Get()) {
        audio->PlaySound(_roar);
        audio->PlaySound(_fire);
      }
      _playSound = true;
    }
  } else if (mat) {
    mat->SetFloat(kEmission, Mathf::Lerp(mat->GetFloat(kEmission), 0, t));
  }

  if (p.x < kGoneX) Recycle();
}

void Monster::BeamState() {
  // A toggle, so the clip has to call this in pairs: once to start the beam and once to stop it.
  _beamFiring = !_beamFiring;
  if (ParticleSystem* beam = _beam.Get()) {
    if (_beamFiring)
      beam->Play();
    else
      beam->Stop();
  }
  if (LineRenderer* core = _beamCore.Get()) core->SetEnabled(_beamFiring);
  DrawCore(0);  // grows to what it meets at the next step
}

void Monster::ContinueWalking() {
  Vector3 p = transform()->position();
  // Moving the target is enough to set it walking: FixedUpdate finds the distance above 0.5 and
  // goes back to its walking branch.
  _target = {kExitX, p.y, p.z};
  if (Animator* a = _animator.Get()) a->SetBool("FireBeam", false);
}

void Monster::WalkShake(int footIndex) {
  ShakeManager::_shakeIntensity += kStepShake;
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_footstep);
  // An index without a dust entry still shakes and thuds; it only raises no dust.
  if (footIndex >= 0 && footIndex < static_cast<int>(_footDust.size()))
    if (ParticleSystem* dust = _footDust[static_cast<size_t>(footIndex)].Get()) dust->Play();
}

void Monster::FireBeam() {
  if (!_beamFiring) return;
  // Starts at 0 after Initialise, so the first firing step flashes and shakes at once, then about
  // four times a second.
  _delay -= Time::deltaTime();
  if (_delay <= 0) {
    SetSkyColour();
    _delay = kFlashInterval;
    ShakeManager::_shakeIntensity += kBeamShake;
  }
  ParticleSystem* beam = _beam.Get();
  if (!beam) return;
  const Vector3 origin = beam->transform()->position();
  const Vector3 forward = beam->transform()->forward();
  // Takes in at most as many hits as _hits has room for, 50 by default.
  int n = Physics::SphereCastNonAlloc(origin, kBeamRadius, forward, _hits.data(),
                                      static_cast<int>(_hits.size()), kBeamLength);
  float reach = kBeamLength;
  GfxEffect* debris = _debrisPsPrefab.Get();
  PoolManager* pool = PoolManager::Instance();
  for (int i = 0; i < n; ++i) {
    const RaycastHit& hit = _hits[static_cast<size_t>(i)];
    SceneObject* o = hit.collider ? hit.collider->sceneObject() : nullptr;
    if (!o) continue;
    int layer = o->layer();
    if (layer == Layers::Block) {
      if (BuildingBlock* block = o->GetComponent<BuildingBlock>()) block->Shatter(0);
    } else if (layer == Layers::Piece) {
      // A piece already being destroyed is passed over, so it gives off debris only once. Without
      // a debris effect, pieces are left alone and do not shorten the core.
      if (!debris || o->IsDestroying()) continue;
      if (pool) pool->NewObject(debris, o->transform()->position(), Quaternion::Identity());
      o->Destroy();
    } else if (layer != Layers::Ground) {
      continue;
    }
    // Keeps the nearest hit whatever order they come in: a block at 30 and ground at 45 give 30,
    // and no hit leaves 100. Only the drawn core ends there; blocks farther along are shattered
    // too.
    if (hit.distance < reach) reach = hit.distance;
  }
  DrawCore(reach);
}

void Monster::DrawCore(float length) {
  LineRenderer* core = _beamCore.Get();
  if (!core) return;
  // A core needs _beam set as well, since that transform gives its start and direction.
  Transform* t = _beam->transform();
  core->SetPositionCount(2);
  core->SetPosition(0, t->position());
  core->SetPosition(1, t->position() + t->forward() * length);
}

}  // namespace rubble
