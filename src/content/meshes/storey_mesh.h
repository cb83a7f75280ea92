#pragma once
#include <memory>

#include "content/meshes/mesh_builder.h"

namespace rubble {

// The look of one storey kind: its walls (with a window pattern, facade.h),
// its top and bottom, and the concrete that shows where it breaks.
struct StoreyLook {
  Color32 wall;
  Color32 cap;
  Color32 cut;
  int windowPattern = 0;
};

// The style of each face of the storey box; the intact mesh and the outer
// faces of its fracture pieces both use it, so a shattered storey looks
// exactly like the intact one until its pieces move.
FaceStyle StoreyFaceStyle(const StoreyLook& look, BoxFace face);

// The intact storey: a box of `size` whose origin is the centre of its bottom
// face (facade.h), localPositions equal to positions.
std::shared_ptr<Mesh> BuildStoreyMesh(const Vector3& size, const StoreyLook& look);

}  // namespace rubble
