/*
 * Rescales an orthographic camera, then sets its height from the new size.
 */
#include "presentation/view_framing.h"

#include "platform/render.h"

namespace rubble {

void ViewFraming::Awake() {
  auto* cam = sceneObject()->GetComponent<Camera>();
  if (!cam || !cam->orthographic) return;
  cam->orthographicSize *= _viewScale;
  Vector3 p = transform()->position();
  p.y = _groundTop + cam->orthographicSize * (1 - 2 * _groundLine);
  transform()->SetPosition(p);
}

}  // namespace rubble
