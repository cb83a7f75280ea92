#pragma once
#include "platform/scene.h"

namespace rubble {

class WaterDeform;

// The water surface of each city, which carries the tsunami's waves and
// drains under a nuke: the harbour's sea in front of the quay (with splashes
// and drag for what falls in); in the other cities a flood sheet hidden just
// under the street in front of the buildings (all over the 3D city, deepest
// along its middle avenue, so the surge runs down the avenue) that rises
// into a wave as one passes.
WaterDeform* BuildCityWater(int cityNumber);

}  // namespace rubble
