/*
 * Keeps one queue of inactive copies per object name. A hand-out takes the copy at the front and a
 * return appends at the back, so the copy that has waited longest is used next. Both go through
 * ShouldPool, which creates and refills queues. With a pool size of 10, the first hand-out leaves
 * 9 waiting; the eleventh, with none returned, adds 10 more.
 */
#include "pool/pool_manager.h"

#include "platform/log.h"
#include "platform/physics.h"

namespace rubble {

std::map<std::string, std::deque<Ref<Recyclable>>> PoolManager::_recycledPool;
Ref<PoolManager> PoolManager::_instance;
// Queues of an earlier scene hold copies that are gone.
static const bool kPoolReset =
    Statics::Register(StaticLifetime::Scene, [] { PoolManager::_recycledPool.clear(); });

void Recyclable::Recycle() {
  if (PoolManager* pool = PoolManager::Instance()) {
    pool->RecycleObject(this);
  } else {
    Log::Once(LogLevel::Error, "no-pool",
              "no pool manager in the scene: a pooled object was switched off instead");
    sceneObject()->SetActive(false);
  }
}

void PoolManager::Awake() {
  _instance = this;
  _recycledPool.clear();  // queues of an earlier scene are dropped
}

// Looks the name up without creating a queue for it.
size_t PoolManager::Waiting(const std::string& name) {
  auto it = _recycledPool.find(name);
  return it == _recycledPool.end() ? 0 : it->second.size();
}

// The result is empty only if the refill added nothing, so callers that take from it must check.
std::deque<Ref<Recyclable>>& PoolManager::ShouldPool(Recyclable* poolObject) {
  const std::string& key = poolObject->sceneObject()->name();
  auto it = _recycledPool.find(key);
  if (it == _recycledPool.end()) {
    it = _recycledPool.emplace(key, std::deque<Ref<Recyclable>>{}).first;
    PoolObjects(poolObject, it->second);
  }
  // Copies destroyed from outside the pool are forgotten, never handed out.
  auto& queue = it->second;
  while (!queue.empty() && !queue.front()) queue.pop_front();
  if (queue.empty()) PoolObjects(poolObject, queue);
  return queue;
}

void PoolManager::PoolObjects(Recyclable* poolObject, std::deque<Ref<Recyclable>>& recycledList) {
  SceneObject* original = poolObject->sceneObject();
  for (int i = 0; i < _initialPoolSize; ++i) {
    SceneObject* copy = Instantiate(original, nullptr);
    if (!copy) return;
    copy->transform()->SetParent(transform(), true);
    // The name is the queue's key: a copy must carry the template's name to return to the same
    // queue.
    copy->SetName(original->name());
    copy->SetActive(false);
    recycledList.push_back(copy->GetComponent<Recyclable>());
  }
}

Recyclable* PoolManager::NewRecyclable(Recyclable* poolObject, const Vector3& position,
                                       const Quaternion& rotation) {
  if (!poolObject) return nullptr;
  auto& queue = ShouldPool(poolObject);
  if (queue.empty()) return nullptr;  // _initialPoolSize below 1
  Recyclable* r = queue.front().Get();
  queue.pop_front();
  r->sceneObject()->SetActive(true);
  r->transform()->SetPositionAndRotation(position, rotation);
  // Initialise runs last, so it finds the object already active and placed.
  r->Initialise();
  return r;
}

void PoolManager::RecycleRecyclable(Recyclable* poolObject) {
  if (!poolObject) return;
  auto& queue = ShouldPool(poolObject);
  std::vector<Rigidbody*> bodies;
  poolObject->sceneObject()->GetComponentsInChildren(bodies);
  // Bodies in the whole hierarchy are stopped, so the next use does not inherit motion from this
  // one.
  for (Rigidbody* rb : bodies) {
    rb->SetVelocity(Vector3::Zero());
    rb->SetAngularVelocity(Vector3::Zero());
  }
  poolObject->sceneObject()->SetActive(false);
  queue.push_back(poolObject);
}

}  // namespace rubble
