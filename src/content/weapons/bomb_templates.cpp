/*
 * Builds the single projectiles of the strip, which differ in looks and numbers but share the Bomb
 * component. BuildProjectile assembles the common object and fills in the effects, sound and blast
 * mask; each template then sets its own force, radius, speed and cool-down on the Bomb it gets
 * back. AddModel is kept separate because other weapons without this body use it too.
 */
#include "content/weapons/bomb_templates.h"

#include "content/effects/effects.h"
#include "content/meshes/palette.h"
#include "content/meshes/projectile_meshes.h"
#include "content/sounds/sound_library.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "pool/gfx_effect.h"
#include "weapons/bombs/bomb.h"
#include "weapons/bombs/face_velocity.h"

namespace rubble::WeaponTemplates {

// The mesh sits on a child so that it can be turned without turning the root's body and collider.
// The layer is set on the child as well as on the root.
SceneObject* AddModel(SceneObject* root, std::shared_ptr<Mesh> mesh) {
  auto* model = SceneObject::Create("model", root->transform());
  model->SetLayer(kProjectileLayer);
  model->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
  model->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>("Lit");
  return model;
}

// Leaves the blast strength, speed and cool-down at the Bomb's defaults, so the caller must set
// what its weapon needs. The mass of 2 is also only a starting value that a caller may replace.
rubble::Bomb* BuildProjectile(const ProjectileLook& look, const Template& blast,
                              const char* sound) {
  auto* root = SceneObject::Create("projectile");
  root->SetLayer(kProjectileLayer);
  auto* rb = root->AddComponent<Rigidbody>();
  rb->SetMass(2);
  rb->SetAngularDrag(0.5f);
  root->AddComponent<SphereCollider>()->SetRadius(look.radius);
  SceneObject* model = AddModel(root, look.mesh);
  // Placed on the model, not the root, so that it turns what is seen while reading the velocity of
  // the root's body.
  if (look.faceVelocity) model->AddComponent<FaceVelocity>()->_body = rb;
  auto* trailObject = SceneObject::Create("trail", root->transform());
  auto* trail = trailObject->AddComponent<TrailRenderer>();
  trail->time = 0.7f;
  trail->startWidth = look.trailWidth;
  trail->endWidth = 0;
  trail->startColor = look.trailStart;
  // Same colour with zero alpha, so the tail thins out without shifting its hue.
  trail->endColor = {look.trailStart.r, look.trailStart.g, look.trailStart.b, 0};
  auto* bomb = root->AddComponent<rubble::Bomb>();
  bomb->_trail = trailObject->transform();
  bomb->_blastPsPrefab = blast.Get<GfxEffect>();
  bomb->_debrisPsPrefab = Effects::Debris().Get<GfxEffect>();
  bomb->_explosion = SoundLibrary::Get(sound);
  bomb->_blastHitLayerMask =
      LayerMask::Of({Layers::Default, Layers::Piece, Layers::Block, Layers::Car});
  return bomb;
}

const Template& Bomb() {
  static Template t("Bomb", [] {
    // Inside this namespace plain Bomb means the template function, hence the qualified class
    // name.
    rubble::Bomb* b = BuildProjectile({BuildBombMesh(Palette::Steel, Palette::SignalRed), 0.45f,
                                       Color(1, 0.9f, 0.7f, 0.8f), 0.25f},
                                      Effects::SmallExplosion(), sounds::SmallExplosion);
    // Breaks the storeys around where it lands and throws their rubble a
    // street's width, not across the city.
    b->_explosionForce = 800;
    b->_blastRadius = 5;
    b->_projectileSpeed = 60;
    b->_fireCoolDownTime = 1.5f;
    b->_shakeAmount = 0.35f;
    b->_disintegrateRadius = 1;
    b->_lightIntensity = 1.5f;
    return b->sceneObject();
  });
  return t;
}

const Template& Nuke() {
  static Template t("Nuke", [] {
    rubble::Bomb* b = BuildProjectile({BuildNukeMesh(Palette::Black, Palette::LaneYellow), 0.7f,
                                       Color(1, 0.85f, 0.5f, 0.9f), 0.45f},
                                      Effects::NukeExplosion(), sounds::NukeRumble);
    // Strong enough to flatten the street, gentle enough to leave its rubble
    // in view; the 3D city's far streets are left standing.
    b->_explosionForce = 4500;
    b->_blastRadius = 14;
    b->_projectileSpeed = 45;
    b->_fireCoolDownTime = 12;
    // Among the templates here only this one changes the sky.
    b->_changeSky = true;
    b->_shakeAmount = 2;
    b->_disintegrateRadius = 6;
    b->_lightIntensity = 4;
    return b->sceneObject();
  });
  return t;
}

const Template& Meteor() {
  static Template t("Meteor", [] {
    rubble::Bomb* b =
        BuildProjectile({BuildMeteorMesh(1.1f, 7), 1.1f, Color(1, 0.55f, 0.15f, 0.9f), 1.4f, false},
                        Effects::BigExplosion(), sounds::BigExplosion);
    b->_meteor = true;
    b->_releaseToFire = true;
    b->_explosionForce = 4000;
    b->_blastRadius = 10;
    b->_projectileSpeed = 70;
    b->_fireCoolDownTime = 4;
    b->_shakeAmount = 0.8f;
    b->_disintegrateRadius = 2;
    // Parented to the projectile so that the effect travels with it.
    Instantiate(Effects::MeteorTrail(), {}, {}, b->transform());
    // Replaces the mass of 2 from BuildProjectile, making it ten times as heavy as a bomb.
    b->sceneObject()->GetComponent<Rigidbody>()->SetMass(20);  // ploughs through what it meets
    return b->sceneObject();
  });
  return t;
}

// Sets no disintegrate radius or light intensity, so the Bomb's own defaults apply to both.
const Template& Missile() {
  static Template t("Missile", [] {
    rubble::Bomb* b =
        BuildProjectile({BuildMissileMesh(Palette::White), 0.35f, Color(0.9f, 0.9f, 1, 0.7f), 0.2f},
                        Effects::SmallExplosion(), sounds::MissileBang);
    b->_launch = SoundLibrary::Get(sounds::RocketWhoosh);  // it roars off its rail
    b->_releaseToFire = true;
    b->_explosionForce = 1600;
    b->_blastRadius = 5;
    b->_projectileSpeed = 95;
    b->_fireCoolDownTime = 0.8f;
    b->_shakeAmount = 0.25f;
    return b->sceneObject();
  });
  return t;
}

}  // namespace rubble::WeaponTemplates
