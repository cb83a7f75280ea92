#pragma once
#include <deque>
#include <map>
#include <string>

#include "platform/math.h"
#include "pool/recyclable.h"

namespace rubble {

// Hands out and takes back copies of templates, keyed by the template's
// scene-object name. A queue is filled with a batch of inactive copies
// whenever it is created or found empty; copies are children of the pool
// manager and are never destroyed while the scene runs. The pool folder owns
// the statics `Instance` and `_recycledPool`.
class PoolManager : public Behaviour {
 public:
  int _initialPoolSize = 10;
  static std::map<std::string, std::deque<Ref<Recyclable>>> _recycledPool;

  static PoolManager* Instance() { return _instance.Get(); }

  void Awake() override;

  // A copy of the template `poolObject`, activated, placed and initialised.
  template <class T>
  T* NewObject(T* poolObject, const Vector3& position, const Quaternion& rotation) {
    return dynamic_cast<T*>(NewRecyclable(poolObject, position, rotation));
  }
  // Takes back a handed-out copy.
  template <class T>
  void RecycleObject(T* poolObject) {
    RecycleRecyclable(poolObject);
  }

  // Copies waiting under a name (tests and stats).
  static size_t Waiting(const std::string& name);

 private:
  Recyclable* NewRecyclable(Recyclable* poolObject, const Vector3& position,
                            const Quaternion& rotation);
  void RecycleRecyclable(Recyclable* poolObject);
  std::deque<Ref<Recyclable>>& ShouldPool(Recyclable* poolObject);
  void PoolObjects(Recyclable* poolObject, std::deque<Ref<Recyclable>>& recycledList);

  static Ref<PoolManager> _instance;
};

}  // namespace rubble
