#pragma once
#include <memory>

#include "platform/render/material.h"

namespace rubble {

// The shared materials of the city content. Storeys, their pieces and the
// merged rubble all draw with the facade material, whose windows come from
// each vertex's facade flags, so one material serves every storey kind and
// rubble batches into few draws. Everything else is vertex-coloured and lit.
namespace CityMaterials {
std::shared_ptr<Material> Facade();
// The rubble's material (the facade material itself: pieces keep their look once merged).
std::shared_ptr<Material> Debris();
std::shared_ptr<Material> Lit();
}  // namespace CityMaterials

}  // namespace rubble
