/*
 * Runs an eruption as a state machine stepped by physics time. FireWeapon fixes the number of
 * balls and places the volcano; FixedUpdate then lets CheckState pick the state from the mesh
 * height, the flow timer and the ball count, and runs that state's method. Those methods change
 * the same values, which is what moves the eruption on. Sink ends it by recycling the object, and
 * Initialise resets the values for the next one.
 */
#include "weapons/volcano/volcano.h"

#include "game/game.h"
#include "input/input_process.h"
#include "platform/input.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/time.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"
#include "presentation/shake_manager.h"
#include "weapons/volcano/fireball.h"

namespace rubble {
namespace {
void Play(const std::shared_ptr<const AudioClip>& clip) {
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(clip);
}
}  // namespace

void Volcano::Awake() {
  if (Transform* body = _volcanoMesh.Get()) _rend = body->sceneObject()->GetComponent<Renderer>();
}

void Volcano::Initialise() {
  _ballsFireCurrent = 0;
  if (Transform* body = _volcanoMesh.Get()) {
    // Only the height is flattened, as Rise grows y alone and keeps the width and depth it finds.
    Vector3 s = body->localScale();
    body->SetLocalScale({s.x, 0, s.z});
  }
  // Every eruption flows and waits again, also on a volcano from the pool.
  _state = VolcanoState::Rise;
  _flowTimer = 2;
  _waitToSink = 3;
  _fireBallTimerVar = 0;
  if (Renderer* r = _rend.Get()) r->material()->SetVector("_FlowPos", {0, _flowStart, 0, 0});
}

void Volcano::FireWeapon(InputProcess* inputProcess) {
  Play(_rise);
  const auto& s = Game::WeaponSettings().VolcanoSettings;
  // Set before the first step needs it: a fresh volcano has 0 here, and CheckState would take 0 of
  // 0 balls as finished and sink.
  BallsToFire = s ? s->NumFireBalls : _ballsToFire;
  FireWeaponBase::FireWeapon(inputProcess);
}

void Volcano::_FireWeapon2D(InputProcess* inputProcess) {
  Camera* cam = inputProcess ? inputProcess->Camera() : nullptr;
  if (!cam) return;
  Vector3 p = cam->ScreenToWorldPoint(Vector3(Input::mousePosition()));
  transform()->SetPosition({p.x, 9, 23});  // behind the city line
}

void Volcano::_FireWeapon3D(InputProcess* inputProcess) {
  RaycastHit hit;
  if (inputProcess && inputProcess->Raycast3D(hit)) transform()->SetPosition(hit.point);
}

void Volcano::FixedUpdate() {
  const float t = Time::fixedDeltaTime();
  // The state is worked out anew each step, so a value written to _state elsewhere lasts only
  // until here.
  CheckState();
  switch (_state) {
    case VolcanoState::Rise:
      Rise(t);
      break;
    case VolcanoState::Flow:
      Flow(t);
      break;
    case VolcanoState::Fire:
      Fire(t);
      break;
    case VolcanoState::Sink:
      Sink(t);
      break;
  }
}

void Volcano::CheckState() {
  Transform* body = _volcanoMesh.Get();
  const float h = body ? body->localScale().y : 0;
  // Rise only creeps towards _yScale, so being within 0.1 counts as risen: 1.3 for the default
  // 1.4.
  const bool risen = h >= _yScale - 0.1f;
  // Tested first because the count never drops during an eruption, so once sinking starts it
  // stays.
  if (_ballsFireCurrent >= BallsToFire)
    _state = VolcanoState::Sink;
  else if (!risen)
    _state = VolcanoState::Rise;
  else if (_flowTimer > 0)
    _state = VolcanoState::Flow;
  else
    _state = VolcanoState::Fire;
}

void Volcano::Rise(float t) {
  Transform* body = _volcanoMesh.Get();
  if (!body) return;
  Vector3 s = body->localScale();
  // Closes 1% of the gap per 0.02 s step, so growing from 0 to 1.3 takes a little over five
  // seconds.
  body->SetLocalScale(Vector3::Lerp(s, {s.x, _yScale, s.z}, Mathf::Clamp01(t * 0.5f)));
  // The shake fades as the cone grows: from about 0.28 at the start to 0.02 near full height 1.4.
  ShakeManager::ShakeCamera((_yScale - body->localScale().y) / 5);
}

void Volcano::Flow(float t) {
  if (Renderer* r = _rend.Get()) {
    Material* m = r->material();
    Vector4 flow = m->GetVector("_FlowPos");
    // In two seconds this covers about 87% of the way, so the lava line stops near -13 when
    // heading from 0 to -15.
    flow.y = Mathf::Lerp(flow.y, _flowEnd, Mathf::Clamp01(t));
    m->SetVector("_FlowPos", flow);
  }
  _flowTimer -= t;
}

void Volcano::Fire(float t) {
  // The timer starts at 0 and must be below it, so the first step in this state only counts down
  // and the next one throws.
  if (_fireBallTimerVar < 0) {
    _ballsFireCurrent += 1;
    if (_ballsFireCurrent <= BallsToFire) {
      if (ParticleSystem* crater = _fireballSystem.Get()) crater->Play();
      // The interval shrinks as the count grows, so a volley lasts about _fireBallTimer in all:
      // three balls come 0.17 s apart. BallsToFire is at least 1 here, since the count just passed
      // the check above.
      _fireBallTimerVar = _fireBallTimer / static_cast<float>(BallsToFire);
      // Balls start at height 50 over a random whole x, not at the crater, which only plays its
      // particles.
      if (PoolManager* pool = PoolManager::Instance())
        if (Fireball* ball = _fireBall.Get())
          pool->NewObject(ball, {static_cast<float>(Random::Range(-13, 13)), 50, 0},
                          Quaternion::Identity());
      Play(_fire);
    }
  }
  _fireBallTimerVar -= t;
  ShakeManager::ShakeCamera(0.2f);
}

void Volcano::Sink(float t) {
  if (_waitToSink > 0) {
    _waitToSink -= t;
    return;
  }
  // The whole object goes down one unit a second while the mesh keeps its scale.
  transform()->SetPosition(transform()->position() - Vector3(0, t, 0));
  Renderer* r = _rend.Get();
  // Without a renderer nothing can report visibility, so the volcano is recycled at once.
  if (!r || !r->isVisible()) Recycle();
}

}  // namespace rubble
