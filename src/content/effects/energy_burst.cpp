/*
 * Adds two one-shot systems to a root the caller has made, a short flash on the root and a ring on
 * a child, with colours, sizes and speeds taken from the look. The root's lifetime stays the
 * caller's business and must cover the ring's 0.85 s.
 */
#include "content/effects/energy_burst.h"

#include "content/effects/effect_parts.h"

namespace rubble::Effects {

void AddEnergyBurst(SceneObject* root, const EnergyBurstLook& look) {
  using namespace parts;
  auto* flash = AddSystem(root);
  flash->main.startLifetime = MinMaxFloat(0.35f, 0.55f);
  flash->main.startSpeed = MinMaxFloat(0, 1.5f);
  flash->main.startSize = MinMaxFloat(look.flashSize * 0.65f, look.flashSize);
  flash->main.startColor = MinMaxColor(look.flashFrom, look.flashTo);
  flash->main.maxParticles = 12;
  flash->shape.shapeType = ParticleShapeType::Point;
  flash->colorOverLifetime.enabled = true;
  flash->colorOverLifetime.color = FadeOut(Color::White());
  flash->sizeOverLifetime.enabled = true;
  flash->sizeOverLifetime.size = AnimationCurve::Linear(0, 0.4f, 1, 1.3f);
  Burst(flash, 6);
  auto* ring = Child(root, "ring");
  ring->main.startLifetime = MinMaxFloat(0.5f, 0.85f);
  // Speeds stay within a quarter of each other, so the motes travel as a narrow band: a ringSpeed
  // of 20 gives 15 to 20.
  ring->main.startSpeed = MinMaxFloat(look.ringSpeed * 0.75f, look.ringSpeed);
  ring->main.startSize = MinMaxFloat(1, 2);
  ring->main.startColor = MinMaxColor(look.ringFrom, look.ringTo);
  ring->main.maxParticles = look.ringCount * 2;
  ring->shape.shapeType = ParticleShapeType::Sphere;
  ring->shape.radius = 0.5f;
  // Starting on the surface gives each mote an outward direction and leaves the middle to the
  // flash.
  ring->shape.shell = true;
  ring->limitVelocity.enabled = true;
  ring->limitVelocity.drag = 2.5f;
  ring->colorOverLifetime.enabled = true;
  ring->colorOverLifetime.color = FadeOut(Color::White());
  Burst(ring, look.ringCount);
}

}  // namespace rubble::Effects
