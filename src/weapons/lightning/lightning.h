#pragma once
#include <memory>
#include <vector>

#include "platform/scene.h"

namespace rubble {

class AudioClip;
class Collider;
class GfxEffect;
class LineRenderer;

// The scene's lightning, high above the city. A strike moves it over the
// ground point, draws a main bolt down to height 14 and branches from points
// along it as random-walk polylines, flashes the sky and the light, plays
// the crack (and the thunder a moment later), and hits everything in a thin
// upright slab under it twice: storeys shatter, bodies are thrown away from
// the slab's centre, UFO ships are blasted. The second pass throws the
// pieces of the storeys the first one broke. The bolt is drawn at full width
// and thins out to nothing in 0.4 s.
class Lightning : public Behaviour {
 public:
  std::shared_ptr<const AudioClip> _sound;
  Vector3 _origin;
  Vector3 _target;
  Vector3 _rand;
  float _showBeam = 0;
  int _beamCount = 0;
  std::vector<Ref<LineRenderer>> _beams;  // 0 the main bolt, then the branches
  int _ufoLayer = 17;
  // Beside the strike itself: the rolling thunder after `_thunderDelay`, a
  // wide faint glow along the main bolt, sparks on the first surface under
  // the bolt and a burst of storm cloud where it starts. Each may be absent.
  std::shared_ptr<const AudioClip> _thunder;
  float _thunderDelay = 0.45f;
  Ref<LineRenderer> _glow;
  float _glowWidth = 4;
  Ref<GfxEffect> _strikePsPrefab;
  Ref<GfxEffect> _cloudPsPrefab;

  static constexpr float kBeamTime = 0.4f;
  static constexpr float kTargetHeight = 14;

  static Lightning* Instance() { return _instance.Get(); }

  void Awake() override;
  void FixedUpdate() override;
  void FireWeapon(float posX, float posZ);

 private:
  void ShootBeam();
  void DamageObjects();
  void PlayThunder();
  void PlayEffects();
  void SetWidths(float main, float branchStart, float branchEnd);

  std::vector<Collider*> _hits;
  static Ref<Lightning> _instance;
};

}  // namespace rubble
