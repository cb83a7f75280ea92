/*
 * Reaches the mesh through the MeshFilter on the same object, remembering the filter and the last
 * world box. bounds() may look the filter up again, while BoundsAsIs uses only what is already
 * remembered; both end in WorldBounds.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/scene/scene_object.h"

namespace rubble {

MeshFilter* MeshRenderer::filter() const {
  MeshFilter* f = _filter.Get();
  if (!f || f->IsDestroying()) {
    f = sceneObject() ? sceneObject()->GetComponent<MeshFilter>() : nullptr;
    _filter = f;
  }
  return f;
}

const Mesh* MeshRenderer::mesh() const {
  MeshFilter* f = filter();
  return f ? f->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  const Mesh* m = mesh();
  const Transform* t = transform();
  if (!t) return {};
  if (!m) {
    Bounds b;
    b.center = t->position();
    return b;
  }
  return WorldBounds(*m, *t);
}

const Bounds& MeshRenderer::WorldBounds(const Mesh& m, const Transform& t) const {
  const Bounds& local = m.bounds();
  BoundsCache& c = _cache;
  // The local box is compared by value because a mesh edited in place keeps its address.
  if (c.mesh != &m || c.transformChanges != t.changeCount() ||
      c.meshBounds.center != local.center || c.meshBounds.extents != local.extents) {
    c.world = local.Transformed(t.localToWorldMatrix());
    c.mesh = &m;
    c.meshBounds = local;
    c.transformChanges = t.changeCount();
  }
  return c.world;
}

bool MeshRenderer::BoundsAsIs(Bounds& out) const {
  const MeshFilter* f = _filter.Get();
  const Transform* t = transform();
  // A filter without a mesh also answers false, leaving bounds() to give a box at the transform's
  // position.
  if (!f || f->IsDestroying() || !f->sharedMesh || !t || !t->IsCurrent()) return false;
  out = WorldBounds(*f->sharedMesh, *t);
  return true;
}

}  // namespace rubble
