/*
 * Breaks a storey block in two stages: Shatter decides whether it breaks, and Break does the swap,
 * at once if ShatterQueue admits the block, otherwise while _waiting is set. _shattered and
 * _waiting together keep a block from breaking twice. The static counts follow a block through
 * Awake, Break and OnDestroy. Break hands the loose pieces to the list in CombineShatterMesh,
 * where they wait to be merged.
 */
#include "city/building_block.h"

#include "city/block_charge.h"
#include "city/car_manager.h"
#include "city/combine_shatter_mesh.h"
#include "city/debris_collisions.h"
#include "city/piece_rigidbody.h"
#include "city/shatter_queue.h"
#include "game/city_controller.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/time.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"

namespace rubble {

int BuildingBlock::_intact = 0;
int BuildingBlock::_broken = 0;
long long BuildingBlock::_piecesReleased = 0;
static const bool kPiecesReset =
    Statics::Register(StaticLifetime::Scene, [] { BuildingBlock::ResetPiecesReleased(); });

void BuildingBlock::Awake() {
  ++_intact;
  if (SceneObject* twin = _shatteredBlock.Get()) {
    std::vector<Rigidbody*> bodies;
    twin->GetComponentsInChildren(bodies);
    _childRigidbodies.assign(bodies.begin(), bodies.end());
  }
}

// Undoes whichever count holds the block now: Awake put it in _intact and Break may have moved it
// to _broken.
void BuildingBlock::OnDestroy() {
  if (_shattered)
    --_broken;
  else
    --_intact;
}

// Zero damage skips the hit points, so one hard impulse breaks a block at full _HP.
void BuildingBlock::OnCollisionEnter(const Collision& collision) {
  if (collision.impulseMagnitude() >= _forceRequiredToShatter && !_shattered) Shatter(0);
}

void BuildingBlock::Shatter(int damage) {
  if (_shattered || _waiting) return;
  // From 100 hit points, a hit of 60 leaves 40 and stops here; a second 60 gives -20 and goes on
  // to the break.
  if (damage > 0) {
    _HP -= damage;
    if (_HP > 0) return;
  }
  SceneObject* twin = _shatteredBlock.Get();
  Recyclable* dust = _damagedPSPrefab.Get();
  if (!twin || !dust) {
    Log::Once(
        LogLevel::Error, "block-config",
        "a storey block without its broken twin or dust effect cannot shatter; it stays standing");
    return;
  }
  if (ShatterQueue::Admit(*this))
    Break();
  else
    _waiting = true;
}

void BuildingBlock::Break() {
  SceneObject* twin = _shatteredBlock.Get();
  Recyclable* dust = _damagedPSPrefab.Get();
  // Tested again because the twin or the dust may have gone while the block waited.
  if (_shattered || !twin || !dust) {
    _waiting = false;
    return;
  }
  // A block that waited may have been knocked loose meanwhile: its pieces
  // carry on as it moved.
  Rigidbody* body = _waiting ? sceneObject()->GetComponent<Rigidbody>() : nullptr;
  if (body && body->velocity().SqrMagnitude() == 0 && body->angularVelocity().SqrMagnitude() == 0)
    body = nullptr;
  _waiting = false;
  twin->SetActive(true);
  twin->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());

  PoolManager* pool = PoolManager::Instance();
  if (pool) pool->NewObject(dust, twin->transform()->position(), Quaternion::Identity());

  std::vector<PieceRigidbody*> pieces;
  twin->GetComponentsInChildren(pieces);
  // Sort gets the number of pieces already waiting, so it must run before this twin's are added.
  DebrisCollisions::Sort(pieces, static_cast<int>(CombineShatterMesh::_pieceRigidbodies.size()));
  for (PieceRigidbody* p : pieces) {
    p->_brokeAt = Time::time();
    CombineShatterMesh::_pieceRigidbodies.push_back(p);
    // Each piece gets the body's velocity at its own position, spin included; VelocityChange
    // applies it whatever the piece's mass.
    if (Rigidbody* rb = body ? p->_rigidbody.Get() : nullptr)
      rb->AddForce(body->GetPointVelocity(p->transform()->position()), ForceMode::VelocityChange);
  }
  _piecesReleased += static_cast<long long>(pieces.size());

  _shattered = true;
  --_intact;
  ++_broken;

  Recyclable* fire = _firePSPrefab.Get();
  // The draw is 0 to 9 and passes from 6 up, so a low block burns four times in ten.
  if (transform()->position().y < 15 && fire && Random::Range(0, 10) >= 6 &&
      !CityController::IsSnowCity(CityController::_currentCity) && pool)
    pool->NewObject(fire, transform()->position(), Quaternion::Identity());

  if (AudioController* audio = AudioController::Controller.Get()) audio->BuildingBreak();

  // Charges stuck to the block go off with it, each detached first.
  std::vector<BlockCharge*> charges;
  sceneObject()->GetComponentsInChildren(charges);
  for (BlockCharge* charge : charges) {
    // BlockCharge is not a Component, so the cast crosses over to reach the transform. A charge
    // left as a child would be switched off with the block below.
    if (auto* c = dynamic_cast<Component*>(charge)) c->transform()->SetParent(nullptr, true);
    charge->Detonate();
  }

  sceneObject()->SetActive(false);
  // The member CarManager hides the class of that name here, hence the qualifier.
  if (rubble::CarManager* street = CarManager.Get()) street->StopSpawn = true;
}

}  // namespace rubble
