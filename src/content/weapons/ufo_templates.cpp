/*
 * Builds the UFO's template together with those it hands out: the blast it fires, the blast's
 * impact effect, the wreck and the burning debris. The UFO component receives them as component
 * pointers or, for the debris, as the template itself, along with three markers for its flight.
 * Each template is a function-local static, built on first use, so these references stay valid
 * while the game runs. The ship and its blast share one explosion force and radius.
 */
#include "content/weapons/ufo_templates.h"

#include "content/effects/effect_parts.h"
#include "content/effects/effects.h"
#include "content/effects/energy_burst.h"
#include "content/meshes/ufo_meshes.h"
#include "content/meshes/vortex_meshes.h"
#include "content/sounds/sound_library.h"
#include "content/weapons/bomb_templates.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "weapons/framework/destroy_after.h"
#include "weapons/ufo/ufo.h"
#include "weapons/ufo/ufo_blast.h"
#include "weapons/ufo/ufo_destroyed.h"
#include "weapons/ufo/ufo_ship.h"

namespace rubble::WeaponTemplates {
namespace {
using namespace Effects::parts;

// Given to both the blast and the UFO component, so the two stay equal when tuned.
constexpr float kExplosionForce = 2600;
constexpr float kBlastRadius = 8;

// Adds a drawn child without a collider or layer; callers that need those add them to the returned
// object. Each call makes its own material, so a change to one child's material leaves the others
// alone.
SceneObject* MeshChild(Transform* parent, const char* name, std::shared_ptr<Mesh> mesh,
                       const char* shader) {
  auto* o = SceneObject::Create(name, parent);
  o->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
  o->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>(shader);
  return o;
}

// A bare transform that stores a pose relative to the root, so the flight path moves along with
// wherever the UFO is placed.
Transform* Marker(SceneObject* root, const char* name, const Vector3& at, const Vector3& euler) {
  auto* o = SceneObject::Create(name, root->transform());
  o->transform()->SetLocalPosition(at);
  o->transform()->SetLocalRotation(Quaternion::Euler(euler));
  return o->transform();
}

// Where the blast lands: a green burst of energy over ordinary smoke.
const Template& BlastEffect() {
  static Template t("UfoBlastEffect", [] {
    auto* root = EffectRoot(4);
    Effects::AddEnergyBurst(root, {Color(0.7f, 1, 0.6f), Color(0.3f, 1, 0.7f), 11,
                                   Color(0.5f, 1, 0.4f), Color(0.2f, 0.9f, 0.8f), 20, 90});
    Sparks(Child(root, "sparks"), 50, 18, 1.2f);
    Smoke(Child(root, "smoke"), 14, 4, 3.5f, kSmoke, 4);
    return root;
  });
  return t;
}

// The projectile itself: a glowing orb on the blast's own layer, so that it can leave the ship
// without hitting it. The visible orb and sparkle have no colliders; contact is made by the sphere
// on the root.
const Template& Blast() {
  static Template t("UFOBlast", [] {
    auto* root = SceneObject::Create("UFOBlast");
    root->SetLayer(kUfoBlastLayer);
    auto* rb = root->AddComponent<Rigidbody>();
    // Without gravity the orb keeps the velocity it is launched with instead of curving downwards.
    rb->SetUseGravity(false);
    rb->SetMass(1);
    root->AddComponent<SphereCollider>()->SetRadius(0.6f);
    MeshChild(root->transform(), "orb",
              BuildOrbMesh(0.7f, {50, 200, 80, 150}, {120, 255, 160, 190}, 5), "Glow");
    auto* sparkle = root->AddComponent<ParticleSystem>();
    sparkle->main.looping = true;
    // Local space keeps the sparkle wrapped around the orb in flight; in world space it would
    // trail behind.
    sparkle->main.simulationSpace = ParticleSimulationSpace::Local;
    sparkle->main.startLifetime = MinMaxFloat(0.2f, 0.4f);
    sparkle->main.startSpeed = MinMaxFloat(0.5f, 2);
    sparkle->main.startSize = MinMaxFloat(0.6f, 1.4f);
    sparkle->main.startColor =
        MinMaxColor(Color(0.3f, 0.9f, 0.3f, 0.4f), Color(0.2f, 0.8f, 0.6f, 0.3f));
    sparkle->main.maxParticles = 60;
    // At 90 a second and at most 0.4 s of life, about 36 are alive at once, below the cap of 60.
    sparkle->emission.rateOverTime = 90;
    sparkle->shape.shapeType = ParticleShapeType::Sphere;
    sparkle->shape.radius = 0.5f;
    auto* blast = root->AddComponent<UFOBlast>();
    blast->_explosionForce = kExplosionForce;
    blast->_blastRadius = kBlastRadius;
    blast->_disintegrateRadius = 1.5f;
    blast->_shakeAmount = 0.5f;
    blast->_lightIntensity = 2;
    blast->_explosion = SoundLibrary::Get(sounds::BigExplosion);
    blast->_blastPsPrefab = BlastEffect().Get<GfxEffect>();
    // The general debris from Effects, not the Debris function further down, which belongs to the
    // wrecked saucer.
    blast->_debrisPsPrefab = Effects::Debris().Get<GfxEffect>();
    // The ship's layer, Layers::UFO, is not listed here.
    blast->_blastHitLayerMask =
        LayerMask::Of({Layers::Default, Layers::Piece, Layers::Block, Layers::Car});
    return root;
  });
  return t;
}

// The saucer coming apart: three thirds of the hull thrown off in a fireball.
const Template& Wreck() {
  static Template t("UfoDestroyed", [] {
    auto* root = SceneObject::Create("UfoDestroyed");
    auto* fx = root->AddComponent<UfoDestroyed>();
    fx->_timeBeforeRecycle = 4;
    fx->_delayBeforeCallRecyle = 1;
    fx->_scatterSpeed = 5;
    for (int i = 0; i < 3; ++i) {
      auto* shard = MeshChild(root->transform(), "shard", BuildSaucerShardMesh(i), "Lit");
      shard->SetLayer(kProjectileLayer);
      // Steps of 2.1 radians are about 120 degrees, so the shards start at roughly 57, 178 and 298
      // degrees, 0.8 out from the centre.
      shard->transform()->SetLocalPosition(Vector3(std::cos(2.1f * static_cast<float>(i) + 1), 0,
                                                   std::sin(2.1f * static_cast<float>(i) + 1)) *
                                           0.8f);
      // Every shard has its own body and box, so the three can tumble and land separately.
      auto* rb = shard->AddComponent<Rigidbody>();
      rb->SetMass(0.5f);
      shard->AddComponent<BoxCollider>()->SetSize({2.2f, 0.8f, 2.2f});
    }
    auto* ball = Child(root, "fireball");
    Fireball(ball, 30, 5, 1, 8);
    // Set after the Fireball call, so these colours win over whatever the helper chose.
    ball->main.startColor = MinMaxColor(Color(0.8f, 1, 0.7f), Color(1, 0.7f, 0.3f));
    Sparks(Child(root, "sparks"), 60, 20, 1.4f);
    Smoke(Child(root, "smoke"), 16, 4, 4, kSmoke, 3);
    return root;
  });
  return t;
}

// Burning bits raining from where the saucer broke up; made anew each time.
const Template& Debris() {
  static Template t("UfoDebris", [] {
    auto* root = SceneObject::Create("UfoDebris");
    // Long enough for the last ember: emission stops at 1.5 s and an ember lives up to 2.5 s,
    // which makes 4 s. Raise this if either of those grows.
    root->AddComponent<DestroyAfter>()->_lifetime = 4;
    auto* embers = root->AddComponent<ParticleSystem>();
    embers->main.looping = false;
    embers->main.duration = 1.5f;
    // Embers already in the air fall on their own and do not follow the root.
    embers->main.simulationSpace = ParticleSimulationSpace::World;
    embers->main.startLifetime = MinMaxFloat(1.5f, 2.5f);
    embers->main.startSpeed = MinMaxFloat(3, 9);
    embers->main.startSize = MinMaxFloat(0.3f, 0.7f);
    embers->main.startColor = MinMaxColor(Color(1, 0.8f, 0.4f), Color(1, 0.4f, 0.1f));
    embers->main.gravityModifier = 1.5f;
    embers->main.maxParticles = 120;
    // 50 a second for 1.5 s gives about 75 embers, so the cap of 120 is not reached.
    embers->emission.rateOverTime = 50;
    embers->shape.shapeType = ParticleShapeType::Sphere;
    embers->shape.radius = 1.5f;
    embers->colorOverLifetime.enabled = true;
    embers->colorOverLifetime.color = Flame();
    Chunks(Child(root, "bits"), 20, Color(0.55f, 0.58f, 0.64f), 9);
    return root;
  });
  return t;
}

}  // namespace

const Template& UFO() {
  static Template t("UFO", [] {
    auto* root = SceneObject::Create("UFO");
    auto* ufo = root->AddComponent<rubble::UFO>();
    // The saucer comes down from high above the tap, hovers in front of the
    // buildings near the top of the view and leaves up and to the right.
    ufo->_startPos = Marker(root, "Start", {0, 24, -5}, {0, 0, 0});
    ufo->_firePos = Marker(root, "Fire", {0, 11, -5}, {0, 0, 0});
    // The leaving pose is also rolled 20 degrees about z, while the other two markers are level.
    ufo->_endPos = Marker(root, "End", {70, 34, -5}, {0, 0, -20});
    auto* saucer = MeshChild(root->transform(), "Saucer", BuildSaucerMesh(), "Lit");
    saucer->SetLayer(Layers::UFO);
    // Same place as the Start marker; keep the two together, or the saucer would first show
    // somewhere else.
    saucer->transform()->SetLocalPosition({0, 24, -5});
    // Kinematic, so the saucer is moved by code and neither gravity nor hits push it off its path.
    saucer->AddComponent<Rigidbody>()->SetIsKinematic(true);
    saucer->AddComponent<BoxCollider>()->SetSize({5.6f, 1.2f, 5.6f});
    saucer->AddComponent<UFOShip>();
    ufo->_ufoMesh = saucer->transform();
    // The lights and glow are children of the saucer, so they can spin about it and still travel
    // with it.
    ufo->_leftSpinner =
        MeshChild(saucer->transform(), "Lights", BuildSaucerLightsMesh(), "Unlit")->transform();
    ufo->_rightSpinner =
        MeshChild(saucer->transform(), "Glow", BuildSaucerGlowMesh(), "Glow")->transform();
    ufo->_ufoBlast = Blast().Get<UFOBlast>();
    ufo->_explosionForce = kExplosionForce;
    ufo->_blastRadius = kBlastRadius;
    ufo->_fireCoolDownTime = 5;
    ufo->_sound = SoundLibrary::Get(sounds::UfoWarble);
    ufo->_shootSound = SoundLibrary::Get(sounds::UfoShot);
    ufo->_ufoDestroyedVisualEffect = Wreck().Get<UfoDestroyed>();
    // The address of the static template itself, since the debris is instantiated afresh instead
    // of being passed as a component.
    ufo->_ufoDestroyedDebrisEffect = &Debris();
    ufo->_ufoDestroyedSoundEffect = SoundLibrary::Get(sounds::UfoCrash);
    return root;
  });
  return t;
}

}  // namespace rubble::WeaponTemplates
