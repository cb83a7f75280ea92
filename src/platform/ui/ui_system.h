#pragma once
#include <memory>
#include <vector>

#include "platform/application/engine_system.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_batcher.h"

namespace rubble {

class Canvas;
class UiRenderPass;

// The user interface's engine system: at the start of every frame, after
// the window has read input, it fits the root canvases to the screen and
// runs the event system; the interface is drawn by its overlay pass in the
// renderer, after the world and post-processing. Headless, only the drawing
// is skipped.
class UiSystem final : public EngineSystem {
 public:
  UiSystem();
  ~UiSystem() override;

  EventSystem& eventSystem() { return _events; }
  void BeginFrame() override;
  // Builds what the overlay pass would draw now.
  void BuildMesh(UiMesh& mesh) { _batcher.Build(mesh); }

 private:
  EventSystem _events;
  UiBatcher _batcher;
  std::vector<Canvas*> _canvases;
  std::unique_ptr<UiRenderPass> _pass;
};

}  // namespace rubble
