#pragma once
// The volcano: a broad, faceted cone of dark rock with a crater at its top,
// standing on the origin with y up. Its lava is drawn by the "Lava" shader
// above a flow line in these units.
#include <memory>

#include "content/meshes/mesh_builder.h"

namespace rubble {

inline constexpr float kVolcanoHeight = 10;  // the crater's rim, in the mesh's units
std::shared_ptr<Mesh> BuildVolcanoMesh();

}  // namespace rubble
