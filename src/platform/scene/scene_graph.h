#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"
#include "platform/time/scheduler.h"

namespace rubble {

class Template;

// Owns every scene object of the running engine. It keeps the top-level
// objects in creation order, the kept template instances (prototypes), the
// lists of behaviours that want Update / FixedUpdate / LateUpdate, the queue
// of behaviours waiting for Start, the creation batches that delay Awake until
// a whole hierarchy is built, and the queue of deferred destroys.
class SceneGraph {
 public:
  SceneGraph();
  ~SceneGraph();
  static SceneGraph& Current();
  static bool HasCurrent();

  // Objects made while a scope is open get Awake when the outermost scope closes.
  class CreationScope {
   public:
    CreationScope();
    ~CreationScope();
    CreationScope(const CreationScope&) = delete;
    CreationScope& operator=(const CreationScope&) = delete;
  };
  bool InCreation() const { return _creationDepth > 0; }

  const std::vector<SceneObject*>& Roots() const { return _roots; }
  size_t ObjectCount() const { return _objects.size(); }
  // Visits every object, active or not, in hierarchy order; prototypes optional.
  void ForEachObject(const std::function<void(SceneObject*)>& fn,
                     bool includePrototypes = false) const;

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (SceneObject* r : _roots)
      if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (SceneObject* r : _roots) r->GetComponentsInChildren(out, includeInactive);
    return out;
  }
  SceneObject* Find(const std::string& name) const;  // an active object by name

  // Engine steps, in frame order.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroyed();
  // Destroys every object that is not persistent (nor a prototype) at once.
  void DestroyAllButPersistent();
  // Destroys every object, prototypes and persistent ones included (shutdown).
  void DestroyEverything();

  Scheduler& scheduler() { return _scheduler; }
  SceneObject* PrototypeOf(const Template& t);

 private:
  friend class SceneObject;
  friend class Component;
  friend class Behaviour;
  friend void Destroy(Component*);
  enum Phase { kUpdate, kFixed, kLate };

  void Register(std::unique_ptr<SceneObject> o);
  void AddRoot(SceneObject* o);
  void RemoveRoot(SceneObject* o);
  void QueueAwake(SceneObject* o);
  void ProcessPendingAwake();
  void QueueDestroy(SceneObject* o);
  void QueueDestroy(Component* c);
  void FreeSubtree(SceneObject* o);
  void Listen(Behaviour* b);
  void Unlisten(Behaviour* b);
  void RunPhase(Phase p);
  void Compact(Phase p);

  std::vector<std::unique_ptr<SceneObject>> _objects;
  std::vector<SceneObject*> _roots;
  std::vector<SceneObject*> _prototypeRoots;
  std::vector<std::pair<const Template*, SceneObject*>> _prototypes;
  std::vector<SceneObject*> _pendingAwake;
  std::vector<Ref<SceneObject>> _destroyObjects;
  std::vector<Ref<Component>> _destroyComponents;
  std::vector<Behaviour*> _lists[3];
  bool _dirtyList[3] = {false, false, false};
  std::vector<Behaviour*> _startQueue;
  int _creationDepth = 0;
  Scheduler _scheduler;
  SceneGraph* _previous = nullptr;
};

}  // namespace rubble
