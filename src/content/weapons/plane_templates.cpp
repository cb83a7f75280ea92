/*
 * Builds the bomber with its bomb and the attack plane with its tracer. BuildAircraft dresses a
 * "model" child with body and propellers for either plane, while the flying component sits on the
 * root above it. The bomb and the tracer are templates of their own, which the planes hold a
 * reference to. For the side view both planes share the lane depth kLaneZ and the exit kExitX, and
 * they fly towards -x.
 */
#include "content/weapons/plane_templates.h"

#include "content/city/storey_templates.h"
#include "content/effects/effects.h"
#include "content/effects/weapon_effects.h"
#include "content/meshes/aircraft_meshes.h"
#include "content/meshes/palette.h"
#include "content/meshes/projectile_meshes.h"
#include "content/sounds/sound_library.h"
#include "content/weapons/bomb_templates.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "pool/gfx_effect.h"
#include "weapons/bombs/bomb.h"
#include "weapons/framework/spinner.h"
#include "weapons/planes/bomber_plane.h"
#include "weapons/planes/bomber_plane_a10.h"
#include "weapons/planes/bullet.h"

namespace rubble::WeaponTemplates {
namespace {

// The side view's flight lane: in front of the buildings, above the street.
constexpr float kLaneZ = -6;
// The side-view planes go out past the city's left end.
constexpr float kExitX = -30;

// The body and a propeller on every hub; returns the hubs.
std::vector<Ref<Transform>> BuildAircraft(SceneObject* model, const AircraftMesh& mesh,
                                          float propRadius, Color32 spinner) {
  model->AddComponent<MeshFilter>()->SetMesh(mesh.body);
  model->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>("Lit");
  // One lit and one blur material serve all the hubs, while the body has its own, so a change to
  // the propellers' material leaves the body alone.
  auto lit = std::make_shared<Material>("Lit");
  auto blur = std::make_shared<Material>("Line");
  // Built once and shared by all hubs; only the hub objects are made anew for each propeller.
  std::shared_ptr<Mesh> blades = BuildPropellerMesh(propRadius, Palette::Black, spinner);
  std::shared_ptr<Mesh> disc = BuildPropellerDiscMesh(propRadius);
  std::vector<Ref<Transform>> hubs;
  for (const Vector3& at : mesh.propellerHubs) {
    auto* hub = SceneObject::Create("propeller", model->transform());
    hub->transform()->SetLocalPosition(at);
    hub->AddComponent<MeshFilter>()->SetMesh(blades);
    hub->AddComponent<MeshRenderer>()->sharedMaterial = lit;
    // A child of the hub, so the blurred disc turns with the blades and needs no spinner.
    auto* sweep = SceneObject::Create("disc", hub->transform());
    sweep->AddComponent<MeshFilter>()->SetMesh(disc);
    sweep->AddComponent<MeshRenderer>()->sharedMaterial = blur;
    // Handed back unspun because the planes turn them differently: the bomber keeps them in
    // `_propellors`, the attack plane puts a Spinner on each. A mesh without hubs gives an empty
    // list.
    hubs.push_back(hub->transform());
  }
  return hubs;
}

}  // namespace

const Template& PlaneBomb() {
  static Template t("PlaneBomb", [] {
    rubble::Bomb* b = BuildProjectile(
        {BuildBombMesh(Palette::Olive, Palette::Yellow), 0.45f, Color(1, 1, 1, 0.55f), 0.18f},
        Effects::SmallExplosion(), sounds::SmallExplosion);
    // Set after BuildProjectile has returned, so these values replace any it put in the same
    // fields.
    b->_explosionForce = 1800;
    b->_blastRadius = 5;
    b->_shakeAmount = 0.3f;
    b->_lightIntensity = 1.2f;
    // Released along the plane's heading (-x): the bay's push follows this.
    b->transform()->SetRotation(Quaternion::Euler(0, -90, 0));
    // BuildProjectile yields the Bomb component, but the template wants the object it sits on.
    return b->sceneObject();
  });
  return t;
}

// The side-view pass runs from x 20 to kExitX at -30. At a steady 12 units a second those 50 units
// take about 4.2 seconds, which is less than the cool-down of 5; check this again when changing
// speed, start or exit.
const Template& Bomber() {
  static Template t("Bomber", [] {
    auto* root = SceneObject::Create("bomber");
    auto* model = SceneObject::Create("model", root->transform());
    auto* plane = root->AddComponent<BomberPlane>();
    plane->_propellors = BuildAircraft(model, BuildBomberMesh(), 0.75f, Palette::Yellow);
    plane->_model = model->transform();
    plane->_sideViewBank = -18;
    plane->_speed = 12;
    // The lane depth goes in as the z of the start point; the attack plane takes it in a field of
    // its own.
    plane->_spawnPos = {20, 26.5f, kLaneZ};
    plane->_exitX = kExitX;
    plane->_height3D = 14;
    plane->_cruiseFactor = 2.5f;
    plane->_perspectiveScale = 1.5f;
    // Holds the Bomb component of the template. PlaneBomb() creates its static on first use, so it
    // needn't be called beforehand.
    plane->_bomb = PlaneBomb().Get<rubble::Bomb>();
    plane->_sound = SoundLibrary::Get(sounds::BomberDrone);
    plane->_dropSound = SoundLibrary::Get(sounds::BombWhistle);
    plane->_fireCoolDownTime = 5;
    return root;
  });
  return t;
}

const Template& Tracer() {
  static Template t("Tracer", [] {
    auto* root = SceneObject::Create("tracer");
    root->SetLayer(kProjectileLayer);
    auto* rb = root->AddComponent<Rigidbody>();
    // Heavy enough that a burst knocks storeys apart where it lands: a
    // tracer striking at 20 units a second or faster breaks one.
    rb->SetMass(kShatterImpulse / 20);
    // On the root beside the Rigidbody, and much wider than the visible streak: radius 0.25
    // against a trail half-width of 0.07.
    root->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* slug = SceneObject::Create("slug", root->transform());
    slug->AddComponent<MeshFilter>()->SetMesh(BuildTracerMesh());
    slug->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>("Unlit");
    auto* trail = root->AddComponent<TrailRenderer>();
    // The trail's length follows the speed: at 20 units a second, 0.12 seconds leave a streak of
    // 2.4 units. It narrows to nothing as its alpha falls to 0, so the tail has no hard edge.
    trail->time = 0.12f;
    trail->startWidth = 0.14f;
    trail->endWidth = 0;
    trail->startColor = Color(1, 0.85f, 0.35f, 0.9f);
    trail->endColor = Color(1, 0.5f, 0.1f, 0);
    root->AddComponent<Bullet>()->_hitPsPrefab = Effects::BulletHit().Get<GfxEffect>();
    return root;
  });
  return t;
}

// The curve set below runs opposite to height: 0.3 at both ends is the cruise, and 1.0 at 42
// percent of the pass is the bottom of the dive. It eases only to 0.95 by 60 percent, which keeps
// the plane low for the guns before the climb.
const Template& AttackPlane() {
  static Template t("AttackPlane", [] {
    auto* root = SceneObject::Create("attack plane");
    auto* model = SceneObject::Create("model", root->transform());
    auto* plane = root->AddComponent<BomberPlaneA10>();
    // The returned list is a temporary, but the loop keeps it alive to its end, and the Spinners
    // stay on the hub objects afterwards. 1500 degrees per second is a little over four turns.
    for (Ref<Transform>& hub :
         BuildAircraft(model, BuildAttackPlaneMesh(), 0.7f, Palette::SignalRed))
      hub->sceneObject()->AddComponent<Spinner>()->_degreesPerSecond = 1500;
    plane->_planeObject = model->transform();
    // Cruise at the top of the view, dive to the bottom of the pass while the
    // guns fire, and climb back out.
    plane->_curve = AnimationCurve(
        {{0, 0.3f, 0, 0}, {0.42f, 1.0f, 0, 0}, {0.6f, 0.95f, 0, 0}, {1, 0.3f, 0, 0}});
    // A pointer to the whole template, unlike the bomber's component reference. It stays valid
    // because Tracer() returns a function-local static.
    plane->_bullet = &Tracer();
    plane->_sound = SoundLibrary::Get(sounds::AttackDive);
    plane->_gunSound = SoundLibrary::Get(sounds::CannonBurst);
    plane->_exitX = kExitX;
    plane->_laneZ = kLaneZ;
    plane->_legFactor = 2.5f;
    plane->_perspectiveScale = 1.5f;
    plane->_fireCoolDownTime = 5;
    return root;
  });
  return t;
}

}  // namespace rubble::WeaponTemplates
