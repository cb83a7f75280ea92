#pragma once
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/scene/component.h"

namespace rubble {

class Canvas;
class RectTransform;
class UiMeshBuilder;

// Something drawn in a UI object's rectangle (an image, a text label). Its
// vertex colour is `color` times the tint a button puts on it, so game code
// can set the colour while a button shows its pressed or disabled state.
// A raycast target is what the event system and the UI ray caster find
// under the pointer; switching it off lets the pointer pass through.
class Graphic : public Component {
 public:
  Color color() const { return _color; }
  void SetColor(const Color& c) { _color = c; }
  Color tintColor() const { return _tint; }
  void SetTintColor(const Color& c) { _tint = c; }
  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool on) { _raycastTarget = on; }

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // Whether the screen point is on this graphic (its rectangle, by default).
  virtual bool Raycast(Vector2 screenPoint) const;
  // Writes the graphic's triangles in local units; the builder holds the
  // local-to-screen transform and the clip rectangle.
  virtual void PopulateMesh(UiMeshBuilder& out) = 0;

 protected:
  Graphic() = default;
  Color VertexColor() const { return _color * _tint; }

 private:
  Color _color = Color::White();
  Color _tint = Color::White();
  bool _raycastTarget = true;
};

}  // namespace rubble
