#include "weapons/portals/portal.h"

#include "city/building_block.h"
#include "city/joints_connected.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "presentation/audio_controller.h"

namespace rubble {
namespace {
// How far above a departing body the resting bodies are woken: a building.
constexpr float kWakeColumn = 80;
}  // namespace

void Portal::Awake() {
  if (!_collider) _collider = sceneObject()->GetComponent<Collider>();
  _portalTag = sceneObject()->tag();
}

void Portal::EnablePortal(const Vector3& pos) {
  transform()->SetPosition(pos);
  if (SceneObject* look = _look.Get()) look->SetActive(true);
  if (Collider* c = _collider.Get()) {
    c->SetEnabled(true);
    // Resting bodies (a storey, settled rubble) report no overlap with a
    // volume that opens around them; woken, they pass like the rest.
    Bounds b = c->bounds();
    WakeSleepersIn(b.center, b.extents);
  }
  if (ParticleSystem* ps = _particles.Get()) ps->Play();
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_openSound);
}

bool Portal::Placed() const {
  Collider* c = _collider.Get();
  return c && c->enabled();
}

void Portal::WakeSleepersIn(const Vector3& center, const Vector3& extents) {
  for (Collider* inside : Physics::OverlapBox(center, extents))
    if (Rigidbody* rb = inside->attachedRigidbody(); rb && rb->IsSleeping()) rb->WakeUp();
}

SceneObject* Portal::Traveller(Collider* other) {
  if (!other) return nullptr;
  if (Rigidbody* rb = other->attachedRigidbody()) return rb->sceneObject();
  return other->sceneObject();
}

void Portal::TagShatteredCopy(SceneObject* block, const std::string& tag) {
  BuildingBlock* b = block->GetComponent<BuildingBlock>();
  SceneObject* twin = b ? b->ShatteredBlock() : nullptr;
  if (!twin) return;
  for (Transform* child : twin->transform()->children()) child->sceneObject()->SetTag(tag);
}

void Portal::OnTriggerEnter(Collider* other) {
  Portal* far = _connectedPortal.Get();
  if (!far || !far->Placed()) return;  // the pair is not open yet
  SceneObject* o = Traveller(other);
  if (!o || o->CompareTag(_portalTag)) return;  // just arrived here from the far side
  bool missile = o->CompareTag("Missile");
  auto* rb = o->GetComponent<Rigidbody>();
  if (!missile) {
    if (o->CompareTag("ConnectedJoints")) {
      if (auto* joints = o->GetComponent<JointsConnected>()) joints->ClearConnections();
    } else if (rb) {
      rb->SetDrag(rb->velocity().Magnitude() > 20 ? 0.5f : 0.0f);
    }
  }
  o->SetTag(far->_portalTag);
  Bounds left = other->bounds();
  o->transform()->SetPosition(far->transform()->position());
  // What rested on it, up to the roof of its building, now falls.
  Vector3 column = left.extents + Vector3(0.25f, kWakeColumn / 2, 0.25f);
  WakeSleepersIn(left.center + Vector3(0, kWakeColumn / 2, 0), column);
  if (o->layer() == Layers::Block) TagShatteredCopy(o, far->_portalTag);
  if (ParticleSystem* ps = _blastParticles.Get()) ps->Play();
  if (ParticleSystem* ps = far->_blastParticles.Get()) ps->Play();
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_portalSound);
  if (missile)
    if (auto* trail = o->GetComponentInChildren<TrailRenderer>()) trail->Clear();
}

void Portal::OnTriggerExit(Collider* other) {
  SceneObject* o = Traveller(other);
  if (!o || !o->CompareTag(_portalTag)) return;
  o->SetTag("NoPortal");
  if (o->layer() == Layers::Block) TagShatteredCopy(o, "NoPortal");
}

}  // namespace rubble
