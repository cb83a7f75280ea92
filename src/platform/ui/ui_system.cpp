/*
 * Ties the interface to the engine by registering its render pass for the system's lifetime and
 * preparing canvases and events each frame.
 */
#include "platform/ui/ui_system.h"

#include "platform/application/application.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/gl/ui_render_pass.h"

namespace rubble {

UiSystem::UiSystem() : _pass(std::make_unique<UiRenderPass>()) {
  RenderSystem::AddPass(_pass.get());
}

UiSystem::~UiSystem() {
  // Unregistered before _pass is destroyed, since the renderer was given a raw pointer.
  RenderSystem::RemovePass(_pass.get());
}

void UiSystem::BeginFrame() {
  Canvas::GetRootCanvasesInDrawOrder(_canvases);
  // Canvases are fitted before events are processed.
  for (Canvas* c : _canvases) c->ApplyScreen(Screen::width(), Screen::height());
  _events.Process();
}

}  // namespace rubble
