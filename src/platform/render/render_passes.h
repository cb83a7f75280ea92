#pragma once
#include <vector>

#include "platform/render/render_pass.h"

namespace rubble {

// The registered passes, in the order they were added (renderer-internal).
std::vector<RenderPass*>& RenderPasses();

}  // namespace rubble
