/*
 * Owns the scene's objects and drives their life from creation to release. New objects wait in a
 * batch until the outermost CreationScope closes, then awake and go live, which puts their
 * behaviours in the phase lists and the Start queue. RunStarts and the phase runs work through
 * those lists. Destroy requests only mark and queue; FlushDestroyed later runs the last hooks and
 * frees the memory. Callbacks may change the lists while they are being walked, so entries are set
 * to null and closed up afterwards.
 */
#include "platform/scene/scene_graph.h"

#include <algorithm>
#include <cassert>

#include "platform/random/random.h"
#include "platform/scene/template.h"

namespace rubble {
namespace {
SceneGraph* gCurrent = nullptr;
}

// Graphs nest: a new one becomes current and puts the previous one back when it goes, so they must
// be destroyed in reverse order of creation.
SceneGraph::SceneGraph() : _previous(gCurrent) {
  gCurrent = this;
}

SceneGraph::~SceneGraph() {
  // Has to run while this graph is still current, because the disable and destroy hooks reach it
  // through Current().
  DestroyEverything();
  gCurrent = _previous;
}

void SceneGraph::DestroyEverything() {
  // Every object goes, prototypes included, with the usual callbacks.
  for (auto& [t, proto] : _prototypes) proto->_prototype = false;
  _prototypes.clear();
  // Prototype roots join the ordinary roots so that the one loop below destroys both.
  for (SceneObject* p : _prototypeRoots) _roots.push_back(p);
  _prototypeRoots.clear();
  for (SceneObject* r : std::vector<SceneObject*>(_roots)) {
    r->_persistent = false;
    r->Destroy();
  }
  FlushDestroyed();
  // Comes after the flush, whose destroy hooks still use the scheduler.
  _scheduler.Clear();
}

SceneGraph& SceneGraph::Current() {
  assert(gCurrent && "no engine is running");
  return *gCurrent;
}

bool SceneGraph::HasCurrent() {
  return gCurrent != nullptr;
}

SceneGraph::CreationScope::CreationScope() {
  ++Current()._creationDepth;
}

SceneGraph::CreationScope::~CreationScope() {
  auto& g = Current();
  // The depth is already 0 when the batch runs, so a scope opened inside an Awake goes from 0 to 1
  // and back and handles its own batch before that Awake continues.
  if (--g._creationDepth == 0) g.ProcessPendingAwake();
}

void SceneGraph::Register(std::unique_ptr<SceneObject> o) {
  o->_graphSlot = _objects.size();
  _objects.push_back(std::move(o));
}

void SceneGraph::AddRoot(SceneObject* o) {
  if (std::find(_roots.begin(), _roots.end(), o) == _roots.end()) _roots.push_back(o);
}

void SceneGraph::RemoveRoot(SceneObject* o) {
  auto it = std::find(_roots.begin(), _roots.end(), o);
  if (it != _roots.end()) _roots.erase(it);
}

void SceneGraph::QueueAwake(SceneObject* o) {
  if (o->_queuedAwake) return;
  o->_queuedAwake = true;
  _pendingAwake.push_back(o);
}

void SceneGraph::ProcessPendingAwake() {
  // Awake may create more objects; those are handled in their own batch.
  std::vector<SceneObject*> batch;
  batch.swap(_pendingAwake);
  // Cleared before any hook runs, so an object can be queued again from inside an Awake.
  for (SceneObject* o : batch) o->_queuedAwake = false;
  for (SceneObject* o : batch) {
    if (!o->_activeInHierarchy || o->_destroying) continue;
    // Indexed, with the size read again each round, so the loop holds if a hook adds a component
    // to this object.
    for (size_t i = 0; i < o->_components.size(); ++i) {
      Component* c = o->_components[i].get();
      c->EnsureAwake();
      c->RefreshLive();
    }
  }
}

void SceneGraph::ForEachObject(const std::function<void(SceneObject*)>& fn,
                               bool includePrototypes) const {
  std::function<void(SceneObject*)> visit = [&](SceneObject* o) {
    fn(o);
    for (Transform* c : o->transform()->children()) visit(c->sceneObject());
  };
  for (SceneObject* r : _roots) visit(r);
  if (includePrototypes)
    for (SceneObject* r : _prototypeRoots) visit(r);
}

SceneObject* SceneGraph::Find(const std::string& name) const {
  SceneObject* found = nullptr;
  ForEachObject([&](SceneObject* o) {
    // The walk does not stop at a match; the test on found keeps the first one in hierarchy order,
    // parents before children.
    if (!found && o->activeInHierarchy() && o->name() == name) found = o;
  });
  return found;
}

SceneObject* SceneGraph::PrototypeOf(const Template& t) {
  for (auto& [tpl, proto] : _prototypes)
    if (tpl == &t) return proto;
  SceneObject* root;
  {
    // A prototype is built once, whenever something first asks for it; its
    // draws must not shift the scene's random sequence, or the same seed
    // would build another city the second time a scene loads.
    const Random::State random = Random::Save();
    CreationScope scope;
    root = t.Build();
    Random::Restore(random);
    // Marked before the batch closes, so nothing in it ever wakes.
    std::function<void(SceneObject*)> mark = [&](SceneObject* o) {
      o->_prototype = true;
      // ProcessPendingAwake skips objects that are not active in the hierarchy, so the prototype
      // stays asleep even if an enclosing scope closes much later.
      o->_activeInHierarchy = false;
      for (Transform* c : o->transform()->children()) mark(c->sceneObject());
    };
    mark(root);
    // Out of the ordinary roots, the prototype is not met by Find, the type searches or a scene
    // change.
    RemoveRoot(root);
    _prototypeRoots.push_back(root);
  }
  _prototypes.emplace_back(&t, root);
  return root;
}

void SceneGraph::QueueDestroy(SceneObject* o) {
  std::function<void(SceneObject*)> mark = [&](SceneObject* x) {
    x->_destroying = true;
    for (Transform* c : x->transform()->children()) mark(c->sceneObject());
  };
  mark(o);
  // Only the top object is queued, since FreeSubtree gathers its children itself.
  _destroyObjects.push_back(o);
}

void SceneGraph::QueueDestroy(Component* c) {
  if (c->_destroying) return;
  c->_destroying = true;
  _destroyComponents.push_back(c);
}

void SceneGraph::FreeSubtree(SceneObject* o) {
  // Disable everything first, then tell every awoken component it goes.
  std::vector<SceneObject*> order;
  std::function<void(SceneObject*)> collect = [&](SceneObject* x) {
    order.push_back(x);
    for (Transform* c : x->transform()->children()) collect(c->sceneObject());
  };
  collect(o);
  for (SceneObject* x : order)
    for (auto& c : x->_components) {
      // QueueDestroy marked only the objects. With this flag set, RefreshLive works out "not live"
      // and fires the disable hook if the component was live.
      c->_destroying = true;
      c->RefreshLive();
    }
  for (SceneObject* x : order)
    for (auto& c : x->_components)
      if (c->_awoken) c->OnComponentDestroy();
  if (o->transform()->parent())
    o->transform()->DetachFromParent();
  else
    RemoveRoot(o);
  // Children before parents, so no object outlives its parent.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    SceneObject* x = *it;
    size_t slot = x->_graphSlot;
    // Removes in constant time by swapping with the last entry: with 5 objects and slot 1 to free,
    // the object from slot 4 moves to 1 and its stored slot is updated. The order of _objects
    // therefore means nothing.
    std::swap(_objects[slot], _objects.back());
    _objects[slot]->_graphSlot = slot;
    _objects.pop_back();  // frees x
  }
}

void SceneGraph::FlushDestroyed() {
  // Hooks run here may queue further destroys, so it repeats until both queues are empty. Each
  // queue is swapped out first, so those additions do not disturb the walk.
  while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(_destroyComponents);
    for (auto& ref : comps) {
      Component* c = ref.Get();
      if (!c) continue;
      SceneObject* owner = c->_owner;
      if (owner->_destroying) continue;  // goes with its object
      c->RefreshLive();
      if (c->_awoken) c->OnComponentDestroy();
      auto& behaviours = owner->_behaviours;
      auto b = std::find(behaviours.begin(), behaviours.end(), ComponentCast<Behaviour>(c));
      // This entry goes first, because erasing from _components below frees the component.
      if (b != behaviours.end()) behaviours.erase(b);
      auto& list = owner->_components;
      auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
    std::vector<Ref<SceneObject>> objs;
    objs.swap(_destroyObjects);
    // A child queued on its own may already have gone with its parent: the Ref says.
    for (auto& ref : objs)
      if (SceneObject* o = ref.Get()) FreeSubtree(o);
  }
}

void SceneGraph::DestroyAllButPersistent() {
  // Only the root's flag is tested, so a persistent root keeps its whole subtree.
  for (SceneObject* r : std::vector<SceneObject*>(_roots))
    if (!r->_persistent) r->Destroy();
  FlushDestroyed();
}

void SceneGraph::Listen(Behaviour* b) {
  for (int p = 0; p < 3; ++p) {
    // The flags start out false, so a new behaviour joins all three lists; RunPhase finds out
    // which callbacks it lacks.
    bool wants = p == kUpdate  ? !b->_noUpdate
                 : p == kFixed ? !b->_noFixedUpdate
                               : !b->_noLateUpdate;
    if (wants && b->_listSlot[p] < 0) {
      b->_listSlot[p] = static_cast<int32_t>(_lists[p].size());
      _lists[p].push_back(b);
    }
  }
  if (!b->_started && b->_startSlot < 0) {
    b->_startSlot = static_cast<int32_t>(_startQueue.size());
    _startQueue.push_back(b);
  }
}

void SceneGraph::Unlisten(Behaviour* b) {
  for (int p = 0; p < 3; ++p) {
    if (b->_listSlot[p] >= 0) {
      // Set to null rather than erased, because RunPhase may be walking this list and the other
      // behaviours' stored slots must stay right until Compact.
      _lists[p][static_cast<size_t>(b->_listSlot[p])] = nullptr;
      b->_listSlot[p] = -1;
      _dirtyList[p] = true;
    }
  }
  if (b->_startSlot >= 0) {
    _startQueue[static_cast<size_t>(b->_startSlot)] = nullptr;
    b->_startSlot = -1;
  }
}

void SceneGraph::RunStarts() {
  // Start may enable more behaviours; they join the queue and start here too.
  for (size_t i = 0; i < _startQueue.size(); ++i) {
    Behaviour* b = _startQueue[i];
    if (!b) continue;
    _startQueue[i] = nullptr;
    b->_startSlot = -1;
    if (b->_started || !b->IsActiveAndEnabled()) continue;
    // Set before Start runs, so a behaviour that switches itself off and on inside Start is not
    // queued a second time.
    b->_started = true;
    b->Start();
  }
  _startQueue.clear();
}

void SceneGraph::RunPhase(Phase p) {
  auto& list = _lists[p];
  for (size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    // Behaviours join the lists on enable, possibly before their Start; skipping them here keeps
    // Start ahead of the first update.
    if (!b || !b->_started) continue;
    // The base class callback sets this flag, so an override that calls the base version is
    // dropped from the list too. The slot is compared again below because the callback may have
    // disabled the behaviour and cleared it already.
    bool* declined = p == kUpdate  ? &b->_noUpdate
                     : p == kFixed ? &b->_noFixedUpdate
                                   : &b->_noLateUpdate;
    if (p == kUpdate)
      b->Update();
    else if (p == kFixed)
      b->FixedUpdate();
    else
      b->LateUpdate();
    // A behaviour that did not define the callback leaves the list for good.
    if (*declined && list[i] == b) {
      list[i] = nullptr;
      b->_listSlot[p] = -1;
      _dirtyList[p] = true;
    }
  }
  Compact(p);
}

void SceneGraph::Compact(Phase p) {
  if (!_dirtyList[p]) return;
  auto& list = _lists[p];
  // Closes the gaps and keeps the order: A, null, B, null, C becomes A, B, C, with B's slot going
  // from 2 to 1 and C's from 4 to 2.
  size_t w = 0;
  for (size_t r = 0; r < list.size(); ++r) {
    if (!list[r]) continue;
    list[w] = list[r];
    list[w]->_listSlot[p] = static_cast<int32_t>(w);
    ++w;
  }
  list.resize(w);
  _dirtyList[p] = false;
}

void SceneGraph::RunFixedUpdate() {
  RunPhase(kFixed);
}
void SceneGraph::RunUpdate() {
  RunPhase(kUpdate);
}
void SceneGraph::RunLateUpdate() {
  RunPhase(kLate);
}

}  // namespace rubble
