#pragma once
// Small devices the player places: the C4 charge and the portal rings.
#include <memory>

#include "content/meshes/mesh_builder.h"

namespace rubble {

// A taped brick of explosive with its detonator, about 1 x 0.6 units, lying
// on the z = 0 plane with its front towards +z.
std::shared_ptr<Mesh> BuildChargeMesh();
// The detonator's small light, centred on the origin.
std::shared_ptr<Mesh> BuildChargeLightMesh();
// A portal's ring in the x-y plane, `radius` to its middle, with studs on
// its face so that its turning shows.
std::shared_ptr<Mesh> BuildPortalRingMesh(float radius, Color32 ring, Color32 studs);
// The shimmering film inside a ring (drawn translucent), both sides.
std::shared_ptr<Mesh> BuildPortalFilmMesh(float radius, Color32 tint);

}  // namespace rubble
