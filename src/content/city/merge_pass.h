#pragma once

namespace rubble {

class CombineShatterMesh;

// The merge pass of a city scene, on a "Rubble" object: its first "mesh"
// object in the debris material, the dust that rises over rubble that fades,
// and the debris budget beside it.
CombineShatterMesh* AddMergePass();

}  // namespace rubble
