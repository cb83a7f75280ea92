/*
 * Turns a few numbers (count, size, life, speed, colour) into configured particle systems. A
 * caller makes a root with EffectRoot, puts one system on the root itself with AddSystem and
 * further ones on named children with Child, then hands each to a preset such as Smoke or Sparks.
 * The presets overwrite the settings they need and end by queuing a burst, so a caller that wants
 * to change a value must do so after the preset call. Settings a preset leaves alone keep the
 * system's defaults.
 */
#include "content/effects/effect_parts.h"

#include "platform/particles.h"
#include "pool/gfx_effect.h"

namespace rubble::Effects::parts {

// With looping off and a rate of zero, the system emits nothing until a burst is queued. Callers
// that want a steady stream must set the rate again.
ParticleSystem* AddSystem(SceneObject* o) {
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->main.looping = false;
  ps->main.simulationSpace = ParticleSimulationSpace::World;
  ps->emission.rateOverTime = 0;
  return ps;
}

ParticleSystem* Child(SceneObject* root, const char* name) {
  return AddSystem(SceneObject::Create(name, root->transform()));
}

// The root has no particle system of its own yet. Its lifetime should cover the longest particle
// life of its parts, since the presets don't adjust it.
SceneObject* EffectRoot(float lifetime, float fade) {
  auto* root = SceneObject::Create("effect");
  auto* fx = root->AddComponent<GfxEffect>();
  fx->_timeBeforeRecycle = lifetime;
  fx->_delayBeforeCallRecyle = fade;
  return root;
}

// Appends to the list, so a second call on the same system adds to the first burst instead of
// replacing it.
void Burst(ParticleSystem* ps, int count, float time) {
  ps->emission.bursts.push_back({time, count, 1, 0.01f});
}

Gradient FadeOut(const Color& c) {
  return Gradient({{0, c}, {1, c}}, {{0, 1}, {0.7f, 0.6f}, {1, 0}});
}

Gradient Flame() {
  return Gradient({{0, Color(1, 0.95f, 0.7f)},
                   {0.25f, Color(1, 0.6f, 0.15f)},
                   {0.6f, Color(0.8f, 0.2f, 0.05f)},
                   {1, Color(0.2f, 0.05f, 0.02f)}},
                  {{0, 1}, {0.5f, 0.8f}, {1, 0}});
}

// The full values are upper bounds and each particle draws from a range below them: size 3.2, life
// 5.5 and speed 3.5 give sizes 1.92 to 3.2, lives 3.3 to 5.5 s and speeds 1.05 to 3.5.
void Smoke(ParticleSystem* ps, int count, float size, float life, const Color& c, float speed) {
  ps->main.startLifetime = MinMaxFloat(life * 0.6f, life);
  ps->main.startSpeed = MinMaxFloat(speed * 0.3f, speed);
  ps->main.startSize = MinMaxFloat(size * 0.6f, size);
  ps->main.startRotation = MinMaxFloat(0, 360);
  // Darkening by 0.8 scales alpha too, so 0.2 is added back: an opaque colour stays at 1 and kDust
  // goes from 0.75 to 0.8.
  ps->main.startColor = MinMaxColor(c, c * 0.8f + Color(0, 0, 0, 0.2f));
  ps->main.gravityModifier = -0.03f;
  ps->main.maxParticles = count * 2;
  ps->shape.shapeType = ParticleShapeType::Sphere;
  ps->shape.radius = size * 0.4f;
  ps->limitVelocity.enabled = true;
  ps->limitVelocity.drag = 1.2f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = FadeOut(Color::White());
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.size = AnimationCurve::Linear(0, 0.6f, 1, 1.8f);
  ps->rotationOverLifetime.enabled = true;
  ps->rotationOverLifetime.angularVelocity = MinMaxFloat(-20, 20);
  ps->renderer.blendMode = ParticleBlendMode::Alpha;
  ps->renderer.sprite = ParticleSprite::Smoke;
  Burst(ps, count);
}

void Fireball(ParticleSystem* ps, int count, float size, float life, float speed) {
  ps->main.startLifetime = MinMaxFloat(life * 0.5f, life);
  ps->main.startSpeed = MinMaxFloat(speed * 0.2f, speed);
  ps->main.startSize = MinMaxFloat(size * 0.5f, size);
  ps->main.startRotation = MinMaxFloat(0, 360);
  ps->main.startColor = MinMaxColor(Color(1, 0.9f, 0.6f), Color(1, 0.6f, 0.2f));
  ps->main.maxParticles = count * 2;
  ps->shape.shapeType = ParticleShapeType::Sphere;
  ps->shape.radius = size * 0.3f;
  ps->limitVelocity.enabled = true;
  ps->limitVelocity.drag = 2.5f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = Flame();
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.size =
      AnimationCurve({{0, 0.4f, 0, 3}, {0.3f, 1, 0.5f, 0.5f}, {1, 1.2f, 0, 0}});
  ps->renderer.blendMode = ParticleBlendMode::Additive;
  Burst(ps, count);
}

void Sparks(ParticleSystem* ps, int count, float speed, float life) {
  ps->main.startLifetime = MinMaxFloat(life * 0.5f, life);
  ps->main.startSpeed = MinMaxFloat(speed * 0.4f, speed);
  ps->main.startSize = MinMaxFloat(0.08f, 0.2f);
  ps->main.startColor = MinMaxColor(Color(1, 0.85f, 0.4f), Color(1, 0.5f, 0.1f));
  ps->main.gravityModifier = 1;
  ps->main.maxParticles = count * 2;
  ps->shape.shapeType = ParticleShapeType::Sphere;
  ps->shape.radius = 0.3f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = FadeOut(Color::White());
  Burst(ps, count);
}

void Chunks(ParticleSystem* ps, int count, const Color& c, float speed) {
  ps->main.startLifetime = MinMaxFloat(0.8f, 1.6f);
  ps->main.startSpeed = MinMaxFloat(speed * 0.4f, speed);
  ps->main.startSize = MinMaxFloat(0.12f, 0.3f);
  // Same alpha correction as in Smoke: an opaque colour gets 0.6 + 0.4 = 1.
  ps->main.startColor = MinMaxColor(c, c * 0.6f + Color(0, 0, 0, 0.4f));
  ps->main.gravityModifier = 1.5f;
  ps->main.maxParticles = count * 2;
  ps->shape.shapeType = ParticleShapeType::Sphere;
  ps->shape.radius = 0.5f;
  ps->collision.enabled = true;
  ps->collision.bounce = 0.3f;
  ps->collision.dampen = 0.4f;
  // Chunks bounce off layer 12 only and pass through whatever is on other layers.
  ps->collision.collidesWith = LayerMask::Of({12});
  ps->renderer.blendMode = ParticleBlendMode::Alpha;
  Burst(ps, count);
}

}  // namespace rubble::Effects::parts
