/*
 * Works in three passes: a parallel one tests renderers with readable bounds, a serial one samples
 * trails and tests the rest, and a last one runs the callbacks. _outcome carries each renderer's
 * state from the first pass to the second, and _changed carries the list to the third, so every
 * renderer has been tested before a behaviour hears of a change.
 */
#include "platform/render/visibility_system.h"

#include "platform/application/worker_pool.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace rubble {

void VisibilitySystem::EndFrame() {
  Update();
}

// Bit i of the mask stands for camera i: seen by cameras 0 and 2 gives 5. Returns true only when
// visibility flipped, not when just the set of cameras changed.
bool VisibilitySystem::Test(Renderer* r, const Bounds& b) const {
  const auto& cameras = Camera::All();
  int layer = r->sceneObject()->layer();
  uint32_t mask = 0;
  for (size_t i = 0; i < _frustums.size(); ++i)
    if (cameras[i]->cullingMask.Contains(layer) && _frustums[i].Intersects(b)) mask |= 1u << i;
  r->_cameraMask = mask;
  bool visible = mask != 0;
  if (visible == r->_visible) return false;
  r->_visible = visible;
  return true;
}

void VisibilitySystem::Update() {
  const auto& cameras = Camera::All();
  _frustums.clear();
  // The camera mask has 32 bits, so cameras past the first 32 are not tested.
  for (size_t i = 0; i < cameras.size() && i < 32; ++i)
    _frustums.push_back(Frustum::FromMatrix(cameras[i]->viewProjectionMatrix()));

  const double now = Time::time();
  const auto& all = Renderer::All();
  _outcome.assign(all.size(), 2);
  WorkerPool::Shared().ParallelFor(all.size(), 256, [&](size_t begin, size_t end) {
    Bounds b;
    for (size_t i = begin; i < end; ++i) {
      Renderer* r = all[i];
      // Trails wait for the serial pass because Sample must move their points before their bounds
      // are taken.
      if (r->kind() != RendererKind::Trail && r->BoundsAsIs(b)) _outcome[i] = Test(r, b);
    }
  });
  _changed.clear();
  for (size_t i = 0; i < all.size(); ++i) {
    Renderer* r = all[i];
    if (_outcome[i] == 2) {
      if (r->kind() == RendererKind::Trail) static_cast<TrailRenderer*>(r)->Sample(now);
      _outcome[i] = Test(r, r->bounds());
    }
    if (_outcome[i] == 1) _changed.push_back(r);
  }

  // Callbacks run after the walk: they may enable, disable or add renderers.
  for (Renderer* r : _changed) {
    SceneObject* o = r->sceneObject();
    bool visible = r->_visible;
    const auto& components = o->components();
    // The size is read again on each step, as a callback may change the component list.
    for (size_t i = 0; i < components.size(); ++i) {
      auto* b = ComponentCast<Behaviour>(components[i].get());
      if (!b || !b->IsActiveAndEnabled()) continue;
      if (visible)
        b->OnBecameVisible();
      else
        b->OnBecameInvisible();
    }
  }
}

}  // namespace rubble
