/*
 * Writes an image as quads or, for a radial fill, as a triangle fan. PopulateMesh picks texture
 * and colour first, then the shape. Positions and texture coordinates are cut by the same
 * fractions, so a partial fill uncovers the sprite instead of squeezing it.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_atlas.h"
#include "platform/ui/ui_mesh.h"

namespace rubble {
namespace {
using Point = UiMeshBuilder::Point;

Point At(const Rect& rect, const Rect& uv, Vector2 f) {
  return {{rect.x + rect.width * f.x, rect.y + rect.height * f.y},
          {uv.x + uv.width * f.x, uv.y + uv.height * f.y}};
}

// Where the ray from the square's centre at `degrees` leaves the unit square.
Vector2 SquareEdge(float degrees) {
  float a = degrees * Mathf::Deg2Rad, dx = std::cos(a), dy = std::sin(a);
  // Scales the longer component to half a side: at 45 degrees both become 0.5, which gives the
  // corner (1, 1).
  float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * k, 0.5f + dy * k};
}
}  // namespace

void Image::SetFillAmount(float amount) {
  // NaN is caught first, since comparisons with it are false and a clamp may let it through.
  _fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

// Fits the sprite's proportions inside the rectangle and shares out the spare room by the pivot. A
// 200 x 100 sprite in a 100 x 100 rectangle becomes 50 high and, with pivot 0.5, moves up 25.
Rect Image::DrawRect(const Rect& rect) const {
  if (!_preserveAspect || !_sprite || _type == Type::Sliced) return rect;
  Vector2 s = _sprite->size();
  if (s.x <= 0 || s.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  float spriteRatio = s.x / s.y, rectRatio = rect.width / rect.height;
  Rect r = rect;
  Vector2 pivot = rectTransform()->pivot();
  if (spriteRatio > rectRatio) {
    r.height = rect.width / spriteRatio;
    r.y += (rect.height - r.height) * pivot.y;
  } else {
    r.width = rect.height * spriteRatio;
    r.x += (rect.width - r.width) * pivot.x;
  }
  return r;
}

void Image::PopulateMesh(UiMeshBuilder& out) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect rect = rt->rect();
  Rect uv;
  if (_sprite) {
    out.SetTexture(_sprite->texture().get());
    uv = _sprite->uv();
  } else {
    const UiAtlas::Region& white = UiAtlas::Shared().white();
    out.SetTexture(white.texture.get());
    Vector2 c = white.pixels.center();
    // A region of no size at the centre of the white patch: all corners sample the same point, so
    // neighbours in the atlas cannot bleed in.
    uv = {c.x / static_cast<float>(white.texture->width()),
          c.y / static_cast<float>(white.texture->height()), 0, 0};
  }
  out.SetColor(VertexColor());

  // A sliced image without a border falls through to the plain quad below.
  if (_type == Type::Sliced && _sprite && _sprite->hasBorder()) {
    Sliced(out, rect, uv);
    return;
  }
  Rect r = DrawRect(rect);
  if (_type != Type::Filled || _fillAmount >= 1) {
    out.Quad(r, uv);
    return;
  }
  if (_fillAmount <= 0) return;
  switch (_fillMethod) {
    case FillMethod::Horizontal: {
      // A quarter filled from the right starts at 0.75 of the width.
      float f = _fillAmount, x0 = _fillOrigin == OriginRight ? 1 - f : 0;
      out.Quad({r.x + r.width * x0, r.y, r.width * f, r.height},
               {uv.x + uv.width * x0, uv.y, uv.width * f, uv.height});
      break;
    }
    case FillMethod::Vertical: {
      float f = _fillAmount, y0 = _fillOrigin == OriginTop ? 1 - f : 0;
      out.Quad({r.x, r.y + r.height * y0, r.width, r.height * f},
               {uv.x, uv.y + uv.height * y0, uv.width, uv.height * f});
      break;
    }
    case FillMethod::Radial360:
      Radial(out, r, uv);
      break;
  }
}

void Image::Radial(UiMeshBuilder& out, const Rect& rect, const Rect& uv) {
  static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};
  float start = kOriginAngle[std::clamp(_fillOrigin, 0, 3)];
  float dir = _fillClockwise ? -1.0f : 1.0f;
  float sweep = _fillAmount * 360.0f;
  // The fan: centre, start edge, the square's corners passed, end edge.
  float at[6];
  int n = 0;
  at[n++] = 0;
  float corners[4];
  int nc = 0;
  for (float c : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // The angle travelled from the start to this corner, in the fill direction. Clockwise from
    // -90, the corner at 225 gives -315, which wraps to 45. The corners come out as 225, 135, 45
    // and 315 degrees of travel, so they need sorting.
    float rel = Mathf::Repeat(dir * (c - start), 360.0f);
    if (rel > 0 && rel < sweep) corners[nc++] = rel;
  }
  for (int i = 1; i < nc; ++i)  // at most four: insertion sort
    for (int j = i; j > 0 && corners[j] < corners[j - 1]; --j)
      std::swap(corners[j], corners[j - 1]);
  for (int i = 0; i < nc; ++i) at[n++] = corners[i];
  at[n++] = sweep;
  // Room for the centre, both end edges and four corners. Half filled from the bottom, the edge
  // points lie at 0, 45, 135 and 180, which makes five points.
  Point fan[7];
  fan[0] = At(rect, uv, {0.5f, 0.5f});
  for (int i = 0; i < n; ++i) fan[i + 1] = At(rect, uv, SquareEdge(start + dir * at[i]));
  out.Fan(fan, n + 1);
}

// Cuts rectangle and sprite into a 3 x 3 grid, so corners keep their size while edges and middle
// stretch. Borders of 30 and 30 in a width of 40 shrink to 20 each.
void Image::Sliced(UiMeshBuilder& out, const Rect& rect, const Rect& uv) {
  Vector4 b = _sprite->border();  // left, bottom, right, top
  Vector2 tex{float(_sprite->texture()->width()), float(_sprite->texture()->height())};
  // A rectangle smaller than the borders shrinks them in proportion.
  float sx = b.x + b.z > rect.width && b.x + b.z > 0 ? rect.width / (b.x + b.z) : 1;
  float sy = b.y + b.w > rect.height && b.y + b.w > 0 ? rect.height / (b.y + b.w) : 1;
  float xs[4] = {rect.x, rect.x + b.x * sx, rect.xMax() - b.z * sx, rect.xMax()};
  float ys[4] = {rect.y, rect.y + b.y * sy, rect.yMax() - b.w * sy, rect.yMax()};
  // Texture cuts use the unshrunk borders, so a shrunken corner still shows its whole picture.
  float us[4] = {uv.x, uv.x + b.x / tex.x, uv.xMax() - b.z / tex.x, uv.xMax()};
  float vs[4] = {uv.y, uv.y + b.y / tex.y, uv.yMax() - b.w / tex.y, uv.yMax()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Skips cells of no size, such as the middle column when the borders take up the whole
      // width.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      out.Quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
               {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
    }
}

}  // namespace rubble
