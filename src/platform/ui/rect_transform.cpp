/*
 * Derives a UI rectangle from anchors, pivot, size delta and the parent's rectangle, and keeps the
 * Transform's local position in step with it. The setters all go through Reshape, which stores the
 * new shape, moves the pivot and hands the old and new rectangles down to the child
 * RectTransforms. Rectangles are not cached but recomputed through the parent chain, so the old
 * one has to be captured before a field changes.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace rubble {
namespace {
Vector2 Scale(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}
}  // namespace

RectTransform* RectTransform::parentRectTransform() const {
  Transform* p = transform()->parent();
  return p ? p->sceneObject()->GetComponent<RectTransform>() : nullptr;
}

// Without a parent RectTransform the parent counts as an empty rectangle at the origin, so the
// size is the size delta alone.
Rect RectTransform::ParentRect() const {
  RectTransform* p = parentRectTransform();
  return p ? p->rect() : Rect{};
}

// The size delta is added to the span between the anchors: in a parent 400 wide, anchors 0 and 1
// with a delta of -20 give a width of 380, and a pivot of 0.5 puts x at -190.
Rect RectTransform::RectFor(Vector2 parentSize) const {
  Vector2 size = Scale(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
  return RectFor(ParentRect().size());
}

// The reference lies between the two anchors at the pivot's fraction, in units relative to the
// parent's pivot.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  Vector2 a = _anchorMin + Scale(_anchorMax - _anchorMin, _pivot);
  return parentRect.min() + Scale(parentRect.size(), a);
}

Vector2 RectTransform::anchoredPosition() const {
  Vector3 local = transform()->localPosition();
  return Vector2{local.x, local.y} - AnchorReference(ParentRect());
}

// With an anchored x of 10, a size delta of -20 and a pivot of 0.5, this gives 10 + 10 = 20, and
// offsetMax gives 10 - 10 = 0.
Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Scale(_sizeDelta, Vector2::One() - _pivot);
}

void RectTransform::SetLocalXY(Vector2 p) {
  Transform* t = transform();
  Vector3 local = t->localPosition();
  if (local.x != p.x || local.y != p.y) t->SetLocalPosition({p.x, p.y, local.z});
}

// Callers work out `anchored` from the old shape, as it is evaluated before any field is
// overwritten here.
void RectTransform::Reshape(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                            Vector2 anchored) {
  Rect parent = ParentRect();
  Rect oldRect = RectFor(parent.size());
  _anchorMin = anchorMin;
  _anchorMax = anchorMax;
  _pivot = pivot;
  _sizeDelta = sizeDelta;
  SetLocalXY(AnchorReference(parent) + anchored);
  Rect newRect = RectFor(parent.size());
  // A pure move leaves the rectangle equal, because it is relative to the pivot; the children then
  // follow through the Transform and need no update.
  if (!(oldRect == newRect)) ChildrenReshaped(oldRect, newRect);
}

void RectTransform::ChildrenReshaped(const Rect& oldRect, const Rect& newRect) {
  for (Transform* c : transform()->children())
    if (auto* rt = c->sceneObject()->GetComponent<RectTransform>())
      rt->ParentReshaped(oldRect, newRect);
}

// Both parent rectangles are passed in because ParentRect() would already return the new one.
// Moving by the change of the anchor reference leaves the anchored position as it was, and the
// recursion ends where a rectangle does not change.
void RectTransform::ParentReshaped(const Rect& oldParent, const Rect& newParent) {
  Vector2 shift = AnchorReference(newParent) - AnchorReference(oldParent);
  if (shift.x != 0 || shift.y != 0) {
    Vector3 local = transform()->localPosition();
    SetLocalXY(Vector2{local.x, local.y} + shift);
  }
  Rect oldRect = RectFor(oldParent.size()), newRect = RectFor(newParent.size());
  if (!(oldRect == newRect)) ChildrenReshaped(oldRect, newRect);
}

void RectTransform::SetAnchorMin(Vector2 v) {
  Reshape(v, _anchorMax, _pivot, _sizeDelta, anchoredPosition());
}
void RectTransform::SetAnchorMax(Vector2 v) {
  Reshape(_anchorMin, v, _pivot, _sizeDelta, anchoredPosition());
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Reshape(min, max, _pivot, _sizeDelta, anchoredPosition());
}
void RectTransform::SetPivot(Vector2 v) {
  Reshape(_anchorMin, _anchorMax, v, _sizeDelta, anchoredPosition());
}
void RectTransform::SetSizeDelta(Vector2 v) {
  Reshape(_anchorMin, _anchorMax, _pivot, v, anchoredPosition());
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  Reshape(_anchorMin, _anchorMax, _pivot, _sizeDelta, v);
}

// Moves the lower-left corner and holds the upper-right one. For an offset of 10 and a pivot of
// 0.5 the width drops by 10 and the pivot moves right by 5, so the right edge stays put.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  Reshape(_anchorMin, _anchorMax, _pivot, _sizeDelta - offset,
          anchoredPosition() + Scale(offset, Vector2::One() - _pivot));
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  Reshape(_anchorMin, _anchorMax, _pivot, _sizeDelta + offset,
          anchoredPosition() + Scale(offset, _pivot));
}

void RectTransform::Stretch(Vector2 offMin, Vector2 offMax) {
  // With anchors at the corners the size delta is the offsets' difference.
  Vector2 size = offMax - offMin;
  Reshape({0, 0}, {1, 1}, _pivot, size, offMin + Scale(size, _pivot));
}

// The pivot equals the anchor, so anchor (1, 1) with an offset of (-10, -10) keeps the upper-right
// corner ten units inside the parent's.
void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 anchored) {
  Reshape(anchor, anchor, anchor, size, anchored);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  Rect r = rect();
  const Transform* t = transform();
  corners[0] = t->TransformPoint({r.x, r.y, 0});
  corners[1] = t->TransformPoint({r.x, r.yMax(), 0});
  corners[2] = t->TransformPoint({r.xMax(), r.yMax(), 0});
  corners[3] = t->TransformPoint({r.xMax(), r.y, 0});
}

// For a rotated rectangle this is the enclosing box, larger than the rectangle itself.
Rect RectTransform::GetWorldRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  Vector2 lo{c[0].x, c[0].y}, hi = lo;
  for (int i = 1; i < 4; ++i) {
    lo = {std::min(lo.x, c[i].x), std::min(lo.y, c[i].y)};
    hi = {std::max(hi.x, c[i].x), std::max(hi.y, c[i].y)};
  }
  return Rect::MinMax(lo, hi);
}

// On false, `local` is left untouched.
bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
  // The UI plane is z = 0 in screen space; a degenerate scale has no inverse.
  Vector3 s = transform()->lossyScale();
  if (s.x == 0 || s.y == 0) return false;
  Vector3 p = transform()->InverseTransformPoint({screen.x, screen.y, 0});
  local = {p.x, p.y};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Vector2 local;
  return ScreenPointToLocalPoint(screen, local) && rect().Contains(local);
}

}  // namespace rubble
