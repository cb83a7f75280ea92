/*
 * Builds the looks of the explosive weapons, rockets, bullets and portals. Most are pooled
 * one-shots: a static template whose lambda makes a root and fills its systems from the shared
 * presets. The rocket sparks loop on an object without GfxEffect and last as long as their
 * carrier. The two portal functions build no object; they configure a system the caller already
 * owns, and the caller must start it, since playing on awake is switched off.
 */
#include "content/effects/weapon_effects.h"

#include "content/effects/effect_parts.h"
#include "platform/particles.h"
#include "pool/gfx_effect.h"

namespace rubble::Effects {
using namespace parts;

namespace {
// Stars thrown out evenly on a shell, slowing and drooping as they burn out.
void Stars(ParticleSystem* ps, int count, float speed, const Color& a, const Color& b) {
  ps->main.startLifetime = MinMaxFloat(1.4f, 2.1f);
  // A narrow speed range keeps the stars at nearly the same distance, so the burst reads as a
  // round shell: at speed 14 they leave at 11.9 to 14.
  ps->main.startSpeed = MinMaxFloat(speed * 0.85f, speed);
  ps->main.startSize = MinMaxFloat(0.55f, 0.9f);
  ps->main.startColor = MinMaxColor(a, b);
  ps->main.gravityModifier = 0.25f;
  ps->main.maxParticles = count * 2;
  ps->shape.shapeType = ParticleShapeType::Sphere;
  ps->shape.radius = 0.2f;
  ps->shape.shell = true;
  ps->limitVelocity.enabled = true;
  ps->limitVelocity.drag = 1.6f;
  ps->colorOverLifetime.enabled = true;
  // The ramp is white for the first fifth so each star shows its own start colour, then warms.
  // Alpha holds near full until three quarters of the life and drops quickly after that.
  ps->colorOverLifetime.color =
      Gradient({{0, Color::White()}, {0.2f, Color::White()}, {1, Color(1, 0.8f, 0.6f)}},
               {{0, 1}, {0.75f, 0.9f}, {1, 0}});
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0.3f);
  ps->renderer.blendMode = ParticleBlendMode::Additive;
  Burst(ps, count);
}
}  // namespace

const Template& FireworkBurst() {
  static Template t("FireworkBurst", [] {
    // The longest part is the smoke at 3 s, followed by the glitter at 2.2 s and the stars at 2.1
    // s, so all have faded within the root's 4 s.
    auto* root = EffectRoot(4);
    // Two colours of stars, a flash at the heart and falling glitter.
    Stars(AddSystem(root), 90, 14, Color(1, 0.25f, 0.3f), Color(1, 0.55f, 0.2f));
    Stars(Child(root, "stars2"), 60, 9, Color(0.35f, 0.7f, 1), Color(0.9f, 0.4f, 1));
    auto* flash = Child(root, "flash");
    // The fireball preset serves as a flash here through its short life, 0.175 to 0.35 s, and its
    // low speed.
    Fireball(flash, 8, 4, 0.35f, 2);
    Sparks(Child(root, "glitter"), 60, 5, 2.2f);
    Smoke(Child(root, "smoke"), 8, 3, 3, Color(0.7f, 0.68f, 0.66f, 0.35f), 1.5f);
    return root;
  });
  return t;
}

const Template& RocketSparks() {
  static Template t("RocketSparks", [] {
    auto* root = SceneObject::Create("sparks");
    auto* ps = root->AddComponent<ParticleSystem>();
    ps->main.looping = true;
    ps->main.startLifetime = MinMaxFloat(0.25f, 0.6f);
    ps->main.startSpeed = MinMaxFloat(0.5f, 2);
    ps->main.startSize = MinMaxFloat(0.12f, 0.3f);
    ps->main.startColor = MinMaxColor(Color(1, 0.75f, 0.3f), Color(1, 0.4f, 0.1f));
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->main.gravityModifier = 0.4f;
    ps->main.maxParticles = 200;
    // A steady rate over time, so the rocket sheds sparks even when it barely moves. Up to 0.6 s
    // of life keeps about 36 alive, far below the cap of 200.
    ps->emission.rateOverTime = 60;
    ps->shape.shapeType = ParticleShapeType::Cone;
    ps->shape.angle = 20;
    ps->shape.radius = 0.05f;
    ps->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));  // out of the tail, downwards
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Flame();
    ps->renderer.blendMode = ParticleBlendMode::Additive;
    return root;
  });
  return t;
}

// Mostly a pale, half-transparent puff. The few sparks are gone after 0.6 s, while the smoke
// lingers up to 2.2 s of the root's 3 s.
const Template& CanisterPop() {
  static Template t("CanisterPop", [] {
    auto* root = EffectRoot(3);
    Smoke(AddSystem(root), 10, 2, 2.2f, Color(0.8f, 0.78f, 0.74f, 0.6f), 3);
    Sparks(Child(root, "sparks"), 25, 9, 0.6f);
    return root;
  });
  return t;
}

const Template& ChargeBlast() {
  static Template t("ChargeBlast", [] {
    auto* root = EffectRoot(4);
    auto* flash = AddSystem(root);
    flash->main.startLifetime = MinMaxFloat(0.12f, 0.2f);
    flash->main.startSize = MinMaxFloat(7, 9);
    // No speed, so the two large flash sprites stay at the centre and vanish within 0.2 s, leaving
    // the fireball in view.
    flash->main.startSpeed = 0;
    flash->main.startColor = MinMaxColor(Color(1, 1, 0.9f));
    flash->colorOverLifetime.enabled = true;
    flash->colorOverLifetime.color = FadeOut(Color::White());
    flash->renderer.blendMode = ParticleBlendMode::Additive;
    Burst(flash, 2);
    Fireball(Child(root, "fireball"), 26, 4, 0.8f, 12);
    Sparks(Child(root, "sparks"), 50, 20, 0.9f);
    Smoke(Child(root, "smoke"), 16, 4, 4, kSmoke, 5);
    // Must come after all the parts have been added, because it gathers the systems present at
    // this moment. A part added later would miss the flag and not grow with the charge.
    std::vector<ParticleSystem*> systems;
    root->GetComponentsInChildren(systems);
    for (ParticleSystem* ps : systems) ps->main.scaleWithTransform = true;
    // A charge scales its effect by blast radius / 100: at radius 8 this is 1.
    root->transform()->SetLocalScale(Vector3::One() * 12.5f);
    return root;
  });
  return t;
}

// Kept tiny and short, 8 sparks and 2 puffs over by 0.9 s.
const Template& BulletHit() {
  static Template t("BulletHit", [] {
    auto* root = EffectRoot(1.5f);
    Sparks(AddSystem(root), 8, 7, 0.35f);
    Smoke(Child(root, "dust"), 2, 0.9f, 0.9f, kDust, 1.5f);
    return root;
  });
  return t;
}

// Speeds scale with the radius so the sparks suit a ring of any size: a radius of 2 gives 2.2 to 3
// units a second. Local space makes the sparks move along with the portal.
void PortalSwirl(ParticleSystem& ps, const Color& colour, float radius) {
  ps.main.looping = true;
  ps.main.playOnAwake = false;
  ps.main.simulationSpace = ParticleSimulationSpace::Local;
  ps.main.startLifetime = MinMaxFloat(0.7f, 1.0f);
  ps.main.startSpeed = MinMaxFloat(radius * 1.1f, radius * 1.5f);
  ps.main.startSize = MinMaxFloat(0.15f, 0.35f);
  ps.main.startColor = MinMaxColor(colour, Color::White());
  ps.main.maxParticles = 120;
  ps.emission.rateOverTime = 70;
  // Out from the heart in the ring's plane, slowing and fading by the ring.
  ps.shape.shapeType = ParticleShapeType::Cone;
  // A cone opened to 90 degrees is flat, so the sparks spread in the plane across its axis.
  ps.shape.angle = 90;
  ps.shape.radius = 0.2f;
  ps.limitVelocity.enabled = true;
  ps.limitVelocity.drag = 1.5f;
  ps.colorOverLifetime.enabled = true;
  // Fades in over the first fifth of the life, so sparks don't pop up at the heart, then out to
  // nothing.
  ps.colorOverLifetime.color =
      Gradient({{0, Color::White()}, {1, Color::White()}}, {{0, 0}, {0.2f, 1}, {1, 0}});
  ps.renderer.blendMode = ParticleBlendMode::Additive;
}

// Meant to be run once per system: Burst appends, so a second call would queue another 40
// particles. World space leaves the flash where the passage happened even if the portal moves.
void PortalFlash(ParticleSystem& ps, const Color& colour, float radius) {
  ps.main.looping = false;
  ps.main.playOnAwake = false;
  ps.main.simulationSpace = ParticleSimulationSpace::World;
  ps.main.startLifetime = MinMaxFloat(0.35f, 0.6f);
  ps.main.startSpeed = MinMaxFloat(radius * 3, radius * 5);
  ps.main.startSize = MinMaxFloat(0.3f, 0.6f);
  ps.main.startColor = MinMaxColor(Color::White(), colour);
  ps.main.maxParticles = 80;
  ps.emission.rateOverTime = 0;
  ps.shape.shapeType = ParticleShapeType::Cone;
  ps.shape.angle = 90;
  // Starts across nearly the whole opening and is thrown outwards: a radius of 2 gives a disc of
  // 1.8 and speeds of 6 to 10, which the strong drag soon brakes.
  ps.shape.radius = radius * 0.9f;
  ps.limitVelocity.enabled = true;
  ps.limitVelocity.drag = 3;
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.color = FadeOut(Color::White());
  ps.renderer.blendMode = ParticleBlendMode::Additive;
  Burst(&ps, 40);
}

}  // namespace rubble::Effects
