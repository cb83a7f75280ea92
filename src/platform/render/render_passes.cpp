/*
 * Keeps one process-wide list of pass pointers it does not own, created on first use; adding a
 * pass twice has no effect, and removal keeps the others' order.
 */
#include "platform/render/render_passes.h"

#include <algorithm>

#include "platform/render/render_system.h"

namespace rubble {

std::vector<RenderPass*>& RenderPasses() {
  static std::vector<RenderPass*> passes;
  return passes;
}

void RenderSystem::AddPass(RenderPass* pass) {
  auto& passes = RenderPasses();
  if (std::find(passes.begin(), passes.end(), pass) == passes.end()) passes.push_back(pass);
}

void RenderSystem::RemovePass(RenderPass* pass) {
  auto& passes = RenderPasses();
  passes.erase(std::remove(passes.begin(), passes.end(), pass), passes.end());
}

}  // namespace rubble
