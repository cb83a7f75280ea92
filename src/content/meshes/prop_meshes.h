#pragma once
// Low-poly meshes of the props the player drops on the city. Each is centred
// on its origin (the middle of its collider) and closed.
#include <memory>
#include <vector>

#include "content/meshes/mesh_builder.h"

namespace rubble {

// A wooden crate: light boards inside a darker frame along its edges.
std::shared_ptr<Mesh> BuildCrateMesh(float size);
// An upright oil drum with hoops and a hazard band.
std::shared_ptr<Mesh> BuildBarrelMesh(float radius, float height);
// An iron ball with the shackle its chain hangs from.
std::shared_ptr<Mesh> BuildWreckingBallMesh(float radius);
// A ribbed shipping container, long along x.
std::shared_ptr<Mesh> BuildContainerMesh(const Vector3& size, Color32 paint);
// A steel I-beam, long along x.
std::shared_ptr<Mesh> BuildBeamMesh(float length, float width, float height);
// A lumpy rock: an icosahedron with its corners pushed in and out by `seed`.
// `hullPoints` receives its corners (for a convex collider).
std::shared_ptr<Mesh> BuildBoulderMesh(float radius, uint32_t seed,
                                       std::vector<Vector3>* hullPoints = nullptr);

}  // namespace rubble
