#pragma once
// The saucer: a flat hull of two shallow cones with a glass dome, and the
// two rings that turn on it, centred on the origin with y up.
#include <memory>

#include "content/meshes/mesh_builder.h"

namespace rubble {

// The hull, about 5.6 units across and 1.6 high with its dome.
std::shared_ptr<Mesh> BuildSaucerMesh();
// The ring of lights around the rim.
std::shared_ptr<Mesh> BuildSaucerLightsMesh();
// The glowing ring under the hull (drawn with an additive material).
std::shared_ptr<Mesh> BuildSaucerGlowMesh();
// One of the wreck's three parts: a third of the hull.
std::shared_ptr<Mesh> BuildSaucerShardMesh(int part);

}  // namespace rubble
