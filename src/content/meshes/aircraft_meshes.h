#pragma once
// The planes, nose towards +z, wings along x, fin up (+y), centred near the
// wing root. Propellers are separate meshes centred on their hub, turning
// about z, so they can spin on their own objects.
#include <memory>
#include <vector>

#include "content/meshes/mesh_builder.h"

namespace rubble {

struct AircraftMesh {
  std::shared_ptr<Mesh> body;
  std::vector<Vector3> propellerHubs;  // where the propellers turn, in the body's frame
};

// A four-engined heavy bomber about 8 units long with a 10-unit span.
AircraftMesh BuildBomberMesh();
// A stubby single-engined ground-attack plane about 5 units long.
AircraftMesh BuildAttackPlaneMesh();
// Three blades round a spinner, `radius` long.
std::shared_ptr<Mesh> BuildPropellerMesh(float radius, Color32 blades, Color32 spinner);
// The faint disc the turning blades sweep (drawn translucent).
std::shared_ptr<Mesh> BuildPropellerDiscMesh(float radius);
// A glowing slug of a tracer round, 0.6 units long.
std::shared_ptr<Mesh> BuildTracerMesh();

}  // namespace rubble
