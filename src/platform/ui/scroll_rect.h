#pragma once
#include "platform/math/vector2.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect.h"

namespace rubble {

class RectTransform;

// A scroll view: dragging moves the content rectangle inside the viewport
// (its own rectangle unless one is given) along the enabled axes. Released,
// the content keeps its speed and slows down by decelerationRate per second
// (inertia). At the ends, Elastic lets the content be pulled past the edge
// with growing resistance and springs it back in about `elasticity`
// seconds; Clamped never lets it leave. Normalised positions run from 0
// (left / bottom end shown) to 1 (right / top end shown). It runs on
// unscaled time, so slow motion does not slow the menus.
class ScrollRect final : public Behaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content() const { return _content.Get(); }
  void SetContent(RectTransform* content) { _content = content; }
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport) { _viewport = viewport; }
  bool horizontal() const { return _horizontal; }
  void SetHorizontal(bool on) { _horizontal = on; }
  bool vertical() const { return _vertical; }
  void SetVertical(bool on) { _vertical = on; }
  MovementType movementType() const { return _movementType; }
  void SetMovementType(MovementType m) { _movementType = m; }
  float elasticity() const { return _elasticity; }
  void SetElasticity(float seconds) { _elasticity = seconds; }
  bool inertia() const { return _inertia; }
  void SetInertia(bool on) { _inertia = on; }
  float decelerationRate() const { return _decelerationRate; }
  void SetDecelerationRate(float rate) { _decelerationRate = rate; }

  Vector2 velocity() const { return _velocity; }
  void SetVelocity(Vector2 v) { _velocity = v; }
  bool isDragging() const { return _dragging; }
  void StopMovement() { _velocity = {}; }

  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;

 private:
  void UpdateBounds();
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalizedPosition(float value, int axis);
  float NormalizedPosition(int axis);

  Ref<RectTransform> _content, _viewport;
  bool _horizontal = true, _vertical = true;
  MovementType _movementType = MovementType::Elastic;
  float _elasticity = 0.1f;
  bool _inertia = true;
  float _decelerationRate = 0.135f;

  Vector2 _velocity;
  bool _dragging = false;
  Vector2 _pointerStartLocal, _contentStartPosition;
  Vector2 _prevPosition;
  // In the viewport's local units.
  Rect _viewBounds, _contentBounds;
};

}  // namespace rubble
