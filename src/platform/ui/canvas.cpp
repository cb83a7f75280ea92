/*
 * Fits root canvases to the screen and keeps the list from which they are drawn. Awake, a changed
 * setting and the per-frame call all end in ApplyScreen, which works out the scale and rewrites
 * the rectangle only when the size or scale differs from the last one applied. Enabling and
 * disabling maintain the registry, whose order settles ties in sort order.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/application/application.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace rubble {
namespace {
// Enabled canvases in the order they were enabled.
std::vector<Ref<Canvas>>& Registry() {
  static std::vector<Ref<Canvas>> entries;
  return entries;
}
}  // namespace

// The search starts at the parent so that the canvas doesn't find itself.
bool Canvas::isRootCanvas() const {
  Transform* p = transform()->parent();
  return !p || !p->sceneObject()->GetComponentInParent<Canvas>(true);
}

RectTransform* Canvas::rectTransform() const {
  return sceneObject()->GetComponent<RectTransform>();
}

// Averaging logarithms makes doubling and halving cancel out. For a 2160 x 1920 screen and a 1080
// x 1920 reference, logW is 1 and logH is 0, so match 0.5 gives 2^0.5, about 1.41. A size that
// isn't positive has no logarithm to use and gives 1.
float Canvas::ScaleFor(Vector2 screen, Vector2 reference, float match) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float logW = std::log2(screen.x / reference.x);
  float logH = std::log2(screen.y / reference.y);
  return std::exp2(logW + (logH - logW) * std::clamp(match, 0.0f, 1.0f));
}

void Canvas::ApplyScreen(int width, int height) {
  float s = _scaleMode == ScaleMode::ConstantPixelSize
                ? _constantScale
                : ScaleFor({float(width), float(height)}, _referenceResolution, _match);
  // Written this way round so that NaN falls back to 1 along with zero and negative scales; s is a
  // divisor below.
  if (!(s > 0)) s = 1;
  _scaleFactor = s;
  // A nested canvas records its scale factor but leaves its rectangle to the layout around it.
  if (!isRootCanvas()) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  if (width == _appliedWidth && height == _appliedHeight && s == _appliedScale) return;
  _appliedWidth = width;
  _appliedHeight = height;
  _appliedScale = s;
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  rt->SetSizeDelta({w / s, h / s});
  Transform* t = transform();
  Vector3 ps = t->parent() ? t->parent()->lossyScale() : Vector3{1, 1, 1};
  t->SetRotation(Quaternion::Identity());
  // Divides out the parent's scale so that one canvas unit spans s pixels: s = 2 under a parent
  // scaled by 4 gives a local scale of 0.5. A parent axis of 0 can't be divided out, so s is used
  // as it is.
  t->SetLocalScale({ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, 1});
  t->SetPosition({w * 0.5f, h * 0.5f, 0});
}

void Canvas::SetScaleMode(ScaleMode m) {
  _scaleMode = m;
  Reapply();
}
void Canvas::SetReferenceResolution(Vector2 r) {
  _referenceResolution = r;
  Reapply();
}
void Canvas::SetMatchWidthOrHeight(float m) {
  _match = m;
  Reapply();
}
void Canvas::SetConstantScaleFactor(float s) {
  _constantScale = s;
  Reapply();
}
void Canvas::Reapply() {
  // Before Awake the RectTransform may not exist yet; OnComponentAwake applies whatever was set
  // until then.
  if (HasAwoken()) ApplyScreen(Screen::width(), Screen::height());
}

void Canvas::OnComponentAwake() {
  if (!rectTransform()) sceneObject()->AddComponent<RectTransform>();
  ApplyScreen(Screen::width(), Screen::height());
}

void Canvas::OnComponentEnable() {
  Registry().push_back(Ref<Canvas>(this));
}

void Canvas::OnComponentDisable() {
  auto& r = Registry();
  r.erase(std::remove_if(r.begin(), r.end(),
                         [this](const Ref<Canvas>& e) { return !e || e.Get() == this; }),
          r.end());
}

void Canvas::GetRootCanvasesInDrawOrder(std::vector<Canvas*>& out) {
  out.clear();
  auto& r = Registry();
  // Entries whose canvas is gone must be dropped first, as the loop dereferences each one.
  r.erase(std::remove_if(r.begin(), r.end(), [](const Ref<Canvas>& e) { return !e; }), r.end());
  for (const Ref<Canvas>& e : r)
    if (e->IsActiveAndEnabled() && e->isRootCanvas()) out.push_back(e.Get());
  // Insertion sort: stable, allocation-free, and there are only a few canvases.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->_sortOrder < out[j - 1]->_sortOrder; --j)
      std::swap(out[j], out[j - 1]);
}

}  // namespace rubble
