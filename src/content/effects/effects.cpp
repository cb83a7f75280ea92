/*
 * Defines each look as a function-local static Template, made on the first call and returned by
 * reference on later ones, so callers share one template per look. A builder lambda assembles the
 * object: a root with a recycle time, one system on the root and more on children, mostly filled
 * in by the shared presets. Fire and the nuclear blast also tune systems by hand, because they
 * need steady emission, delays or colour ramps the presets lack. The meteor trail is the
 * exception: it has no GfxEffect, so it doesn't recycle itself.
 */
#include "content/effects/effects.h"

#include "content/effects/effect_parts.h"

#include "platform/particles.h"
#include "pool/gfx_effect.h"

namespace rubble::Effects {
using namespace parts;

// The root's 6 s outlast the longest smoke particle at 5.5 s, so the cloud has faded before the
// object is recycled. A longer smoke life needs a longer root lifetime.
const Template& Dust() {
  static Template t("DustEffect", [] {
    auto* root = EffectRoot(6);
    Smoke(AddSystem(root), 26, 3.2f, 5.5f, kDust, 3.5f);
    Chunks(Child(root, "grit"), 18, Color(0.5f, 0.47f, 0.43f), 6);
    return root;
  });
  return t;
}

const Template& Fire() {
  static Template t("FireEffect", [] {
    auto* root = EffectRoot(9, 3);
    auto* flames = AddSystem(root);
    // AddSystem leaves looping off and the rate at zero. Both are set again here and for the smoke
    // below, since neither system queues a burst and would otherwise stay empty.
    flames->main.looping = true;
    flames->main.duration = 8;
    flames->main.startLifetime = MinMaxFloat(0.6f, 1.2f);
    flames->main.startSpeed = MinMaxFloat(1.5f, 3);
    flames->main.startSize = MinMaxFloat(0.8f, 1.6f);
    flames->main.startColor = MinMaxColor(Color(1, 0.8f, 0.4f), Color(1, 0.5f, 0.15f));
    flames->main.gravityModifier = -0.2f;
    // At 40 a second and at most 1.2 s of life about 48 flames are alive at once, well under this
    // cap. Raise the cap along with the rate or the life, or emission will stall.
    flames->main.maxParticles = 120;
    flames->emission.rateOverTime = 40;
    flames->shape.shapeType = ParticleShapeType::Box;
    flames->shape.boxSize = {2.5f, 0.5f, 2.5f};
    flames->transform()->SetLocalRotation(Quaternion::Euler(-90, 0, 0));
    flames->colorOverLifetime.enabled = true;
    flames->colorOverLifetime.color = Flame();
    flames->sizeOverLifetime.enabled = true;
    flames->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0.3f);
    auto* smoke = Child(root, "smoke");
    smoke->main.looping = true;
    smoke->main.duration = 8;
    smoke->main.startLifetime = MinMaxFloat(2.5f, 4);
    smoke->main.startSpeed = MinMaxFloat(1, 2);
    smoke->main.startSize = MinMaxFloat(1.5f, 2.5f);
    smoke->main.startColor = MinMaxColor(kSmoke);
    smoke->main.gravityModifier = -0.1f;
    smoke->main.maxParticles = 80;
    // Few but long-lived puffs: 8 a second for up to 4 s keeps about 32 alive, under the cap of
    // 80.
    smoke->emission.rateOverTime = 8;
    smoke->shape.shapeType = ParticleShapeType::Cone;
    smoke->shape.angle = 15;
    smoke->transform()->SetLocalRotation(Quaternion::Euler(-90, 0, 0));
    smoke->colorOverLifetime.enabled = true;
    smoke->colorOverLifetime.color = FadeOut(Color::White());
    smoke->sizeOverLifetime.enabled = true;
    smoke->sizeOverLifetime.size = AnimationCurve::Linear(0, 0.5f, 1, 2.2f);
    smoke->renderer.blendMode = ParticleBlendMode::Alpha;
    smoke->renderer.sprite = ParticleSprite::Smoke;
    return root;
  });
  return t;
}

const Template& Debris() {
  static Template t("DebrisEffect", [] {
    auto* root = EffectRoot(2.5f);
    Smoke(AddSystem(root), 6, 1.4f, 1.6f, kDust, 2);
    Chunks(Child(root, "bits"), 10, Color(0.55f, 0.5f, 0.45f), 5);
    return root;
  });
  return t;
}

// The parts end one after another: the fireball within 0.9 s, the sparks within 1.1 s and the
// smoke within 3.5 s, just inside the root's 4 s.
const Template& SmallExplosion() {
  static Template t("SmallExplosion", [] {
    auto* root = EffectRoot(4);
    Fireball(AddSystem(root), 24, 3.5f, 0.9f, 9);
    Sparks(Child(root, "sparks"), 40, 16, 1.1f);
    Smoke(Child(root, "smoke"), 14, 3.5f, 3.5f, kSmoke, 4);
    return root;
  });
  return t;
}

// Adds rocks to the parts of the small explosion. Smoke lives up to 5 s here, so the root gets 6
// s.
const Template& BigExplosion() {
  static Template t("BigExplosion", [] {
    auto* root = EffectRoot(6);
    Fireball(AddSystem(root), 40, 6, 1.3f, 14);
    Sparks(Child(root, "sparks"), 70, 24, 1.5f);
    Smoke(Child(root, "smoke"), 24, 6, 5, kSmoke, 6);
    Chunks(Child(root, "rocks"), 30, Color(0.35f, 0.3f, 0.28f), 14);
    return root;
  });
  return t;
}

const Template& CarExplosion() {
  static Template t("CarExplosion", [] {
    // Smoke particles live 2.7 to 4.5 s, so the last of them are gone before the 5 s are up.
    auto* root = EffectRoot(5, 1);
    Fireball(AddSystem(root), 20, 2.8f, 0.8f, 6);
    Sparks(Child(root, "sparks"), 30, 11, 1.0f);
    // Dense enough to hide the wreck when it goes back to the pool.
    Smoke(Child(root, "smoke"), 18, 3, 4.5f, kSmoke, 2.5f);
    Chunks(Child(root, "parts"), 12, Color(0.2f, 0.2f, 0.22f), 7);
    return root;
  });
  return t;
}

const Template& NukeExplosion() {
  static Template t("NukeExplosion", [] {
    // The cap sets this length: it starts after 1.5 s and its particles live up to 10 s, so the
    // last one ends at about 11.5 s.
    auto* root = EffectRoot(14, 4);
    // A huge slow fireball at the ground...
    auto* ball = AddSystem(root);
    Fireball(ball, 60, 16, 4.5f, 10);
    // Must follow Fireball, which sets drag to 2.5. The weaker drag lets the ball keep spreading
    // through its 4.5 s of life.
    ball->limitVelocity.drag = 0.8f;
    // ...a rising column...
    auto* stem = Child(root, "stem");
    // Not looping, so the column is fed for 3 s at 40 a second, about 120 particles in all, below
    // the cap of 200. The last ones fade by about 9 s.
    stem->main.duration = 3;
    stem->main.startLifetime = MinMaxFloat(4, 6);
    stem->main.startSpeed = MinMaxFloat(6, 9);
    stem->main.startSize = MinMaxFloat(5, 8);
    stem->main.startColor = MinMaxColor(Color(1, 0.7f, 0.35f), Color(0.9f, 0.45f, 0.2f));
    stem->main.maxParticles = 200;
    stem->emission.rateOverTime = 40;
    stem->shape.shapeType = ParticleShapeType::Cone;
    stem->shape.angle = 6;
    stem->shape.radius = 2;
    // Tips the cone's forward axis upwards, so the particles rise. With no drag or gravity set
    // they climb 6 × 4 = 24 to 9 × 6 = 54 units, which carries many of them up to the cap at
    // height 30.
    stem->transform()->SetLocalRotation(Quaternion::Euler(-90, 0, 0));
    stem->colorOverLifetime.enabled = true;
    stem->colorOverLifetime.color = Gradient({{0, Color(1, 0.8f, 0.5f)},
                                              {0.4f, Color(0.7f, 0.35f, 0.2f)},
                                              {1, Color(0.35f, 0.3f, 0.3f)}},
                                             {{0, 0.9f}, {0.8f, 0.6f}, {1, 0}});
    stem->renderer.blendMode = ParticleBlendMode::Alpha;
    stem->renderer.sprite = ParticleSprite::Smoke;
    // ...and the mushroom cap rolling out at its top.
    auto* cap = Child(root, "cap");
    cap->transform()->SetLocalPosition({0, 30, 0});
    cap->main.startDelay = 1.5f;
    cap->main.startLifetime = MinMaxFloat(7, 10);
    cap->main.startSpeed = MinMaxFloat(2, 5);
    cap->main.startSize = MinMaxFloat(8, 13);
    cap->main.startRotation = MinMaxFloat(0, 360);
    cap->main.startColor = MinMaxColor(Color(0.95f, 0.55f, 0.3f), Color(0.6f, 0.4f, 0.35f));
    cap->main.gravityModifier = -0.02f;
    cap->main.maxParticles = 120;
    cap->shape.shapeType = ParticleShapeType::Sphere;
    cap->shape.radius = 6;
    // Emits from the surface of the sphere instead of its volume, so the cap starts out as a
    // hollow ball 6 units in radius and swells outwards.
    cap->shape.shell = true;
    cap->limitVelocity.enabled = true;
    cap->limitVelocity.drag = 0.4f;
    cap->colorOverLifetime.enabled = true;
    // Alpha starts at zero and reaches 0.9 after a tenth of the life, 0.7 to 1 s here, so the
    // large cap sprites fade in instead of popping into view.
    cap->colorOverLifetime.color = Gradient({{0, Color(1, 0.7f, 0.45f)},
                                             {0.5f, Color(0.55f, 0.42f, 0.4f)},
                                             {1, Color(0.4f, 0.38f, 0.38f)}},
                                            {{0, 0}, {0.1f, 0.9f}, {0.8f, 0.7f}, {1, 0}});
    cap->sizeOverLifetime.enabled = true;
    cap->sizeOverLifetime.size = AnimationCurve::Linear(0, 0.5f, 1, 1.6f);
    cap->renderer.blendMode = ParticleBlendMode::Alpha;
    cap->renderer.sprite = ParticleSprite::Smoke;
    // Time 0 counts from the end of the start delay, so the cap's 70 particles appear 1.5 s into
    // the effect.
    Burst(cap, 70, 0);
    Smoke(Child(root, "dust ring"), 50, 7, 7, kDust, 18);
    return root;
  });
  return t;
}

// Doesn't use EffectRoot or AddSystem: the trail runs as long as the object carrying it, so
// whoever spawns it must also end it.
const Template& MeteorTrail() {
  static Template t("MeteorTrail", [] {
    auto* root = SceneObject::Create("trail");
    auto* ps = root->AddComponent<ParticleSystem>();
    ps->main.looping = true;
    ps->main.startLifetime = MinMaxFloat(0.4f, 0.9f);
    ps->main.startSpeed = MinMaxFloat(0.2f, 1);
    ps->main.startSize = MinMaxFloat(1, 2);
    ps->main.startColor = MinMaxColor(Color(1, 0.8f, 0.4f), Color(1, 0.45f, 0.1f));
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->main.maxParticles = 300;
    ps->emission.rateOverTime = 0;
    // Emission follows movement, four particles per unit travelled, so a trail at rest emits
    // nothing and a fast one has no gaps. World space leaves the particles behind. With lives up
    // to 0.9 s, the cap of 300 comes into play only above roughly 83 units a second.
    ps->emission.rateOverDistance = 4;
    ps->shape.shapeType = ParticleShapeType::Sphere;
    ps->shape.radius = 0.5f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Flame();
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0.2f);
    return root;
  });
  return t;
}

}  // namespace rubble::Effects
