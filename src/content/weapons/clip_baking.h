#pragma once
// Clips made by sampling a pose function: the creatures' motion is computed
// (walk cycles with feet that stay planted, bodies that follow a path) and
// baked into keys once, when the first copy is built.
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/animation/animation_clip.h"

namespace rubble {

// Writes one sample of a pose as keys at its time.
class PoseKeys {
 public:
  PoseKeys(AnimationClip& clip, float time) : _clip(clip), _time(time) {}
  float time() const { return _time; }
  void Position(const std::string& path, const Vector3& p) { _clip.AddPositionKey(path, _time, p); }
  void Rotation(const std::string& path, const Quaternion& q) {
    _clip.AddRotationKey(path, _time, q);
  }
  void Euler(const std::string& path, const Vector3& degrees) {
    Rotation(path, Quaternion::Euler(degrees));
  }

 private:
  AnimationClip& _clip;
  float _time;
};

// Samples `pose` at `rate` per second over the clip's length, both ends included.
void BakeClip(AnimationClip& clip, float rate, const std::function<void(PoseKeys&)>& pose);

// A value through (time, value) points, eased in and out between
// neighbours; held before the first and after the last.
float Ease(float t, std::initializer_list<std::pair<float, float>> points);

}  // namespace rubble
