/*
 * Holds the registry of enabled renderers and makes a renderer's own material on demand. Each
 * renderer stores its registry index, so joining and leaving take constant time.
 */
#include "platform/render/renderer.h"

namespace rubble {
namespace {
std::vector<Renderer*>& Registry() {
  static std::vector<Renderer*> all;
  return all;
}
}  // namespace

const std::vector<Renderer*>& Renderer::All() {
  return Registry();
}

Material* Renderer::material() {
  if (!HasOwnMaterial()) {
    sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                    : std::make_shared<Material>(Shader::Find("Lit"));
    _instance = sharedMaterial.get();
  }
  return _instance;
}

void Renderer::OnComponentEnable() {
  auto& all = Registry();
  _slot = static_cast<int>(all.size());
  all.push_back(this);
}

void Renderer::OnComponentDisable() {
  auto& all = Registry();
  if (_slot >= 0) {
    // The last entry fills the gap: removing slot 1 of 4 moves slot 3's renderer to 1. It may be
    // this very renderer, so _slot is reset only afterwards.
    Renderer* last = all.back();
    all[static_cast<size_t>(_slot)] = last;
    last->_slot = _slot;
    all.pop_back();
  }
  _slot = -1;
  // A hidden renderer is not seen; it reports becoming visible again once shown.
  _visible = false;
  _cameraMask = 0;
}

}  // namespace rubble
