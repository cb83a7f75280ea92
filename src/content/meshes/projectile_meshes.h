#pragma once
// The falling and flying weapons. Each is centred on the origin with its nose
// towards +z, so a rotation that looks along the velocity flies it nose first.
#include <cstdint>
#include <memory>

#include "content/meshes/mesh_builder.h"

namespace rubble {

// A finned aerial bomb about 1.2 units long.
std::shared_ptr<Mesh> BuildBombMesh(Color32 body, Color32 band);
// A slim missile about 2 units long with a red nose and four fins.
std::shared_ptr<Mesh> BuildMissileMesh(Color32 body);
// A fat bomb about 1.8 units long with a ring tail and hazard bands.
std::shared_ptr<Mesh> BuildNukeMesh(Color32 body, Color32 band);
// A lumpy rock of about `radius`, with glowing cracks; the seed picks its shape.
std::shared_ptr<Mesh> BuildMeteorMesh(float radius, uint32_t seed);
// A fat dispenser canister about 2 units long with a split seam and fins.
std::shared_ptr<Mesh> BuildCanisterMesh(Color32 body, Color32 band);
// A small round bomblet about 0.5 units across with a stubby tail.
std::shared_ptr<Mesh> BuildBombletMesh(Color32 body, Color32 band);
// A firework rocket about 1.3 units long, nose up (+y), on its guide stick.
std::shared_ptr<Mesh> BuildRocketMesh(Color32 body, Color32 band);

}  // namespace rubble
