#pragma once
#include "platform/scene.h"

namespace rubble::test {

// Small authored stand-ins for the real content: a 4 x 3 x 4 storey block
// with a twin of `pieces` box pieces, a dust effect and a roof.
struct StoreyOptions {
  int pieces = 4;
  bool fire = false;
  bool asleep = true;
  const char* name = "TestStorey";
};
const Template& TestStorey(const StoreyOptions& options = {});
const Template& TestDust();
const Template& TestFire();
const Template& TestRoof();
// A static ground slab on layer 12 whose top is at y = 0.
SceneObject* MakeGround(float halfSize = 60);

}  // namespace rubble::test
