#pragma once
#include "platform/scene.h"

namespace rubble {

// The marker under a carried prop, as the mover expects it: a root standing
// on the landing spot (hidden until a prop is carried), a flat disc of unit
// size (scaled to the prop's footprint) and a thin drop line of unit height
// (stretched up to the prop's bottom).
Transform* BuildHeightIndicator();

}  // namespace rubble
