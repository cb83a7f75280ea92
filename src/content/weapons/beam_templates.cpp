/*
 * Assembles the two held beams and the templates of the weapons that go with them. BuildBeams
 * makes both emitters as scene objects and returns their components, already wired to the particle
 * systems, sounds and core line they drive. Every particle system goes through Looping, which
 * leaves it waiting to be played, so a new beam shows nothing. The weapon templates are built
 * separately and hold no link to the emitters here.
 */
#include "content/weapons/beam_templates.h"

#include "content/effects/effects.h"
#include "content/sounds/sound_library.h"
#include "content/weapons/bomb_templates.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "pool/gfx_effect.h"
#include "weapons/beams/gravity_beam.h"
#include "weapons/beams/gravity_weapon.h"
#include "weapons/beams/particle_beam.h"
#include "weapons/beams/particle_beam_weapon.h"
#include "weapons/framework/spin.h"

namespace rubble {
namespace {

// World space leaves emitted particles on their own path when the emitter moves; Local carries
// them along with it.
ParticleSystem* Looping(SceneObject* o, ParticleSimulationSpace space) {
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->main.looping = true;
  ps->main.duration = 1;
  ps->main.playOnAwake = false;
  ps->main.simulationSpace = space;
  return ps;
}

// The colour keys are white so that a particle's start colour passes through unchanged and only
// alpha varies. Fade(1) climbs to 1 at 15% of the life, sinks to 0.7 at 70% and ends at 0, so
// particles neither pop in nor cut out.
Gradient Fade(float peak) {
  return Gradient({{0, Color::White()}, {1, Color::White()}},
                  {{0, 0}, {0.15f, peak}, {0.7f, peak * 0.7f}, {1, 0}});
}

// A soft throbbing light that stays on its object while the beam is on.
void Glow(SceneObject* o, Vector2 size, const Color& from, const Color& to) {
  // At 40 a second and 0.28 s of life about 11 particles overlap at once, well under the cap of
  // 30. Their differing sizes and staggered fades make the throb.
  auto* glow = Looping(o, ParticleSimulationSpace::Local);
  glow->main.startLifetime = 0.28f;
  glow->main.startSpeed = 0;
  glow->main.startSize = MinMaxFloat(size.x, size.y);
  glow->main.startColor = MinMaxColor(from, to);
  glow->main.maxParticles = 30;
  glow->emission.rateOverTime = 40;
  glow->shape.shapeType = ParticleShapeType::Point;
  glow->colorOverLifetime.enabled = true;
  glow->colorOverLifetime.color = Fade(1);
}

// The particle beam: a stream of light pouring down from a glowing emitter,
// a bright core line to what it strikes, and sparks thrown up there.
ParticleBeam* BuildParticleBeam(float height) {
  auto* root = SceneObject::Create("ParticleBeamEmitter");
  root->transform()->SetPosition({0, height, 0});
  auto* beam = root->AddComponent<ParticleBeam>();
  beam->_blastForce = 8;
  beam->_blastRadius = 2.5f;
  beam->_hitDelay = 0.25f;
  beam->_disintegrateRadius = 1;
  beam->_lightIntensity = 0.05f;  // the scene brightens a little while it strikes
  beam->_maxIntensity = 0.5f;
  beam->_audio = SoundLibrary::Get(sounds::BeamHum);
  beam->_debrisPsPrefab = Effects::Debris().Get<GfxEffect>();

  auto* streamObject = SceneObject::Create("stream", root->transform());
  streamObject->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));  // pour downwards
  auto* stream = Looping(streamObject, ParticleSimulationSpace::World);
  stream->main.startLifetime = MinMaxFloat(0.5f, 0.7f);
  // With lives of 0.5 to 0.7 s a particle covers between 27.5 (55 * 0.5) and 52.5 (75 * 0.7)
  // units, which limits how far below the emitter the stream can reach.
  stream->main.startSpeed = MinMaxFloat(55, 75);
  stream->main.startSize = MinMaxFloat(0.25f, 0.6f);
  stream->main.startColor = MinMaxColor(Color(0.5f, 0.85f, 1, 0.6f), Color(0.2f, 0.6f, 1, 0.5f));
  stream->main.maxParticles = 300;
  stream->emission.rateOverTime = 220;
  stream->shape.shapeType = ParticleShapeType::Cone;
  stream->shape.angle = 1.5f;
  stream->shape.radius = 0.35f;
  // The stream ends on what it meets, and a saucer it meets comes down.
  stream->collision.enabled = true;
  // The loss is a fraction of the lifetime, so 1 ends a particle at its first contact.
  stream->collision.lifetimeLoss = 1;
  stream->collision.sendCollisionMessages = true;
  stream->collision.collidesWith = LayerMask::Of(
      {Layers::Default, Layers::Piece, Layers::Block, Layers::Ground, Layers::UFO, Layers::Car});
  beam->_particleBeam = stream;

  Glow(SceneObject::Create("glow", streamObject->transform()), {2.2f, 3.2f},
       Color(0.4f, 0.8f, 1, 0.45f), Color(0.6f, 0.9f, 1, 0.6f));

  auto* coreObject = SceneObject::Create("core", root->transform());
  auto* core = coreObject->AddComponent<LineRenderer>();
  core->sharedMaterial = std::make_shared<Material>("Glow");
  // Two points make one straight segment. Neither is placed here and the line starts disabled, so
  // both must be set before it is shown.
  core->SetPositionCount(2);
  core->startWidth = 0.9f;
  core->endWidth = 0.6f;
  core->SetColors(Color(0.25f, 0.7f, 1, 0.8f), Color(0.5f, 0.9f, 1, 0.9f));
  core->SetEnabled(false);
  beam->_core = core;

  auto* sparksObject = SceneObject::Create("impact", root->transform());
  sparksObject->transform()->SetLocalRotation(Quaternion::Euler(-90, 0, 0));  // spray upwards
  auto* sparks = Looping(sparksObject, ParticleSimulationSpace::World);
  sparks->main.startLifetime = MinMaxFloat(0.3f, 0.7f);
  sparks->main.startSpeed = MinMaxFloat(6, 14);
  sparks->main.startSize = MinMaxFloat(0.15f, 0.4f);
  sparks->main.startColor = MinMaxColor(Color(0.7f, 1, 1), Color(1, 0.8f, 0.4f));
  sparks->main.gravityModifier = 2;
  sparks->main.maxParticles = 200;
  sparks->emission.rateOverTime = 140;
  sparks->shape.shapeType = ParticleShapeType::Cone;
  sparks->shape.angle = 50;
  sparks->shape.radius = 0.6f;
  beam->_impact = sparks;
  return beam;
}

// The gravity beam: violet sparks falling into a throbbing knot of light.
GravityBeam* BuildGravityBeam() {
  auto* root = SceneObject::Create("GravityBeamEmitter");
  auto* beam = root->AddComponent<GravityBeam>();
  // The ground is left out, so it can't be selected.
  beam->_selectableLayers =
      LayerMask::Of({Layers::Default, Layers::Piece, Layers::Block, Layers::Car});
  beam->_explosion = SoundLibrary::Get(sounds::GravityHum);

  auto* swirlObject = SceneObject::Create("swirl", root->transform());
  auto* spin = swirlObject->AddComponent<Spin>();
  spin->_degreesPerSecond = 220;
  auto* swirl = Looping(swirlObject, ParticleSimulationSpace::Local);
  const float radius = 4.5f, life = 0.8f;
  swirl->main.startLifetime = life;
  // A sphere emits outwards, so the negative speed pulls sparks in. The fastest moves at 4.5 / 0.8
  // = 5.6 units a second and reaches the centre just as it dies; the slowest covers 3.6 units and
  // fades 0.9 short. Change radius or life and the speeds follow.
  swirl->main.startSpeed = MinMaxFloat(-radius / life, -radius / life * 0.8f);
  swirl->main.startSize = MinMaxFloat(0.25f, 0.6f);
  swirl->main.startColor = MinMaxColor(Color(0.7f, 0.25f, 1, 0.7f), Color(1, 0.35f, 0.8f, 0.6f));
  swirl->main.maxParticles = 300;
  swirl->emission.rateOverTime = 260;
  swirl->shape.shapeType = ParticleShapeType::Sphere;
  swirl->shape.radius = radius;
  // Sparks must start on the surface: one born further in would shoot past the centre before its
  // life ran out.
  swirl->shape.shell = true;
  swirl->colorOverLifetime.enabled = true;
  swirl->colorOverLifetime.color = Fade(1);
  beam->_gravityBeam = swirl;

  Glow(SceneObject::Create("knot", swirlObject->transform()), {2, 3.5f},
       Color(0.6f, 0.1f, 0.9f, 0.35f), Color(0.9f, 0.3f, 1, 0.45f));
  return beam;
}

}  // namespace

namespace WeaponTemplates {

// The static is constructed on the first call and shared by later ones, so the returned reference
// stays valid.
const Template& ParticleBeamWeapon() {
  static Template t("ParticleBeam", [] {
    auto* root = SceneObject::Create("ParticleBeam");
    // The class needs its namespace spelled out, because the function of the same name hides it
    // here.
    root->AddComponent<rubble::ParticleBeamWeapon>()->_fireCoolDownTime = 1;
    return root;
  });
  return t;
}

// The template is named "GravityBeam", not after this function or the component class.
const Template& GravityWeapon() {
  static Template t("GravityBeam", [] {
    auto* root = SceneObject::Create("GravityBeam");
    root->AddComponent<rubble::GravityWeapon>()->_fireCoolDownTime = 1;
    return root;
  });
  return t;
}

}  // namespace WeaponTemplates

// The order must match the fields of Beams. Each call creates a new pair of emitters, so calling
// again adds to the scene.
Beams BuildBeams(float emitterHeight) {
  return {BuildParticleBeam(emitterHeight), BuildGravityBeam()};
}

}  // namespace rubble
