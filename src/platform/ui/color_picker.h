#pragma once
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/color_space.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/ui_event.h"

namespace rubble {

class Image;
class Transform;

// A colour picker: a saturation-value square (saturation left to right,
// value bottom to top) over the current hue, a hue bar below it and a preview
// swatch. Pressing or dragging in the square or the bar picks at once (no
// drag threshold) and calls every onColorChanged listener with the new
// colour; a drag that began in one area keeps editing it when the pointer
// leaves. Shown and hidden by activating its scene object. SetColor sets the
// colour without calling the listeners. The alpha of the colour set is kept.
class ColorPicker final : public Component,
                          public IPointerDownHandler,
                          public IInitializePotentialDragHandler,
                          public IDragHandler {
 public:
  // Builds the picker's objects under `parent`, `size` canvas units.
  static ColorPicker* Create(Transform* parent, Vector2 size = {420, 540});

  Color color() const { return HsvToRgb(_hsv.h, _hsv.s, _hsv.v, _alpha); }
  void SetColor(const Color& c);
  Hsv hsv() const { return _hsv; }
  UiEvent<Color> onColorChanged;

  Image* saturationValueArea() const { return _sv.Get(); }
  Image* hueBar() const { return _hue.Get(); }
  Image* preview() const { return _preview.Get(); }

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  enum class Area { None, SaturationValue, Hue };
  void Pick(Vector2 screen);
  void Refresh();

  Ref<Image> _sv, _hue, _preview, _svMarker, _hueMarker;
  Area _active = Area::None;
  Hsv _hsv{0, 1, 1};
  float _alpha = 1;
};

}  // namespace rubble
