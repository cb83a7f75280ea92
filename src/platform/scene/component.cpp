/*
 * Derives a component's awake and live state from its flags and its owner, and fires a hook only
 * when that state changes.
 */
#include "platform/scene/component.h"

#include "platform/scene/scene_graph.h"
#include "platform/scene/scene_object.h"

namespace rubble {

Component::~Component() = default;

Transform* Component::transform() const {
  return _owner ? _owner->transform() : nullptr;
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (_owner && _owner->activeInHierarchy()) {
    if (SceneGraph::Current().InCreation()) {
      // While a hierarchy is being built the hooks must wait, so the owner joins the batch handled
      // when the outermost scope closes.
      SceneGraph::Current().QueueAwake(_owner);
    } else {
      EnsureAwake();
      RefreshLive();
    }
  }
}

void Component::EnsureAwake() {
  if (_awoken || _destroying || !_owner || !_owner->activeInHierarchy()) return;
  _awoken = true;
  OnComponentAwake();
}

void Component::RefreshLive() {
  bool live = _awoken && !_destroying && _enabled && _owner && _owner->activeInHierarchy();
  if (live == _live) return;
  // Stored before the hook runs, so a SetEnabled call made inside the hook compares against the
  // new state.
  _live = live;
  if (live)
    OnComponentEnable();
  else
    OnComponentDisable();
}

}  // namespace rubble
