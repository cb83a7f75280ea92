/*
 * Builds objects that own their components, and keeps each object's effective active state in step
 * with its ancestors. Create registers the object with the current SceneGraph before any
 * reparenting. Attach and RefreshActiveInHierarchy wake components at once, or leave that to the
 * graph's queue while a creation is open. Destruction is only queued here.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>

#include "platform/scene/behaviour.h"
#include "platform/scene/scene_graph.h"

namespace rubble {

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

// The behaviour list holds raw pointers into the components, so it is emptied first. Popping one
// by one fixes the order, which the vector's own destructor does not promise.
SceneObject::~SceneObject() {
  // Components go in reverse order; the transform (first) goes last.
  _behaviours.clear();
  while (!_components.empty()) _components.pop_back();
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
  auto& graph = SceneGraph::Current();
  std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name)));
  SceneObject* o = owned.get();
  auto t = std::make_unique<Transform>();
  o->_transform = t.get();
  t->_owner = o;
  o->_components.push_back(std::move(t));
  graph.Register(std::move(owned));
  // Made a root even when a parent is given: SetParent below ends in OnParentChanged, which takes
  // it off the root list again.
  graph.AddRoot(o);
  if (parent) o->_transform->SetParent(parent, false);
  if (graph.InCreation()) graph.QueueAwake(o);
  return o;
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->_owner = this;
  _components.push_back(std::move(c));
  if (auto* b = ComponentCast<Behaviour>(raw)) _behaviours.push_back(b);
  // An inactive object's components wake when RefreshActiveInHierarchy turns it on; a prototype's
  // stay asleep.
  if (!_activeInHierarchy || _prototype) return;
  auto& graph = SceneGraph::Current();
  if (graph.InCreation()) {
    graph.QueueAwake(this);
  } else {
    raw->EnsureAwake();
    raw->RefreshLive();
  }
}

void SceneObject::SetLayer(int layer) {
  _layer = std::clamp(layer, 0, 31);
}

void SceneObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (Transform* c : _transform->children()) c->sceneObject()->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
  Transform* p = _transform->parent();
  bool now = _activeSelf && (!p || p->sceneObject()->_activeInHierarchy) && !_prototype;
  // Descendants depend on this object only through this value, so when it is unchanged the whole
  // subtree can be skipped.
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  auto& graph = SceneGraph::Current();
  if (now && graph.InCreation()) {
    graph.QueueAwake(this);
  } else {
    // Components may be added by the callbacks below; index, don't iterate.
    for (size_t i = 0; i < _components.size(); ++i) {
      Component* c = _components[i].get();
      if (now) c->EnsureAwake();
      c->RefreshLive();
    }
  }
  // A child whose own flag is off computes false again and stops there, so switching a parent on
  // leaves it inactive.
  for (size_t i = 0; i < _transform->children().size(); ++i)
    _transform->children()[i]->sceneObject()->RefreshActiveInHierarchy();
}

void SceneObject::OnParentChanged() {
  auto& graph = SceneGraph::Current();
  if (_transform->parent())
    graph.RemoveRoot(this);
  else
    graph.AddRoot(this);
  RefreshActiveInHierarchy();
}

int SceneObject::RootIndex() const {
  auto& roots = SceneGraph::Current().Roots();
  auto it = std::find(roots.begin(), roots.end(), this);
  return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

void SceneObject::MarkPersistent() {
  // Lifted to the top level, keeping its world placement, so that it no longer hangs under a
  // parent a scene load may destroy.
  if (_transform->parent()) _transform->SetParent(nullptr, true);
  _persistent = true;
}

void SceneObject::Destroy() {
  if (_destroying || _prototype) return;
  SceneGraph::Current().QueueDestroy(this);
}

void Destroy(Component* c) {
  if (!c) return;
  // An object cannot lose its transform alone, so destroying the transform destroys the whole
  // object.
  if (auto* t = dynamic_cast<Transform*>(c)) {
    t->sceneObject()->Destroy();
    return;
  }
  SceneGraph::Current().QueueDestroy(c);
}

}  // namespace rubble
