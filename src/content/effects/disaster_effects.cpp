/*
 * Builds the particle templates for lightning, storms, gusts, tornadoes, ground dust and water
 * splashes. Every public function keeps its Template in a static local, made on the first call,
 * and returns a reference to that same one afterwards. Brief effects start from EffectRoot, apart
 * from the water splash; lasting ones put looping systems on or under a plain object. Emitters
 * send particles along their own +z, so the rotations decide where things fly. Helpers such as
 * Smoke, Sparks and Chunks run before the lines that override parts of their look.
 */
#include "content/effects/disaster_effects.h"

#include "content/effects/effect_parts.h"
#include "platform/particles.h"
#include "pool/gfx_effect.h"

namespace rubble::Effects {
using namespace parts;

const Template& GroundDust() {
  static Template t("GroundDust", [] {
    auto* root = SceneObject::Create("dust");
    auto* ps = root->AddComponent<ParticleSystem>();
    ps->main.looping = true;
    // The dust stays off until something plays it, and then loops until it is stopped.
    ps->main.playOnAwake = false;
    ps->main.duration = 5;
    ps->main.startLifetime = MinMaxFloat(2, 3.5f);
    ps->main.startSpeed = MinMaxFloat(1, 2.8f);
    ps->main.startSize = MinMaxFloat(2, 4);
    ps->main.startRotation = MinMaxFloat(0, 360);
    ps->main.startColor =
        MinMaxColor(Color(0.68f, 0.62f, 0.54f, 0.7f), Color(0.52f, 0.48f, 0.42f, 0.5f));
    // Negative gravity lifts the dust gently, on top of the upward start speed.
    ps->main.gravityModifier = -0.02f;
    // Puffs already in the air stay where they are if the emitter is moved.
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    // Room for the steady state: 130 a second for at most 3.5 s is 455 alive, below the cap of
    // 500. Raise both together.
    ps->main.maxParticles = 500;
    ps->emission.rateOverTime = 130;
    // A wide thin slab along the streets of a side view and across the 3D city.
    ps->shape.shapeType = ParticleShapeType::Box;
    // The rotation below stands the box's thin z axis upright, so this is 90 by 90 on the ground
    // and half a unit high.
    ps->shape.boxSize = {90, 90, 0.5f};
    ps->transform()->SetLocalRotation(Quaternion::Euler(-90, 0, 0));  // emit upwards
    ps->colorOverLifetime.enabled = true;
    // Fading in over the first fifth of the life keeps puffs from popping into view; a 3 s puff is
    // at full strength after 0.6 s.
    ps->colorOverLifetime.color =
        Gradient({{0, Color::White()}, {1, Color::White()}}, {{0, 0}, {0.2f, 1}, {1, 0}});
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = AnimationCurve::Linear(0, 0.5f, 1, 1.6f);
    ps->rotationOverLifetime.enabled = true;
    ps->rotationOverLifetime.angularVelocity = MinMaxFloat(-25, 25);
    ps->renderer.blendMode = ParticleBlendMode::Alpha;
    ps->renderer.sprite = ParticleSprite::Smoke;
    return root;
  });
  return t;
}

const Template& LightningStrike() {
  static Template t("LightningStrike", [] {
    auto* root = EffectRoot(2.5f);
    // A white-blue flash where the bolt lands, sparks thrown up and a puff.
    auto* flash = AddSystem(root);
    flash->main.startLifetime = MinMaxFloat(0.12f, 0.25f);
    // With no speed and a point shape the flashes lie on top of each other, and additive blending
    // sums them into one bright spot.
    flash->main.startSpeed = 0;
    flash->main.startSize = MinMaxFloat(5, 8);
    flash->main.startColor = MinMaxColor(Color(0.85f, 0.9f, 1), Color(0.7f, 0.8f, 1));
    flash->main.maxParticles = 8;
    flash->shape.shapeType = ParticleShapeType::Point;
    flash->colorOverLifetime.enabled = true;
    flash->colorOverLifetime.color = FadeOut(Color::White());
    flash->renderer.blendMode = ParticleBlendMode::Additive;
    Burst(flash, 3);
    auto* sparks = Child(root, "sparks");
    Sparks(sparks, 45, 12, 0.8f);
    // Has to follow Sparks, so that the bolt's blue-white is the colour that remains.
    sparks->main.startColor = MinMaxColor(Color(0.9f, 0.95f, 1), Color(0.6f, 0.75f, 1));
    Smoke(Child(root, "smoke"), 8, 2.5f, 2, kDust, 2);
    return root;
  });
  return t;
}

// Two layers with different timing: a dark cloud, and a large glow that is gone within 0.3 s.
const Template& StormBurst() {
  static Template t("StormBurst", [] {
    auto* root = EffectRoot(4);
    Smoke(AddSystem(root), 18, 9, 3.5f, Color(0.3f, 0.32f, 0.4f, 0.8f), 3);
    auto* glow = Child(root, "glow");
    glow->main.startLifetime = MinMaxFloat(0.15f, 0.3f);
    glow->main.startSpeed = 0;
    glow->main.startSize = MinMaxFloat(10, 16);
    glow->main.startColor = MinMaxColor(Color(0.6f, 0.65f, 1, 0.8f));
    glow->main.maxParticles = 4;
    glow->shape.shapeType = ParticleShapeType::Point;
    glow->colorOverLifetime.enabled = true;
    glow->colorOverLifetime.color = FadeOut(Color::White());
    glow->renderer.blendMode = ParticleBlendMode::Additive;
    Burst(glow, 2);
    return root;
  });
  return t;
}

namespace {
// A looping system of a weapon, not pooled: it plays while its weapon is out.
ParticleSystem* Looping(SceneObject* parent, const char* name, float rate, int max) {
  // Each system gets its own child object, so it can be placed and turned without moving its
  // siblings. World space leaves emitted particles behind when the parent moves. `max` should
  // exceed `rate` times the typical lifetime, or emission stalls at the cap.
  auto* ps = SceneObject::Create(name, parent->transform())->AddComponent<ParticleSystem>();
  ps->main.looping = true;
  ps->main.duration = 5;
  ps->main.simulationSpace = ParticleSimulationSpace::World;
  ps->main.maxParticles = max;
  ps->emission.rateOverTime = rate;
  return ps;
}
}  // namespace

// Three independent layers at different depths and heights, all driven towards +x; positions are
// relative to the storm's root.
const Template& HurricaneStorm() {
  static Template t("HurricaneStorm", [] {
    auto* root = SceneObject::Create("storm");
    // Dark cloud racing along the top of the view.
    auto* cloud = Looping(root, "cloud", 14, 90);
    cloud->transform()->SetLocalPosition({-45, 17, 10});
    cloud->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));  // emit along +x
    // Together with the speed this sets the reach: 12 for 5 s is 60 units and 18 for 7 s is 126,
    // so cloud born at x -45 gets to between 15 and 81 before it dies.
    cloud->main.startLifetime = MinMaxFloat(5, 7);
    cloud->main.startSpeed = MinMaxFloat(12, 18);
    cloud->main.startSize = MinMaxFloat(9, 15);
    cloud->main.startRotation = MinMaxFloat(0, 360);
    cloud->main.startColor =
        MinMaxColor(Color(0.32f, 0.34f, 0.4f, 0.75f), Color(0.45f, 0.47f, 0.52f, 0.6f));
    cloud->shape.shapeType = ParticleShapeType::Box;
    // After the yaw of 90 the box's x lies along the world's z: 60 units deep, 8 high (y 13 to 21)
    // and 1 thick along the wind.
    cloud->shape.boxSize = {60, 8, 1};
    cloud->colorOverLifetime.enabled = true;
    // Alpha holds between 15 and 85 percent of the life, so clouds appear and vanish softly at the
    // ends of their run.
    cloud->colorOverLifetime.color = Gradient({{0, Color::White()}, {1, Color::White()}},
                                              {{0, 0}, {0.15f, 1}, {0.85f, 1}, {1, 0}});
    cloud->renderer.blendMode = ParticleBlendMode::Alpha;
    cloud->renderer.sprite = ParticleSprite::Smoke;
    // Rain driven sideways.
    auto* rain = Looping(root, "rain", 420, 900);
    rain->transform()->SetLocalPosition({-10, 22, 0});
    rain->transform()->SetLocalRotation(Quaternion::Euler(60, 90, 0));  // down and along +x
    // Drops cover 39 to 49 units in this time and fall about 34 to 43 of them. They do not fade,
    // so a shorter life could end them in mid-air within view.
    rain->main.startLifetime = 1.3f;
    rain->main.startSpeed = MinMaxFloat(30, 38);
    rain->main.startSize = MinMaxFloat(0.14f, 0.24f);
    rain->main.startColor = MinMaxColor(Color(0.78f, 0.83f, 0.92f, 0.65f));
    rain->shape.shapeType = ParticleShapeType::Box;
    // The box tilts with the emitter: 80 units run along z, while the 90 lie on a slope covering
    // about 78 in x and 45 in height. Drops therefore start at many heights, not from one level.
    rain->shape.boxSize = {80, 90, 1};
    rain->renderer.blendMode = ParticleBlendMode::Alpha;
    // Dust and grit blown along the street.
    auto* dust = Looping(root, "dust", 40, 200);
    dust->transform()->SetLocalPosition({-30, -1, 0});
    dust->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    dust->main.startLifetime = MinMaxFloat(2, 3.5f);
    dust->main.startSpeed = MinMaxFloat(14, 22);
    dust->main.startSize = MinMaxFloat(1.5f, 3);
    dust->main.startRotation = MinMaxFloat(0, 360);
    // Multiplying by white with alpha 0.6 keeps the dust's hue and only thins it.
    dust->main.startColor = MinMaxColor(kDust * Color(1, 1, 1, 0.6f));
    dust->shape.shapeType = ParticleShapeType::Box;
    dust->shape.boxSize = {60, 4, 1};
    dust->colorOverLifetime.enabled = true;
    dust->colorOverLifetime.color = FadeOut(Color::White());
    dust->renderer.blendMode = ParticleBlendMode::Alpha;
    dust->renderer.sprite = ParticleSprite::Smoke;
    return root;
  });
  return t;
}

const Template& GustStreak() {
  static Template t("GustStreak", [] {
    auto* root = EffectRoot(2);
    // In front of the storeys the gust runs through, so a side view sees it.
    auto* streak = AddSystem(root);
    streak->transform()->SetLocalPosition({0, 0, -4});
    streak->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));  // along +x
    streak->main.startLifetime = MinMaxFloat(0.6f, 1.1f);
    streak->main.startSpeed = MinMaxFloat(16, 26);
    streak->main.startSize = MinMaxFloat(1.4f, 3);
    streak->main.startColor =
        MinMaxColor(Color(0.86f, 0.85f, 0.8f, 0.7f), Color(0.68f, 0.64f, 0.58f, 0.6f));
    streak->main.maxParticles = 60;
    streak->shape.shapeType = ParticleShapeType::Cone;
    streak->shape.angle = 8;
    streak->shape.radius = 2.5f;
    streak->limitVelocity.enabled = true;
    // Drag makes the streak shoot out and then slow down; without it the fastest, longest-lived
    // puff would travel 26 times 1.1, almost 29 units.
    streak->limitVelocity.drag = 1.5f;
    streak->colorOverLifetime.enabled = true;
    streak->colorOverLifetime.color = FadeOut(Color::White());
    streak->sizeOverLifetime.enabled = true;
    streak->sizeOverLifetime.size = AnimationCurve::Linear(0, 0.6f, 1, 1.8f);
    streak->renderer.blendMode = ParticleBlendMode::Alpha;
    streak->renderer.sprite = ParticleSprite::Smoke;
    Burst(streak, 34);
    auto* bits = Child(root, "bits");
    bits->transform()->SetLocalPosition({0, 0, -4});
    bits->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    Chunks(bits, 10, Color(0.42f, 0.38f, 0.33f), 18);
    // The shape is set after Chunks so the bits leave in a cone along the gust, wider than the
    // streak's 8 degrees.
    bits->shape.shapeType = ParticleShapeType::Cone;
    bits->shape.angle = 15;
    return root;
  });
  return t;
}

// Two layers: soft dust that slows, swells and fades, and small grit that is thrown faster and
// falls back.
const Template& TornadoDust() {
  static Template t("TornadoDust", [] {
    auto* root = SceneObject::Create("foot");
    auto* dust = Looping(root, "dust", 45, 220);
    dust->transform()->SetLocalRotation(Quaternion::Euler(-90, 0, 0));  // up and out
    dust->main.startLifetime = MinMaxFloat(1.2f, 2.4f);
    dust->main.startSpeed = MinMaxFloat(3, 7);
    dust->main.startSize = MinMaxFloat(1.5f, 3.5f);
    dust->main.startRotation = MinMaxFloat(0, 360);
    dust->main.startColor =
        MinMaxColor(Color(0.6f, 0.52f, 0.42f, 0.75f), Color(0.48f, 0.42f, 0.36f, 0.6f));
    dust->shape.shapeType = ParticleShapeType::Cone;
    // So wide a cone throws the dust outwards more than up at its rim, giving a skirt round the
    // foot.
    dust->shape.angle = 55;
    dust->shape.radius = 1.5f;
    dust->limitVelocity.enabled = true;
    dust->limitVelocity.drag = 1;
    dust->colorOverLifetime.enabled = true;
    dust->colorOverLifetime.color = FadeOut(Color::White());
    dust->sizeOverLifetime.enabled = true;
    dust->sizeOverLifetime.size = AnimationCurve::Linear(0, 0.6f, 1, 1.8f);
    dust->rotationOverLifetime.enabled = true;
    // The range is symmetric, so puffs turn either way, up to half a turn a second.
    dust->rotationOverLifetime.angularVelocity = MinMaxFloat(-180, 180);
    dust->renderer.blendMode = ParticleBlendMode::Alpha;
    dust->renderer.sprite = ParticleSprite::Smoke;
    auto* grit = Looping(root, "grit", 30, 120);
    grit->transform()->SetLocalRotation(Quaternion::Euler(-90, 0, 0));
    grit->main.startLifetime = MinMaxFloat(0.8f, 1.6f);
    grit->main.startSpeed = MinMaxFloat(6, 12);
    grit->main.startSize = MinMaxFloat(0.12f, 0.3f);
    grit->main.startColor = MinMaxColor(Color(0.35f, 0.3f, 0.26f), Color(0.5f, 0.45f, 0.4f));
    // Full gravity pulls the grit down in an arc, whereas the dust has no gravity set here.
    grit->main.gravityModifier = 1;
    grit->shape.shapeType = ParticleShapeType::Cone;
    grit->shape.angle = 35;
    grit->shape.radius = 1;
    grit->renderer.blendMode = ParticleBlendMode::Alpha;
    return root;
  });
  return t;
}

// A small one-shot puff with a few chunks, built entirely from the shared helpers.
const Template& TornadoDestroy() {
  static Template t("TornadoDestroy", [] {
    auto* root = EffectRoot(2);
    Smoke(AddSystem(root), 8, 2, 1.5f, kDust, 3);
    Chunks(Child(root, "bits"), 8, Color(0.5f, 0.46f, 0.42f), 6);
    return root;
  });
  return t;
}

// Both systems have playOnAwake off, so creating a copy shows nothing; spray and mist have to be
// played each time water is struck.
const Template& WaterSplash() {
  static Template t("WaterSplash", [] {
    auto* root = SceneObject::Create("splash");
    auto* spray = AddSystem(root);
    spray->main.playOnAwake = false;
    spray->transform()->SetLocalRotation(Quaternion::Euler(-90, 0, 0));  // up
    spray->main.startLifetime = MinMaxFloat(0.6f, 1.2f);
    spray->main.startSpeed = MinMaxFloat(5, 11);
    spray->main.startSize = MinMaxFloat(0.25f, 0.6f);
    spray->main.startColor = MinMaxColor(Color(0.9f, 0.95f, 1, 0.9f), Color(0.6f, 0.8f, 1, 0.8f));
    // Doubled gravity bends the drops back down quickly, so the spray reads as heavy water rather
    // than smoke.
    spray->main.gravityModifier = 2;
    spray->main.maxParticles = 120;
    spray->shape.shapeType = ParticleShapeType::Cone;
    spray->shape.angle = 25;
    spray->shape.radius = 0.6f;
    spray->colorOverLifetime.enabled = true;
    spray->colorOverLifetime.color = FadeOut(Color::White());
    spray->renderer.blendMode = ParticleBlendMode::Alpha;
    // All 40 drops leave in one burst; the cap of 120 has room for three overlapping splashes.
    Burst(spray, 40);
    auto* mist = Child(root, "mist");
    mist->main.playOnAwake = false;
    Smoke(mist, 6, 2.2f, 1.4f, Color(0.85f, 0.92f, 1, 0.5f), 2);
    return root;
  });
  return t;
}

}  // namespace rubble::Effects
