/*
 * Builds keyframe tracks and reads values from them at a given time. The Add methods find or
 * create the track for a path and property and insert the key in time order. Both samplers rely on
 * that order, since Locate finds the surrounding keys by binary search.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>

namespace rubble {

// A length that is not above zero is stored as 0.
AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : _name(std::move(name)), _length(length > 0 ? length : 0), _loop(loop) {}

AnimationClip::Track& AnimationClip::TrackFor(const std::string& path, AnimatedProperty property) {
  for (Track& t : _tracks)
    if (t.path == path && t.property == property) return t;
  // The returned reference lasts only until another track is added, which may move the vector's
  // elements, so callers use it at once.
  _tracks.push_back({path, property, {}});
  return _tracks.back();
}

void AnimationClip::Insert(Track& track, const Key& key) {
  // Finds the first later key, so a key with an equal time goes after those already there and
  // insertion order is kept.
  auto at = std::upper_bound(track.keys.begin(), track.keys.end(), key.time,
                             [](float t, const Key& k) { return t < k.time; });
  track.keys.insert(at, key);
}

AnimationClip& AnimationClip::AddPositionKey(const std::string& path, float time,
                                             const Vector3& p) {
  Insert(TrackFor(path, AnimatedProperty::Position), {time, p, {}});
  return *this;
}

AnimationClip& AnimationClip::AddRotationKey(const std::string& path, float time,
                                             const Quaternion& q) {
  // Normalized here because Slerp expects unit quaternions.
  Insert(TrackFor(path, AnimatedProperty::Rotation), {time, {}, q.Normalized()});
  return *this;
}

AnimationClip& AnimationClip::AddEulerKey(const std::string& path, float time,
                                          const Vector3& degrees) {
  return AddRotationKey(path, time, Quaternion::Euler(degrees));
}

AnimationClip& AnimationClip::AddScaleKey(const std::string& path, float time, const Vector3& s) {
  Insert(TrackFor(path, AnimatedProperty::Scale), {time, s, {}});
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName,
                                       std::optional<int> intParameter) {
  AnimationEvent e{time, std::move(functionName), intParameter};
  // Events with equal times stay in the order they were added, which is also the order they fire
  // in.
  auto at = std::upper_bound(_events.begin(), _events.end(), time,
                             [](float t, const AnimationEvent& ev) { return t < ev.time; });
  _events.insert(at, std::move(e));
  return *this;
}

AnimationClip& AnimationClip::SetInterpolation(KeyInterpolation interpolation) {
  _interpolation = interpolation;
  return *this;
}

// With linear keys at 0, 2 and 6 seconds, time 3 gives index 1 and fraction 0.25; Smooth turns
// that fraction into 0.15625. Outside the keys' range the fraction stays 0 on the first or last
// key.
void AnimationClip::Locate(const Track& track, float time, size_t& index, float& fraction) const {
  const auto& keys = track.keys;
  fraction = 0;
  if (keys.size() < 2 || time <= keys.front().time) {
    index = 0;
    return;
  }
  if (time >= keys.back().time) {
    index = keys.size() - 1;
    return;
  }
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
  index = static_cast<size_t>(next - keys.begin()) - 1;
  float span = next->time - keys[index].time;
  fraction = span > 0 ? (time - keys[index].time) / span : 0;
  if (_interpolation == KeyInterpolation::Smooth)
    fraction = fraction * fraction * (3 - 2 * fraction);
}

Vector3 AnimationClip::SampleVector(const Track& track, float time) const {
  if (track.keys.empty()) return {};
  size_t i;
  float f;
  Locate(track, time, i, f);
  // Besides saving work, this return keeps the last key from reading keys[i + 1], which does not
  // exist there.
  if (f <= 0) return track.keys[i].vector;
  return Vector3::LerpUnclamped(track.keys[i].vector, track.keys[i + 1].vector, f);
}

Quaternion AnimationClip::SampleRotation(const Track& track, float time) const {
  if (track.keys.empty()) return {};
  size_t i;
  float f;
  Locate(track, time, i, f);
  if (f <= 0) return track.keys[i].rotation;
  return Quaternion::Slerp(track.keys[i].rotation, track.keys[i + 1].rotation, f);
}

}  // namespace rubble
