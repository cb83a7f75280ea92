#pragma once
#include "platform/scene/component.h"

namespace rubble {

// Clips everything below its object to the object's rectangle (the
// viewport of a scroll view): drawing is cut at the edge and the pointer
// finds nothing of the children outside it.
class RectMask final : public Component {};

}  // namespace rubble
