#pragma once
#include <vector>

#include "platform/scene.h"

namespace rubble {

class BoxCollider;
class Collider;
class MeshFilter;

// The scene's water surface. Waves are fronts that run along +x of the
// surface's wave space (each stored vertex passed through the object's
// world-to-local conversion) from -80 to past 34 at 9 units a second: every
// frame each front raises the movable vertices (red above 0 in their colour)
// of the 55 units ahead of it along a response curve, and a capsule across
// the city at 33 units ahead shatters the storeys there (while the strength
// is above 1) and pushes everything else along +x. A nuke drains the water:
// the surface drops 15 units and the waves die, until something stays in the
// water's trigger; then the trigger rests for a while. Vertices keep the
// height they were last given, so drained water stays low until a wave
// passes over it again (drawn by a second curve below wave-space height -18).
// The wave list and the flags belong to the class and outlive scene loads.
class WaterDeform : public Behaviour {
 public:
  float Force = 0;
  float _effectRadius = 3;
  LayerMask _effectLayerMask;
  float _force = 10;
  float _intensity = 6;
  AnimationCurve _curve;
  AnimationCurve _curveNuke;
  Ref<MeshFilter> _meshFilter;
  Ref<BoxCollider> _boxCollider;
  std::vector<Vector3> _vertsDefault;
  std::vector<Vector3> _verts;
  std::vector<Color> _colours;
  bool clearNuke = false;
  float restoreWater = 3;

  static bool update;
  static float _tsunamiStartPos;
  static std::vector<float> _tsunamis;
  static int _tsunamiCount;
  static bool _nuke;

  static constexpr float kSpeed = 9;      // wave-space units a second
  static constexpr float kWindow = 55;    // how far ahead of its front a wave raises the water
  static constexpr float kRetireAt = 34;  // a front past this is done
  static constexpr float kSearchAhead = 33;
  static constexpr float kDrain = 15;
  static constexpr float kDrainedBelow = -18;
  static constexpr float kRestoreTime = 3;

  static WaterDeform* Instance() { return _instance.Get(); }
  float DefaultForce() const { return _force; }
  // Registers how the tsunami record gets its default from the water.
  static void RegisterDefaults();
  static void AddTsunami();

  WaterDeform();
  void Awake() override;
  void Update() override;
  void OnTriggerStay(Collider* other) override;

 private:
  void RemoveTsunami(int index);
  void FindBlocks();
  void Deform(float front, const Matrix4x4& toWaveSpace);

  std::vector<Collider*> _hits;
  static Ref<WaterDeform> _instance;
  static const bool kStatics;
};

}  // namespace rubble
