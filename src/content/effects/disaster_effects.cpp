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
    ps->main.playOnAwake = false;
    ps->main.duration = 5;
    ps->main.startLifetime = MinMaxFloat(2, 3.5f);
    ps->main.startSpeed = MinMaxFloat(1, 2.8f);
    ps->main.startSize = MinMaxFloat(2, 4);
    ps->main.startRotation = MinMaxFloat(0, 360);
    ps->main.startColor =
        MinMaxColor(Color(0.68f, 0.62f, 0.54f, 0.7f), Color(0.52f, 0.48f, 0.42f, 0.5f));
    ps->main.gravityModifier = -0.02f;
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->main.maxParticles = 500;
    ps->emission.rateOverTime = 130;
    // A wide thin slab along the streets of a side view and across the 3D city.
    ps->shape.shapeType = ParticleShapeType::Box;
    ps->shape.boxSize = {90, 90, 0.5f};
    ps->transform()->SetLocalRotation(Quaternion::Euler(-90, 0, 0));  // emit upwards
    ps->colorOverLifetime.enabled = true;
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
    sparks->main.startColor = MinMaxColor(Color(0.9f, 0.95f, 1), Color(0.6f, 0.75f, 1));
    Smoke(Child(root, "smoke"), 8, 2.5f, 2, kDust, 2);
    return root;
  });
  return t;
}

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

}  // namespace rubble::Effects
