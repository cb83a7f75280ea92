#pragma once
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/scene/ref.h"

namespace rubble {

// Draws the mesh of the MeshFilter on its object with its material.
// Renderers sharing one mesh and one material are drawn together in one
// instanced draw.
class MeshRenderer final : public Renderer {
 public:
  // Kept from one call to the next until the transform moves or the mesh changes.
  Bounds bounds() const override;
  bool BoundsAsIs(Bounds& out) const override;
  RendererKind kind() const override { return RendererKind::Mesh; }
  // The filter on the same object (looked up once, then remembered).
  MeshFilter* filter() const;
  const Mesh* mesh() const;

 private:
  mutable Ref<MeshFilter> _filter;
  struct BoundsCache {
    const Mesh* mesh = nullptr;
    Bounds meshBounds;
    uint32_t transformChanges = 0;
    Bounds world;
  };
  mutable BoundsCache _cache;
  const Bounds& WorldBounds(const Mesh& m, const Transform& t) const;
};

}  // namespace rubble
