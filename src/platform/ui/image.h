#pragma once
#include <memory>

#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"
#include "platform/ui/sprite.h"

namespace rubble {

// A sprite (or, without one, a plain colour) in the object's rectangle.
// Simple stretches the sprite; Sliced keeps the sprite's border unstretched;
// Filled shows only the part given by the fill amount: Horizontal and
// Vertical fills grow from the origin edge, Radial360 sweeps around the
// centre from the origin side, clockwise or not. The fill amount is kept
// within 0..1 (NaN counts as 0). preserveAspect fits a Simple or Filled
// sprite into the rectangle without distorting it.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
  // Radial360 0 bottom, 1 right, 2 top, 3 left.
  enum Origin { OriginLeft = 0, OriginRight = 1, OriginBottom = 0, OriginTop = 1 };
  enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

  const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<Sprite> s) { _sprite = std::move(s); }
  Type type() const { return _type; }
  void SetType(Type t) { _type = t; }
  FillMethod fillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod m) { _fillMethod = m; }
  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  bool fillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool cw) { _fillClockwise = cw; }
  int fillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin) { _fillOrigin = origin; }
  bool preserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool on) { _preserveAspect = on; }

  void PopulateMesh(UiMeshBuilder& out) override;

 private:
  Rect DrawRect(const Rect& rect) const;
  void Sliced(UiMeshBuilder& out, const Rect& rect, const Rect& uv);
  void Radial(UiMeshBuilder& out, const Rect& rect, const Rect& uv);

  std::shared_ptr<Sprite> _sprite;
  Type _type = Type::Simple;
  FillMethod _fillMethod = FillMethod::Radial360;
  float _fillAmount = 1;
  bool _fillClockwise = true;
  int _fillOrigin = 0;
  bool _preserveAspect = false;
};

}  // namespace rubble
