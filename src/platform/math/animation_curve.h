#pragma once
#include <vector>

namespace rubble {

// Response curve: keys with in and out tangents, evaluated as cubic Hermite
// segments between neighbouring keys; clamped to the end keys outside.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  float Evaluate(float time) const;
  void AddKey(const Keyframe& k);
  const std::vector<Keyframe>& Keys() const { return _keys; }

 private:
  std::vector<Keyframe> _keys;  // sorted by time
};

}  // namespace rubble
