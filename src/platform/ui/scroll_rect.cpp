/*
 * Moves a content rectangle under a viewport from pointer drags, remaining velocity and edge
 * springs. The drag handlers place the content from the pointer's distance to where the drag
 * began; LateUpdate coasts, springs back and clamps while no drag is on, and measures the velocity
 * while one is. Both depend on UpdateBounds, which puts the view and content boxes in viewport
 * units, and on CalculateOffset, which compares them. Moving the content makes the boxes stale, so
 * they are refreshed after each move made here.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/rect_transform.h"

namespace rubble {
namespace {
float& Axis(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

// Resistance when pulling past an edge: the further out, the less it follows.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result approaches viewSize without reaching it: a pull of 100 past the edge of a 100-unit
  // view moves the content about 35.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (game programming gems 4).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps an elasticity of zero from dividing by zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime, x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // True when the step reached or passed the target; stopping there prevents an overshoot.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}
}  // namespace

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = _viewport.Get()) return v;
  return sceneObject()->GetComponent<RectTransform>();
}

// The content's corners go through world space into the viewport's space, so its own scale and
// rotation are counted.
void ScrollRect::UpdateBounds() {
  RectTransform* view = viewport();
  RectTransform* content = _content.Get();
  if (!view || !content) return;
  _viewBounds = view->rect();
  Vector3 corners[4];
  content->GetWorldCorners(corners);
  Vector2 lo{Mathf::Infinity, Mathf::Infinity}, hi{-Mathf::Infinity, -Mathf::Infinity};
  for (const Vector3& c : corners) {
    Vector3 p = view->transform()->InverseTransformPoint(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Content smaller than the view counts as view-sized, placed by its pivot.
  Vector2 size = hi - lo, centre = (lo + hi) * 0.5f;
  Vector2 pivot = content->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    // A content 200 tall with pivot y = 1 in a view of 300 has an excess of 100: the centre drops
    // by 50, which keeps the top edge and puts the spare room below.
    float excess = Axis(_viewBounds.size(), axis) - Axis(size, axis);
    if (excess > 0) {
      Axis(centre, axis) -= excess * (Axis(pivot, axis) - 0.5f);
      Axis(size, axis) = Axis(_viewBounds.size(), axis);
    }
  }
  _contentBounds = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// Returns the correction that brings the content back to the edge once it has moved by `delta`;
// zero means it covers the view. With the view at 0..300 and the content landing at 20..620, the
// result is -20. UpdateBounds makes the content at least view-sized, so there is a gap on one side
// at most.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (_movementType == MovementType::Unrestricted) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? _horizontal : _vertical)) continue;
    float mn = Axis(_contentBounds.min(), axis) + Axis(delta, axis);
    float mx = Axis(_contentBounds.max(), axis) + Axis(delta, axis);
    float minOffset = Axis(_viewBounds.min(), axis) - mn;
    float maxOffset = Axis(_viewBounds.max(), axis) - mx;
    if (minOffset < -0.001f)
      Axis(offset, axis) = minOffset;
    else if (maxOffset > 0.001f)
      Axis(offset, axis) = maxOffset;
  }
  return offset;
}

// A disabled axis keeps its current coordinate. The content must be set, as it is not checked
// here.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* content = _content.Get();
  Vector2 current = content->anchoredPosition();
  if (!_horizontal) position.x = current.x;
  if (!_vertical) position.y = current.y;
  if (position == current) return;
  content->SetAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button == InputButton::Left) _velocity = {};
}

// The start positions recorded here serve the whole drag. OnDrag measures from them instead of
// adding up steps, so the edge resistance does not compound from event to event.
void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* view = viewport();
  if (e.button != InputButton::Left || !IsActiveAndEnabled() || !_content || !view) return;
  UpdateBounds();
  if (!view->ScreenPointToLocalPoint(e.position, _pointerStartLocal)) return;
  _contentStartPosition = _content->anchoredPosition();
  _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* view = viewport();
  if (!_dragging || e.button != InputButton::Left || !IsActiveAndEnabled() || !_content || !view)
    return;
  Vector2 local;
  if (!view->ScreenPointToLocalPoint(e.position, local)) return;
  UpdateBounds();
  Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
  // The offset first puts the content exactly at the edge; Elastic then gives back the damped part
  // of the pull, while Clamped stays at the edge.
  Vector2 offset = CalculateOffset(position - _content->anchoredPosition());
  position += offset;
  if (_movementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, _viewBounds.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, _viewBounds.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button == InputButton::Left) _dragging = false;
}

void ScrollRect::LateUpdate() {
  RectTransform* content = _content.Get();
  if (!content || !viewport()) return;
  UpdateBounds();
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  bool moving = offset.x != 0 || offset.y != 0 || _velocity.x != 0 || _velocity.y != 0;
  if (dt > 0 && !_dragging && moving) {
    Vector2 position = content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& v = Axis(_velocity, axis);
      if (_movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
        float& p = Axis(position, axis);
        // The spring carries the axis's velocity along, so content that coasts over the edge slows
        // and returns without a jump.
        p = SmoothDamp(p, p + Axis(offset, axis), v, _elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (_inertia) {
        // Raising the rate to dt makes the slowdown independent of the frame rate: two half-second
        // steps at 0.135 multiply to the same 0.135 as one full second.
        v *= std::pow(_decelerationRate, dt);
        // The decay alone would never reach zero, so speeds under one unit per second are cut off.
        if (std::fabs(v) < 1) v = 0;
        Axis(position, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    // The bounds still describe the content before this frame's move, so the pending move is
    // passed as the delta.
    if (_movementType == MovementType::Clamped)
      position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  // The velocity follows the measured drag speed gradually: a frame of 0.02 s takes over 20% of
  // the difference, and one of 0.1 s or more takes all of it.
  if (_dragging && _inertia && dt > 0) {
    Vector2 newVelocity = (content->anchoredPosition() - _prevPosition) / dt;
    _velocity = _velocity + (newVelocity - _velocity) * std::min(dt * 10, 1.0f);
  }
  // Updated even without a drag, so the first frame of a new drag measures only its own movement.
  _prevPosition = content->anchoredPosition();
}

// Content that fits the view has no range to divide by and reports only 0 or 1. Otherwise, content
// of 900 in a view of 300, starting 150 below the view's lower edge, gives 150 / 600 = 0.25.
float ScrollRect::NormalizedPosition(int axis) {
  UpdateBounds();
  float contentSize = Axis(_contentBounds.size(), axis), viewSize = Axis(_viewBounds.size(), axis);
  float viewMin = Axis(_viewBounds.min(), axis), contentMin = Axis(_contentBounds.min(), axis);
  if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
  return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() {
  return NormalizedPosition(0);
}
float ScrollRect::verticalNormalizedPosition() {
  return NormalizedPosition(1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* content = _content.Get();
  if (!content || !viewport()) return;
  UpdateBounds();
  float hidden = Axis(_contentBounds.size(), axis) - Axis(_viewBounds.size(), axis);
  // With 600 units hidden and the view starting at 0, a value of 1 wants the content's lower edge
  // at -600, which lines up the upper ends.
  float wantMin = Axis(_viewBounds.min(), axis) - value * hidden;
  Vector2 position = content->anchoredPosition();
  float target = Axis(position, axis) + wantMin - Axis(_contentBounds.min(), axis);
  if (std::fabs(Axis(position, axis) - target) > 0.01f) {
    Axis(position, axis) = target;
    content->SetAnchoredPosition(position);
    // Clearing this axis's velocity keeps earlier coasting from carrying the content off the
    // position just set.
    Axis(_velocity, axis) = 0;
    UpdateBounds();
  }
}

}  // namespace rubble
