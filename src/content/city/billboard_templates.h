#pragma once
#include <vector>

#include "platform/scene.h"

namespace rubble {

// The animated rooftop billboards (2 to 4 frames each), for billboard spawners.
std::vector<const Template*> BillboardTemplates();

}  // namespace rubble
