/*
 * Attaches particle systems to the objects of a creature or rift and hands the main one back to
 * the caller; the scorch alone is a Template. Two local helpers create most of the systems with
 * playOnAwake off, so the creature effects wait to be played, while the rift switches it on again.
 * Shared helpers such as Smoke and Chunks fill in a look first and the lines after them adjust it,
 * so that order has to stay.
 */
#include "content/effects/creature_effects.h"

#include "content/effects/effect_parts.h"
#include "platform/particles.h"
#include "pool/gfx_effect.h"

namespace rubble::Effects {
using namespace parts;

namespace {
// A looping system that waits to be played.
ParticleSystem* Looping(SceneObject* o, ParticleSimulationSpace space) {
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->main.looping = true;
  ps->main.playOnAwake = false;
  ps->main.duration = 1;
  ps->main.simulationSpace = space;
  return ps;
}

// A one-shot system that waits to be played.
ParticleSystem* Waiting(SceneObject* o) {
  ParticleSystem* ps = AddSystem(o);
  ps->main.playOnAwake = false;
  return ps;
}

// Tan, slightly see-through; the worm's burst uses it for both the breach and the dive, so the two
// clouds match.
const Color kSand{0.82f, 0.7f, 0.52f, 0.85f};
}  // namespace

// The beam sits on the mouth itself and the glow on a child, but only the beam is returned. World
// space lets fire already in flight keep its course when the head turns; the glow is in local
// space and stays with the mouth.
ParticleSystem* AddMonsterBeam(SceneObject* mouth) {
  ParticleSystem* ps = Looping(mouth, ParticleSimulationSpace::World);
  ps->main.startLifetime = MinMaxFloat(1.0f, 1.15f);
  ps->main.startSpeed = MinMaxFloat(85, 95);
  ps->main.startSize = MinMaxFloat(1.0f, 2.2f);
  ps->main.startColor = MinMaxColor(Color(1, 0.95f, 0.65f), Color(1, 0.6f, 0.2f));
  // The cap must stay above rate times lifetime or the stream gets gaps: 320 a second for at most
  // 1.15 s is 368 alive. At 85 to 95 units a second the beam reaches about 85 to 109 units.
  ps->main.maxParticles = 420;
  ps->emission.rateOverTime = 320;
  ps->shape.shapeType = ParticleShapeType::Cone;
  ps->shape.angle = 1.5f;
  ps->shape.radius = 0.25f;
  ps->collision.enabled = true;
  ps->collision.collidesWith = LayerMask::Of({Layers::Block, Layers::Piece, Layers::Ground});
  // Losing the whole lifetime on contact ends a particle at its first hit; layers outside the mask
  // are passed through.
  ps->collision.lifetimeLoss = 1;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color =
      Gradient({{0, Color::White()}, {0.5f, Color(1, 0.8f, 0.5f)}, {1, Color(1, 0.4f, 0.1f)}},
               {{0, 1}, {0.8f, 0.9f}, {1, 0}});
  ps->sizeOverLifetime.enabled = true;
  // A particle born at size 2 grows from 1.2 to 3.6, so the stream widens more than its 1.5 degree
  // cone does.
  ps->sizeOverLifetime.size = AnimationCurve::Linear(0, 0.6f, 1, 1.8f);
  ps->renderer.blendMode = ParticleBlendMode::Additive;

  auto* glow =
      Looping(SceneObject::Create("glow", mouth->transform()), ParticleSimulationSpace::Local);
  glow->main.startLifetime = MinMaxFloat(0.15f, 0.3f);
  glow->main.startSpeed = 0;
  glow->main.startSize = MinMaxFloat(3, 4.5f);
  glow->main.startColor = MinMaxColor(Color(1, 0.8f, 0.4f, 0.8f), Color(1, 0.5f, 0.15f, 0.6f));
  glow->main.maxParticles = 40;
  glow->emission.rateOverTime = 40;
  glow->shape.shapeType = ParticleShapeType::Sphere;
  glow->shape.radius = 0.3f;
  glow->colorOverLifetime.enabled = true;
  glow->colorOverLifetime.color = FadeOut(Color::White());
  glow->renderer.blendMode = ParticleBlendMode::Additive;
  return ps;
}

ParticleSystem* AddFootDust(SceneObject* foot) {
  auto* o = SceneObject::Create("dust", foot->transform());
  ParticleSystem* ps = Waiting(o);
  Smoke(ps, 14, 3.2f, 1.8f, kDust, 6);
  ps->main.gravityModifier = 0.05f;
  // Set after Smoke so that this radius is the one that holds.
  ps->shape.radius = 1.6f;
  Chunks(Waiting(SceneObject::Create("grit", o->transform())), 10, Color(0.5f, 0.46f, 0.42f), 6);
  return ps;
}

// Three systems share one clock: dust and rocks go off at `breach`, the splash at `dive`. They
// must be started together for the times to line up.
ParticleSystem* AddWormBurst(SceneObject* root, float breach, const Vector3& diveAt, float dive) {
  auto* o = SceneObject::Create("burst", root->transform());
  ParticleSystem* ps = Waiting(o);
  // A burst fires only if its time falls within the duration. With breach 0.5 and dive 2 the cycle
  // lasts 3 s, which leaves a second after the last burst.
  ps->main.duration = dive + 1;
  Smoke(ps, 0, 6, 3.2f, kSand, 11);
  // Assigned after Smoke, replacing whatever burst list it left: 26 particles, once, at `breach`.
  ps->emission.bursts = {{breach, 26, 1, 0.01f}};
  ps->main.maxParticles = 80;
  auto* rocks = Waiting(SceneObject::Create("rocks", o->transform()));
  Chunks(rocks, 0, Color(0.45f, 0.42f, 0.4f), 16);
  rocks->main.duration = dive + 1;
  rocks->main.startSize = MinMaxFloat(0.3f, 0.7f);
  rocks->emission.bursts = {{breach, 30, 1, 0.01f}};
  rocks->main.maxParticles = 60;

  auto* back = SceneObject::Create("dive", o->transform());
  back->transform()->SetLocalPosition(diveAt);
  ParticleSystem* splash = Waiting(back);
  splash->main.duration = dive + 1;
  Smoke(splash, 0, 5, 3, kSand, 8);
  splash->emission.bursts = {{dive, 22, 1, 0.01f}};
  splash->main.maxParticles = 60;
  return ps;
}

ParticleSystem* AddRiftSwirl(SceneObject* rift) {
  auto* o = SceneObject::Create("swirl", rift->transform());
  ParticleSystem* ps = Looping(o, ParticleSimulationSpace::Local);
  // Looping turned this off; the swirl starts by itself with the rift.
  ps->main.playOnAwake = true;
  ps->main.startLifetime = MinMaxFloat(2.5f, 4);
  ps->main.startSpeed = MinMaxFloat(0.2f, 0.8f);
  ps->main.startSize = MinMaxFloat(4, 7);
  ps->main.startRotation = MinMaxFloat(0, 360);
  ps->main.startColor =
      MinMaxColor(Color(0.22f, 0.12f, 0.32f, 0.75f), Color(0.36f, 0.2f, 0.46f, 0.6f));
  ps->main.maxParticles = 120;
  ps->emission.rateOverTime = 26;
  ps->shape.shapeType = ParticleShapeType::Sphere;
  ps->shape.radius = 6;
  ps->shape.shell = true;
  // Squashes the sphere of radius 6 to a half-height of 1.5, a flat disc of cloud. The sparks hang
  // from the rift rather than from this object, so they are not flattened.
  o->transform()->SetLocalScale({1, 0.25f, 1});
  ps->colorOverLifetime.enabled = true;
  // Both colour keys are white, so only alpha changes: a puff living 4 s fades in over the first
  // second and out over the other three.
  ps->colorOverLifetime.color =
      Gradient({{0, Color::White()}, {1, Color::White()}}, {{0, 0}, {0.25f, 1}, {1, 0}});
  ps->rotationOverLifetime.enabled = true;
  ps->rotationOverLifetime.angularVelocity = MinMaxFloat(-30, 30);
  ps->renderer.blendMode = ParticleBlendMode::Alpha;
  ps->renderer.sprite = ParticleSprite::Smoke;

  auto* sparks =
      Looping(SceneObject::Create("sparks", rift->transform()), ParticleSimulationSpace::World);
  sparks->main.playOnAwake = true;
  sparks->main.startLifetime = MinMaxFloat(0.6f, 1.2f);
  sparks->main.startSpeed = MinMaxFloat(2, 5);
  sparks->main.startSize = MinMaxFloat(0.3f, 0.7f);
  sparks->main.startColor = MinMaxColor(Color(1, 0.5f, 1), Color(0.7f, 0.3f, 1));
  sparks->main.gravityModifier = 0.6f;
  sparks->main.maxParticles = 80;
  sparks->emission.rateOverTime = 40;
  sparks->shape.shapeType = ParticleShapeType::Cone;
  sparks->shape.angle = 35;
  sparks->shape.radius = 2.5f;
  sparks->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));  // downwards
  sparks->colorOverLifetime.enabled = true;
  sparks->colorOverLifetime.color = FadeOut(Color::White());
  sparks->renderer.blendMode = ParticleBlendMode::Additive;
  return ps;
}

const Template& BeamScorch() {
  static Template t("BeamScorch", [] {
    auto* root = EffectRoot(1.2f);
    Fireball(AddSystem(root), 3, 2.4f, 0.45f, 3);
    Smoke(Child(root, "soot"), 2, 2.2f, 1.1f, Color(0.16f, 0.14f, 0.13f, 0.7f), 2);
    return root;
  });
  return t;
}

}  // namespace rubble::Effects
