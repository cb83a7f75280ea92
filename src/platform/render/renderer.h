#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace rubble {

enum class RendererKind { Mesh, Line, Trail, Custom };

// Anything drawn in the world. While active and enabled a renderer is in the
// registry the visibility system walks each frame: its world bounds are
// tested against every camera's view, isVisible() says whether any camera
// sees it, and the behaviours on its object get OnBecameVisible /
// OnBecameInvisible when that changes. Renderers other systems draw
// themselves (particles) are RendererKind::Custom.
class Renderer : public Component {
 public:
  // Shared with every renderer that uses the same material.
  std::shared_ptr<Material> sharedMaterial;
  // This renderer's own copy of its material, made on first access (from the
  // shared one, or a "Lit" material when there is none) and kept in
  // sharedMaterial from then on.
  Material* material();
  bool HasOwnMaterial() const { return _instance && sharedMaterial.get() == _instance; }

  bool isVisible() const { return _visible; }
  // World-space box around what is drawn.
  virtual Bounds bounds() const = 0;
  // The same when working it out changes nothing but this renderer's own
  // cache (so the visibility pass may ask on a worker thread); false when
  // only bounds() can tell (the transform or the mesh has to be looked up anew).
  virtual bool BoundsAsIs(Bounds& out) const { return false; }
  virtual RendererKind kind() const = 0;

  // Live renderers, in no particular order (renderer-internal).
  static const std::vector<Renderer*>& All();
  // Bit i: seen by camera i of Camera::All() this frame (renderer-internal).
  uint32_t cameraMask() const { return _cameraMask; }

 protected:
  Renderer() = default;
  void OnComponentEnable() override;
  void OnComponentDisable() override;

 private:
  friend class VisibilitySystem;
  Material* _instance = nullptr;
  int _slot = -1;
  bool _visible = false;
  uint32_t _cameraMask = 0;
};

}  // namespace rubble
