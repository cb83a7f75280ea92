#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace rubble {

enum class AnimatedProperty : uint8_t { Position, Rotation, Scale };

// Between two keys: straight, or eased in and out (smoothstep).
enum class KeyInterpolation : uint8_t { Linear, Smooth };

// At `time` seconds into the clip, the animator calls `functionName` on the
// behaviours of its object, with `intParameter` when the method takes one.
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  std::optional<int> intParameter;
};

// Keyframed local position, rotation and scale of transforms under the
// animator's object, each named by its path ("" is the object itself,
// "Body/Jaw" a descendant), plus events at marked times. Shared as an asset
// by every animator whose controller uses it.
class AnimationClip {
 public:
  struct Key {
    float time = 0;
    Vector3 vector;       // position or scale
    Quaternion rotation;  // rotation
  };
  struct Track {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<Key> keys;  // sorted by time
  };

  AnimationClip(std::string name, float length, bool loop);

  // Keys and events may come in any order; they are kept sorted by time.
  AnimationClip& AddPositionKey(const std::string& path, float time, const Vector3& position);
  AnimationClip& AddRotationKey(const std::string& path, float time, const Quaternion& rotation);
  // Rotation given as Euler angles in degrees.
  AnimationClip& AddEulerKey(const std::string& path, float time, const Vector3& degrees);
  AnimationClip& AddScaleKey(const std::string& path, float time, const Vector3& scale);
  AnimationClip& AddEvent(float time, std::string functionName,
                          std::optional<int> intParameter = {});
  AnimationClip& SetInterpolation(KeyInterpolation interpolation);

  const std::string& name() const { return _name; }
  float length() const { return _length; }
  bool loop() const { return _loop; }
  KeyInterpolation interpolation() const { return _interpolation; }
  const std::vector<Track>& tracks() const { return _tracks; }
  const std::vector<AnimationEvent>& events() const { return _events; }

  // The track's value at clip time `time` (clamped to the keys' range).
  Vector3 SampleVector(const Track& track, float time) const;
  Quaternion SampleRotation(const Track& track, float time) const;

 private:
  Track& TrackFor(const std::string& path, AnimatedProperty property);
  void Insert(Track& track, const Key& key);
  // Index of the key at or before `time` and the fraction towards the next.
  void Locate(const Track& track, float time, size_t& index, float& fraction) const;

  std::string _name;
  float _length;
  bool _loop;
  KeyInterpolation _interpolation = KeyInterpolation::Linear;
  std::vector<Track> _tracks;
  std::vector<AnimationEvent> _events;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace rubble
