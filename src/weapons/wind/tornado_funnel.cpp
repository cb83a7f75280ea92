/*
 * Builds a tube mesh around a curve through the joints and reshapes it every frame. Awake fixes
 * the ring count, colours and triangles once; Rebuild then only rewrites vertex positions in the
 * same mesh. The joint count, _sides and _ringsPerSegment must therefore keep their values after
 * Awake, since the buffers are sized from them.
 */
#include "weapons/wind/tornado_funnel.h"

#include <algorithm>
#include <cmath>

#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"

namespace rubble {

namespace {
constexpr float kBelowBase = 6;  // how far under the base a ground is looked for
}

void TornadoFunnel::Awake() {
  _mesh = std::make_shared<Mesh>();
  const int joints = static_cast<int>(_joints.size());
  // Leaving here keeps _centres empty, which makes every later Rebuild return at once. Otherwise
  // five joints with 4 rings per segment give 1 + 16 + 1 = 18 rings.
  if (joints < 2 || _sides < 3) return;
  // One ring on the ground, then the rings along the curve.
  const int rings = 1 + (joints - 1) * _ringsPerSegment + 1;
  _centres.resize(static_cast<size_t>(rings));
  _mesh->positions.assign(static_cast<size_t>(rings * _sides), Vector3::Zero());
  _mesh->colors.resize(_mesh->positions.size());
  for (int r = 0; r < rings; ++r) {
    // Rings 0 and 1 both get t = 0, so the stretch down to the ground has the foot colour
    // throughout; the last ring gets exactly 1.
    float t = static_cast<float>(std::max(r - 1, 0)) / static_cast<float>(rings - 2);
    Color32 c = Color32::From(Color::Lerp(_footColour, _topColour, t));
    for (int s = 0; s < _sides; ++s) _mesh->colors[static_cast<size_t>(r * _sides + s)] = c;
  }
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < _sides; ++s) {
      uint32_t a = static_cast<uint32_t>(r * _sides + s);
      // The remainder joins the last side back to side 0 and closes the tube.
      uint32_t b = static_cast<uint32_t>(r * _sides + (s + 1) % _sides);
      uint32_t c = a + static_cast<uint32_t>(_sides), d = b + static_cast<uint32_t>(_sides);
      _mesh->indices.insert(_mesh->indices.end(), {a, c, b, b, c, d});
    }
  if (auto* filter = sceneObject()->GetComponent<MeshFilter>()) filter->SetMesh(_mesh);
  Rebuild();
}

// Catmull-Rom through the joints, t from 0 (base) to 1 (top).
Vector3 TornadoFunnel::CurvePoint(float t) const {
  const int n = static_cast<int>(_joints.size());
  float f = t * static_cast<float>(n - 1);
  // With five joints, t = 0.3 gives f = 1.2, a fifth of the way from joint 1 to joint 2. At t = 1
  // the clamp picks the last segment with u = 1, which lands on the top joint instead of reading
  // past it.
  int i = std::clamp(static_cast<int>(f), 0, n - 2);
  float u = f - static_cast<float>(i);
  auto at = [&](int k) {
    // The end joints stand in for the neighbours they lack, and a missing joint is replaced by the
    // object's own position.
    Transform* j = _joints[static_cast<size_t>(std::clamp(k, 0, n - 1))].Get();
    return j ? j->position() : transform()->position();
  };
  Vector3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
  float u2 = u * u, u3 = u2 * u;
  return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
          (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
         0.5f;
}

void TornadoFunnel::LateUpdate() {
  _spin += _spinSpeed * Time::deltaTime();
  if (_spin > 360) _spin -= 360;
  Rebuild();
}

void TornadoFunnel::Rebuild() {
  const int rings = static_cast<int>(_centres.size());
  if (rings < 3) return;
  for (int r = 1; r < rings; ++r)
    _centres[static_cast<size_t>(r)] =
        CurvePoint(static_cast<float>(r - 1) / static_cast<float>(rings - 2));
  // The foot reaches down to the ground under the base, if there is one close.
  Vector3 base = _centres[1];
  Vector3 foot = base - Vector3(0, 1, 0);
  RaycastHit hit;
  // Starting 4 above the base also finds ground that rises slightly over it. A base at height 13
  // is searched from 17 down to 7.
  if (Physics::Raycast(base + Vector3(0, 4, 0), Vector3::Down(), hit, 4 + kBelowBase,
                       LayerMask::Of({Layers::Ground}), QueryTriggerInteraction::Ignore))
    foot = hit.point - Vector3(0, 0.3f, 0);
  _centres[0] = foot;
  for (auto& ref : _baseFollowers)
    if (Transform* t = ref.Get()) t->SetPosition(foot + Vector3(0, 0.3f, 0));

  const float time = static_cast<float>(Time::time());
  for (int r = 0; r < rings; ++r) {
    float t = static_cast<float>(std::max(r - 1, 0)) / static_cast<float>(rings - 2);
    // The exponent keeps the lower part slim: with radii 0.6 and 6, halfway up it is about 2.6
    // instead of 3.3.
    float radius = _baseRadius + (_topRadius - _baseRadius) * std::pow(t, 1.4f);
    // Upper rings turn more slowly and the tube leans and wobbles with height.
    float turn = (_spin * (1 - 0.5f * t) + 35 * static_cast<float>(r)) * Mathf::Deg2Rad;
    // The sway is scaled by t, so the two lowest rings do not move with it and the foot stays
    // where the ray put it.
    Vector3 c =
        _centres[static_cast<size_t>(r)] + Vector3(std::sin(time * 2.3f + t * 5) * 0.5f * t, 0,
                                                   std::cos(time * 1.7f + t * 4) * 0.4f * t);
    // Mesh positions are relative to the object, while the joints are read in world space.
    Vector3 local = transform()->InverseTransformPoint(c);
    for (int s = 0; s < _sides; ++s) {
      float a = turn + Mathf::PI * 2 * static_cast<float>(s) / static_cast<float>(_sides);
      // A little ragged: every other side pushed out.
      float k = s % 2 ? 1.0f : 0.88f;
      _mesh->positions[static_cast<size_t>(r * _sides + s)] =
          local + Vector3(std::cos(a), 0, std::sin(a)) * radius * k;
    }
  }
  _mesh->RecalculateBounds();
  _mesh->MarkModified();
}

}  // namespace rubble
