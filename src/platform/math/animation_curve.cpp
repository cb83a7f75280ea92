/*
 * Builds and evaluates curves over one vector of keys that stays sorted by time. The constructor
 * sorts and AddKey inserts in place, and Evaluate needs that order for its end checks and its
 * binary search. The factories only choose two keys and their tangents.
 */
#include "platform/math/animation_curve.h"

#include <algorithm>

namespace rubble {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  // Stable, so keys with equal times keep their given order, which settles the two sides of a
  // jump.
  std::stable_sort(_keys.begin(), _keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero, so the slope is flat then.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

void AnimationCurve::AddKey(const Keyframe& k) {
  auto it = std::upper_bound(_keys.begin(), _keys.end(), k.time,
                             [](float t, const Keyframe& key) { return t < key.time; });
  _keys.insert(it, k);
}

float AnimationCurve::Evaluate(float t) const {
  if (_keys.empty()) return 0.0f;
  if (t <= _keys.front().time) return _keys.front().value;
  if (t >= _keys.back().time) return _keys.back().value;
  // The checks above guarantee a key later than t and one before it.
  auto it = std::upper_bound(_keys.begin(), _keys.end(), t,
                             [](float time, const Keyframe& key) { return time < key.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  // Tangents are value per unit of time, hence the factor dt below. EaseInOut(0, 0, 2, 10) at 0.5
  // has s = 0.25 and h01 = 0.15625, giving 1.5625.
  float s = (t - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace rubble
