#pragma once
#include <vector>

#include "platform/math/animation_curve.h"
#include "platform/math/layer_mask.h"
#include "platform/math/mathf.h"
#include "platform/math/vector3.h"
#include "platform/particles/gradient.h"
#include "platform/particles/min_max.h"

namespace rubble {

// The authored settings of a particle system, grouped as modules. They are
// plain values: an effect is configured by writing them, usually once when
// its template is built.

enum class ParticleSimulationSpace {
  Local,  // particles ride along with the system's transform
  World,  // particles stay where they were born when the system moves
};

struct ParticleMainModule {
  float duration = 5;  // seconds of one emission cycle
  bool looping = true;
  MinMaxFloat startDelay = 0;
  MinMaxFloat startLifetime = 5;
  MinMaxFloat startSpeed = 5;
  MinMaxFloat startSize = 1;
  MinMaxFloat startRotation = 0;  // degrees about the view axis
  MinMaxColor startColor;
  float gravityModifier = 0;  // times the physics world's gravity
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  int maxParticles = 1000;  // this system's own limit; emission beyond it is dropped
  bool playOnAwake = true;  // plays whenever the system becomes active
  // Off: the transform's scale sizes only the shape. On: it also scales the
  // particles' start size and start speed (by its largest axis), so the
  // whole effect grows with its object.
  bool scaleWithTransform = false;
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 30;
  int cycles = 1;  // 0 repeats for the whole cycle
  float interval = 0.01f;
};

struct ParticleEmissionModule {
  bool enabled = true;
  float rateOverTime = 10;     // particles per second
  float rateOverDistance = 0;  // particles per world unit the system moves
  std::vector<ParticleBurst> bursts;
};

enum class ParticleShapeType { Point, Sphere, Cone, Box };

// Where particles are born and which way they start, in the system's local
// frame (scaled by the transform's scale). Point and sphere emit in all
// directions; cone and box emit along local +z.
struct ParticleShapeModule {
  bool enabled = true;
  ParticleShapeType shapeType = ParticleShapeType::Cone;
  float radius = 1;    // sphere and cone base
  bool shell = false;  // sphere: born on the surface only
  float angle = 25;    // cone half-angle, degrees
  Vector3 boxSize{1, 1, 1};
};

struct ParticleColorOverLifetimeModule {
  bool enabled = false;
  Gradient color;  // multiplies the start colour, over the normalised age
};

struct ParticleSizeOverLifetimeModule {
  bool enabled = false;
  AnimationCurve size = AnimationCurve::Linear(0, 1, 1, 1);  // times the start size
};

struct ParticleRotationOverLifetimeModule {
  bool enabled = false;
  MinMaxFloat angularVelocity = 45;  // degrees per second, picked per particle
};

// Velocity damping: drag slows every particle exponentially; above `limit`
// the excess speed is removed at the `dampen` fraction per 1/30 s.
struct ParticleLimitVelocityModule {
  bool enabled = false;
  float drag = 0;  // per second
  float limit = Mathf::Infinity;
  float dampen = 1;
};

// Particles collide with the physics world by casting a ray along each
// particle's move every frame.
struct ParticleCollisionModule {
  bool enabled = false;
  LayerMask collidesWith = LayerMask::All();
  float bounce = 1;        // kept fraction of the speed along the normal
  float dampen = 0;        // fraction of the speed lost at each hit
  float lifetimeLoss = 0;  // fraction of the lifetime lost at each hit (1 kills)
  float minKillSpeed = 0;  // particles slower than this after a hit die
  // Calls OnParticleCollision on the behaviours of the hit object and of this system's object.
  bool sendCollisionMessages = false;
  int maxCollisionEvents = 64;  // recorded hits per frame
};

enum class ParticleBlendMode { Additive, Alpha };
enum class ParticleSprite { Soft, Smoke };
// Billboard: a square facing the camera, turned by the particle's rotation.
// Stretched: as wide as the particle's size and drawn along its velocity as
// seen by the camera, `lengthScale` sizes plus `velocityScale` seconds of
// its motion long (rain streaks, sparks).
enum class ParticleRenderMode { Billboard, Stretched };

struct ParticleRendererModule {
  bool enabled = true;
  ParticleBlendMode blendMode = ParticleBlendMode::Additive;
  ParticleSprite sprite = ParticleSprite::Soft;
  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  float lengthScale = 1;
  float velocityScale = 0;
};

}  // namespace rubble
