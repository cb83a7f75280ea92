#pragma once
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"
#include "platform/ui/rect.h"

namespace rubble {

// The rectangle of a UI object, beside its Transform. Anchors are fractions
// of the parent's rectangle; the pivot is a fraction of this rectangle. The
// object's Transform holds where the pivot sits (local x, y relative to the
// parent's pivot, in the parent's units), so rotating, scaling or moving the
// Transform moves the rectangle. The anchored position is the pivot's offset
// from the anchor reference point and is derived from the Transform; setters
// keep it (as they keep the size delta) and move the Transform. When a
// rectangle changes size or pivot, its children are moved so that their own
// anchored positions stay the same.
class RectTransform final : public Component {
 public:
  RectTransform() = default;

  Vector2 anchorMin() const { return _anchorMin; }
  Vector2 anchorMax() const { return _anchorMax; }
  Vector2 pivot() const { return _pivot; }
  Vector2 sizeDelta() const { return _sizeDelta; }
  Vector2 anchoredPosition() const;
  // Edge offsets: lower-left corner from the lower-left anchor, upper-right
  // corner from the upper-right anchor.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;

  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Anchors at the parent's corners with these edge offsets (0, 0 fills the parent).
  void Stretch(Vector2 offsetMin = {}, Vector2 offsetMax = {});
  // Anchors and pivot at one point of the parent, a fixed size, an offset from it.
  void Place(Vector2 anchor, Vector2 size, Vector2 anchoredPosition = {});

  // In local units, relative to the pivot.
  Rect rect() const;
  Vector2 rectSize() const { return rect().size(); }
  // Corners in screen pixels (lower-left, upper-left, upper-right, lower-right).
  void GetWorldCorners(Vector3 corners[4]) const;
  // The axis-aligned bounds of the world corners: screen pixels, y up.
  Rect GetWorldRect() const;
  // The screen point in this rectangle's local units (relative to the pivot).
  bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
  bool ContainsScreenPoint(Vector2 screen) const;

  RectTransform* parentRectTransform() const;

 private:
  Rect ParentRect() const;
  Rect RectFor(Vector2 parentSize) const;
  Vector2 AnchorReference(const Rect& parentRect) const;
  // Replaces the shape and places the pivot at `anchored`, moving children
  // whose anchor reference moved.
  void Reshape(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
               Vector2 anchored);
  void ParentReshaped(const Rect& oldParent, const Rect& newParent);
  void ChildrenReshaped(const Rect& oldRect, const Rect& newRect);
  void SetLocalXY(Vector2 p);

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _sizeDelta{100, 100};
};

}  // namespace rubble
