#pragma once
#include "content/city/storey_templates.h"

namespace rubble {

// The roof that caps a building of the given storey kind, sized to its
// footprint: flat with a parapet, pitched (snow-covered in the old town),
// with a radio mast, with a water tank, or a moon dome. Roofs are light
// rigid bodies that start asleep, so they come down with the storey below;
// some carry a billboard spawner at the back of the slab.
const Template& RoofTemplate(StoreyKind kind);

enum class RoofStyle { Flat, Pitched, Antenna, WaterTank, Dome };
RoofStyle RoofStyleOf(StoreyKind kind);
bool RoofCarriesBillboard(StoreyKind kind);

}  // namespace rubble
