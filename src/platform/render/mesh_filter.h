#pragma once
#include <memory>

#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace rubble {

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter final : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh;
  // The mesh; reading it on a filter without one gives it a new empty mesh.
  const std::shared_ptr<Mesh>& mesh() {
    if (!sharedMesh) sharedMesh = std::make_shared<Mesh>();
    return sharedMesh;
  }
  void SetMesh(std::shared_ptr<Mesh> m) { sharedMesh = std::move(m); }
};

}  // namespace rubble
