/*
 * Rebuilds the mesh from nothing on each call: every root canvas is fitted to the screen, then its
 * graphics write themselves through one shared builder.
 */
#include "platform/ui/ui_batcher.h"

#include "platform/application/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_walk.h"

namespace rubble {

void UiBatcher::Build(UiMesh& mesh) {
  mesh.Clear();
  UiMeshBuilder builder(mesh);
  Canvas::GetRootCanvasesInDrawOrder(_canvases);
  auto visit = [&](Graphic* g, const Rect* clip) {
    builder.SetTransform(g->transform()->localToWorldMatrix());
    builder.SetClip(clip);
    g->PopulateMesh(builder);
  };
  for (Canvas* c : _canvases) {
    // Fitted first, since the scale and the matrices are read right after.
    c->ApplyScreen(Screen::width(), Screen::height());
    builder.SetPixelsPerUnit(c->scaleFactor());
    WalkGraphics(c->sceneObject(), nullptr, visit);
  }
}

}  // namespace rubble
