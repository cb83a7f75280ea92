#pragma once
// Ground pieces: streets, pavements and plain slabs. Each is centred on the
// origin with its length along x; y = 0 is the street surface, so a street's
// top lies at 0 and a pavement's at its kerb height.
#include <memory>

#include "content/meshes/mesh_builder.h"

namespace rubble {

// Asphalt with solid white edge lines and dashed lines between lanes (a solid
// yellow centre line when the lane count is even).
std::shared_ptr<Mesh> BuildStreet(float length, float width, int lanes, float thickness = 0.3f);
// A raised pavement with a kerb and paving joints.
std::shared_ptr<Mesh> BuildPavement(float length, float width, float kerbHeight = 0.15f,
                                    float thickness = 0.3f);
// A plain block of ground whose top lies at y = 0.
std::shared_ptr<Mesh> BuildGroundSlab(const Vector3& size, Color32 top, Color32 sides);

}  // namespace rubble
