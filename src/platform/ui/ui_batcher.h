#pragma once
#include <vector>

#include "platform/ui/ui_mesh.h"

namespace rubble {

class Canvas;

// Collects the triangles of every enabled root canvas, in sort order, into
// one mesh: graphics in drawing order, each through its object's
// local-to-screen transform and cut to the masks above it. Needs no GL, so
// what would be drawn can be checked headless.
class UiBatcher {
 public:
  void Build(UiMesh& mesh);

 private:
  std::vector<Canvas*> _canvases;
};

}  // namespace rubble
