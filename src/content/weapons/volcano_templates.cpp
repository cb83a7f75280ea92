/*
 * Builds the volcano's template and the fireball it throws. The volcano is a body that starts flat
 * and is raised by its component, with a crater burst hung beside it on the root. The component
 * gets the body's transform, the burst's fire system and the fireball template's component, and
 * drives the eruption through them. Body scale and crater height both depend on kRisenScale.
 */
#include "content/weapons/volcano_templates.h"

#include "content/effects/effect_parts.h"
#include "content/effects/effects.h"
#include "content/meshes/volcano_meshes.h"
#include "content/meshes/vortex_meshes.h"
#include "content/sounds/sound_library.h"
#include "content/weapons/bomb_templates.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "weapons/volcano/fireball.h"
#include "weapons/volcano/volcano.h"

namespace rubble::WeaponTemplates {
namespace {
using namespace Effects::parts;

constexpr float kRisenScale = 2.0f;  // the body's height scale once risen
constexpr float kWidth = 2;          // and its width scale

const Template& FireballTemplate() {
  static Template t("Fireball", [] {
    auto* root = SceneObject::Create("Fireball");
    root->SetLayer(kFireballLayer);
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(6);
    rb->SetAngularDrag(0.3f);
    root->AddComponent<SphereCollider>()->SetRadius(0.8f);
    auto* model = SceneObject::Create("model", root->transform());
    // Children do not take over their parent's layer, so the model is given it as well.
    model->SetLayer(kFireballLayer);
    model->AddComponent<MeshFilter>()->SetMesh(
        BuildOrbMesh(0.85f, {255, 120, 30, 255}, {255, 220, 90, 255}, 17));
    model->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>("Unlit");
    Instantiate(Effects::MeteorTrail(), {}, {}, root->transform());
    // Written in full because the effect helpers brought in above also have a Fireball.
    auto* ball = root->AddComponent<rubble::Fireball>();
    ball->_startVelocity = {0, -14, 0};  // thrown down, so it is on the city in two seconds
    return root;
  });
  return t;
}

// The crater's burst with every fireball: a fountain of fire and a puff of smoke.
ParticleSystem* CraterBurst(Transform* parent) {
  // The parent passed in is the root and not the body; under the body, the burst would be squashed
  // by its height scale, which begins at 0.
  auto* o = SceneObject::Create("crater", parent);
  // Half a unit below the rim of the fully risen volcano, hence the factor kRisenScale.
  o->transform()->SetLocalPosition({0, kVolcanoHeight * kRisenScale - 0.5f, 0});
  o->transform()->SetLocalRotation(Quaternion::Euler(-90, 0, 0));  // emit upwards
  auto* fire = o->AddComponent<ParticleSystem>();
  fire->main.looping = false;
  fire->main.duration = 0.5f;
  // Stays silent until it is played, so nothing erupts while the body is still flat.
  fire->main.playOnAwake = false;
  fire->main.simulationSpace = ParticleSimulationSpace::World;
  fire->main.startLifetime = MinMaxFloat(0.6f, 1.2f);
  fire->main.startSpeed = MinMaxFloat(8, 16);
  fire->main.startSize = MinMaxFloat(1.2f, 2.6f);
  fire->main.startColor = MinMaxColor(Color(1, 0.85f, 0.4f), Color(1, 0.4f, 0.1f));
  fire->main.gravityModifier = 1;
  fire->main.maxParticles = 200;
  // 120 a second over half a second makes about 60 particles a burst, well under the cap of 200.
  fire->emission.rateOverTime = 120;
  fire->shape.shapeType = ParticleShapeType::Cone;
  fire->shape.angle = 18;
  fire->shape.radius = 1.5f;
  fire->colorOverLifetime.enabled = true;
  fire->colorOverLifetime.color = Flame();
  auto* smoke = Child(o, "smoke");
  Smoke(smoke, 10, 6, 5, kSmoke, 7);
  // Changed after the Smoke call so that the helper cannot undo it: the puff waits like the fire,
  // and its slightly negative gravity lets it drift upwards.
  smoke->main.playOnAwake = false;
  smoke->main.gravityModifier = -0.08f;
  return fire;
}

}  // namespace

const Template& Volcano() {
  static Template t("Volcano", [] {
    auto* root = SceneObject::Create("Volcano");
    auto* body = SceneObject::Create("body", root->transform());
    // Height 0 makes the volcano flat at first; the component is given this transform and the
    // final height scale to raise it.
    body->transform()->SetLocalScale({kWidth, 0, kWidth});
    body->AddComponent<MeshFilter>()->SetMesh(BuildVolcanoMesh());
    auto lava = std::make_shared<Material>("Lava");
    lava->SetFloat("_FlowEdge", 0.35f);
    lava->SetFloat("_LavaChannels", 1);
    body->AddComponent<MeshRenderer>()->sharedMaterial = lava;
    auto* volcano = root->AddComponent<rubble::Volcano>();
    volcano->_volcanoMesh = body->transform();
    volcano->_yScale = kRisenScale;
    // The lava line starts just under the rim, so the crater glows at once,
    // and runs down to the foot in the two seconds of flow.
    volcano->_flowStart = kVolcanoHeight - 1.6f;
    // Both flow heights are measured against the unscaled kVolcanoHeight, unlike the crater's
    // position.
    volcano->_flowEnd = -1;
    volcano->_ballsToFire = 6;
    volcano->_fireBallTimer = 3;
    volcano->_fireCoolDownTime = 8;
    volcano->_fireballSystem = CraterBurst(root->transform());
    volcano->_fireBall = FireballTemplate().Get<rubble::Fireball>();
    volcano->_rise = SoundLibrary::Get(sounds::VolcanoRise);
    volcano->_fire = SoundLibrary::Get(sounds::FireballLaunch);
    return root;
  });
  return t;
}

}  // namespace rubble::WeaponTemplates
