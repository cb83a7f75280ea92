/*
 * Builds a colour picker out of plain images and edits its colour in HSV, which keeps hue and
 * saturation where RGB would lose them. A press chooses the area to edit, and Pick turns that
 * press and later drags into hue or saturation and value. Refresh then derives the tints and
 * marker positions from the HSV state, so code that changes the state must call it afterwards.
 */
#include "platform/ui/color_picker.h"

#include "platform/math/mathf.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_factory.h"
#include "platform/ui/ui_object.h"

namespace rubble {
namespace {
Image* AddImage(const char* name, Transform* parent, std::shared_ptr<Sprite> sprite,
                bool raycastTarget) {
  SceneObject* o = CreateUiObject(name, parent);
  auto* image = o->AddComponent<Image>();
  image->SetSprite(std::move(sprite));
  image->SetRaycastTarget(raycastTarget);
  return image;
}
}  // namespace

ColorPicker* ColorPicker::Create(Transform* parent, Vector2 size) {
  // The square's side comes from the width alone and the preview takes the height left over. The
  // default 420 x 540 gives a side of 420 - 32 = 388 and a preview of 540 - 476 - 16 = 48.
  const float pad = 16, hueHeight = 40;
  float side = size.x - 2 * pad;
  SceneObject* root = CreateUiObject("ColorPicker", parent);
  root->GetComponent<RectTransform>()->SetSizeDelta(size);
  Image* background = root->AddComponent<Image>();
  background->SetSprite(SpriteFactory::RoundedRect(18));
  background->SetType(Image::Type::Sliced);
  background->SetColor({0.13f, 0.14f, 0.17f, 0.96f});
  auto* picker = root->AddComponent<ColorPicker>();

  // Has no sprite of its own: Refresh tints it with the pure hue and the two fades above it add
  // saturation and value. The fades and markers aren't raycast targets, so a press hits this area
  // and bubbles up to the picker on the root.
  Image* sv = AddImage("SaturationValue", root->transform(), nullptr, true);
  sv->rectTransform()->Place({0.5f, 1}, {side, side}, {0, -pad});
  AddImage("Saturation", sv->transform(), SpriteFactory::SaturationFade(64), false)
      ->rectTransform()
      ->Stretch();
  AddImage("Value", sv->transform(), SpriteFactory::ValueFade(64), false)
      ->rectTransform()
      ->Stretch();
  // Markers are white rings with a dark edge, readable on light and dark colours.
  Image* svMarker = AddImage("Marker", sv->transform(), SpriteFactory::Ring(34, 3), false);
  svMarker->SetColor({0, 0, 0, 0.6f});
  // Anchored to the bottom left corner, so the anchored position is the offset from that corner
  // that Refresh computes.
  svMarker->rectTransform()->SetAnchors({0, 0}, {0, 0});
  svMarker->rectTransform()->SetSizeDelta({34, 34});
  AddImage("Ring", svMarker->transform(), SpriteFactory::Ring(28, 4), false)
      ->rectTransform()
      ->Place({0.5f, 0.5f}, {28, 28});

  Image* hue = AddImage("Hue", root->transform(), SpriteFactory::HueBar(256, 8), true);
  hue->rectTransform()->Place({0.5f, 1}, {side, hueHeight}, {0, -pad - side - pad});
  Image* hueMarker = AddImage("Marker", hue->transform(), SpriteFactory::RoundedRect(5, 2), false);
  hueMarker->SetType(Image::Type::Sliced);
  hueMarker->SetColor({0, 0, 0, 0.6f});
  // Anchored to the middle of the left edge: Refresh moves this marker along x only.
  hueMarker->rectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
  hueMarker->rectTransform()->SetSizeDelta({18, hueHeight + 14});
  Image* hueRing =
      AddImage("Ring", hueMarker->transform(), SpriteFactory::RoundedRect(4, 3), false);
  hueRing->SetType(Image::Type::Sliced);
  hueRing->rectTransform()->Stretch({2, 2}, {-2, -2});

  // Subtracts the rows above with their gaps and the bottom padding. A small picker could make
  // this negative, hence the minimum of 8 below.
  float previewHeight = size.y - (pad + side + pad + hueHeight + pad) - pad;
  Image* preview = AddImage("Preview", root->transform(), SpriteFactory::RoundedRect(10), false);
  preview->SetType(Image::Type::Sliced);
  preview->rectTransform()->Place({0.5f, 0}, {side, std::max(previewHeight, 8.0f)}, {0, pad});

  picker->_sv = sv;
  picker->_hue = hue;
  picker->_preview = preview;
  picker->_svMarker = svMarker;
  picker->_hueMarker = hueMarker;
  // Must come after the references are stored, because Refresh returns at once without _sv.
  picker->Refresh();
  return picker;
}

void ColorPicker::SetColor(const Color& c) {
  Hsv hsv = RgbToHsv(c);
  // Grey and black carry no hue (and black no saturation): keep the old ones.
  if (hsv.s > 0 && hsv.v > 0) _hsv.h = hsv.h;
  // Setting black while s is 0.8 leaves s at 0.8 with v at 0, so raising the value again brings
  // back the old tint.
  if (hsv.v > 0) _hsv.s = hsv.s;
  _hsv.v = hsv.v;
  _alpha = c.a;
  Refresh();
}

void ColorPicker::OnPointerDown(PointerEventData& e) {
  // A press outside both areas, such as on the padding, leaves None, and Pick then ignores it and
  // the drag that follows.
  _active = Area::None;
  if (Image* sv = _sv.Get(); sv && sv->rectTransform()->ContainsScreenPoint(e.position))
    _active = Area::SaturationValue;
  else if (Image* hue = _hue.Get(); hue && hue->rectTransform()->ContainsScreenPoint(e.position))
    _active = Area::Hue;
  Pick(e.position);
}

void ColorPicker::OnInitializePotentialDrag(PointerEventData& e) {
  e.useDragThreshold = false;
}

void ColorPicker::OnDrag(PointerEventData& e) {
  Pick(e.position);
}

// Measures the point as a fraction of the active area and clamps it, so a pointer dragged outside
// holds the nearest edge. In a hue bar 388 units wide, a point 97 units from the left gives a hue
// of 0.25.
void ColorPicker::Pick(Vector2 screen) {
  Image* area = _active == Area::SaturationValue ? _sv.Get()
                : _active == Area::Hue           ? _hue.Get()
                                                 : nullptr;
  if (!area) return;
  RectTransform* rt = area->rectTransform();
  Vector2 local;
  // If the point can't be mapped, the colour stays and no listener is called.
  if (!rt->ScreenPointToLocalPoint(screen, local)) return;
  Rect r = rt->rect();
  float fx = r.width > 0 ? Mathf::Clamp01((local.x - r.x) / r.width) : 0;
  float fy = r.height > 0 ? Mathf::Clamp01((local.y - r.y) / r.height) : 0;
  if (_active == Area::SaturationValue) {
    _hsv.s = fx;
    _hsv.v = fy;
  } else {
    _hsv.h = fx;
  }
  Refresh();
  // Comes after Refresh so that listeners find the markers and preview already showing the new
  // colour. It is called for each pick, even when the colour comes out the same.
  onColorChanged.Invoke(color());
}

void ColorPicker::Refresh() {
  Image* sv = _sv.Get();
  if (!sv) return;
  // Full saturation and value here, as the fades darken and wash out the colour on top of it.
  sv->SetColor(HsvToRgb(_hsv.h, 1, 1));
  if (Image* p = _preview.Get()) p->SetColor(color());
  Rect r = sv->rectTransform()->rect();
  if (Image* m = _svMarker.Get())
    m->rectTransform()->SetAnchoredPosition({_hsv.s * r.width, _hsv.v * r.height});
  if (Image* hue = _hue.Get(); hue && _hueMarker)
    _hueMarker->rectTransform()->SetAnchoredPosition(
        {_hsv.h * hue->rectTransform()->rect().width, 0});
}

}  // namespace rubble
