/*
 * Builds the cluster bomb, the bomblets it releases and the firework rocket. The bomblet is an
 * ordinary projectile from BuildProjectile, and the canister keeps a reference to that template's
 * Bomb as the thing to spawn. Canister and rocket are put together by hand because they use
 * components of their own, sharing only AddModel and the projectile layer.
 */
#include "content/weapons/cluster_templates.h"

#include "content/effects/effects.h"
#include "content/effects/weapon_effects.h"
#include "content/meshes/palette.h"
#include "content/meshes/projectile_meshes.h"
#include "content/sounds/sound_library.h"
#include "content/weapons/bomb_templates.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "pool/gfx_effect.h"
#include "weapons/bombs/bomb.h"
#include "weapons/cluster/clusterbomb.h"
#include "weapons/cluster/firework.h"

namespace rubble::WeaponTemplates {

const Template& Bomblet() {
  static Template t("Bomblet", [] {
    // The final false omits FaceVelocity, so a bomblet tumbles with its body.
    rubble::Bomb* b = BuildProjectile({BuildBombletMesh(Palette::Yellow, Palette::Black), 0.28f,
                                       Color(1, 0.85f, 0.5f, 0.6f), 0.12f, false},
                                      Effects::SmallExplosion(), sounds::SmallExplosion);
    b->_explosionForce = 1100;
    b->_blastRadius = 3.5f;
    b->_shakeAmount = 0.12f;
    b->_disintegrateRadius = 0.6f;
    b->_lightIntensity = 0.6f;
    // Heavy enough that the canister's scatter sends them a few units apart.
    b->sceneObject()->GetComponent<Rigidbody>()->SetMass(1.6f);
    // Shortens the 0.7 s trail from BuildProjectile, which keeps a dozen bomblets from filling the
    // view with streaks.
    if (auto* trail = b->_trail->sceneObject()->GetComponent<TrailRenderer>()) trail->time = 0.3f;
    return b->sceneObject();
  });
  return t;
}

const Template& Clusterbomb() {
  static Template t("Clusterbomb", [] {
    auto* root = SceneObject::Create("canister");
    root->SetLayer(kProjectileLayer);
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(3);
    // Caps how fast the canister can spin, in radians per second if it follows the usual physics
    // convention.
    rb->SetMaxAngularVelocity(6);
    auto* capsule = root->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.9f);
    AddModel(root, BuildCanisterMesh(Palette::Olive, Palette::Yellow))
        ->transform()
        ->SetLocalRotation(Quaternion::Euler(90, 0, 0));  // nose down
    auto* c = root->AddComponent<rubble::Clusterbomb>();
    // Calling Bomblet() here makes sure its template exists before the canister refers to it.
    c->_bombObject = Bomblet().Get<rubble::Bomb>();
    c->_bombsToSpawn = 12;
    c->_fireCoolDownTime = 3;
    c->_blastPsPrefab = Effects::CanisterPop().Get<GfxEffect>();
    c->_explosion = SoundLibrary::Get(sounds::CanisterPop);
    return root;
  });
  return t;
}

const Template& Firework() {
  static Template t("Firework", [] {
    auto* root = SceneObject::Create("rocket");
    // Unlike the bombs, the rocket gets no rigid body or collider here.
    root->SetLayer(kProjectileLayer);
    AddModel(root, BuildRocketMesh(Palette::SignalRed, Palette::White));
    auto* sparks = Instantiate(Effects::RocketSparks(), {}, {}, root->transform());
    // Moves the sparks below the rocket's origin, to its tail end.
    sparks->transform()->SetLocalPosition({0, -0.35f, 0});
    auto* f = root->AddComponent<rubble::Firework>();
    f->_launchZ = -3.5f;
    f->_fireCoolDownTime = 0.6f;
    f->_explosionForce = 350;
    f->_blastRadius = 4;
    f->_lightIntensity = 1.5f;
    f->_maxIntensity = 3;
    // The burst pushes with a modest force but disintegrates nothing.
    f->_disintegrateRadius = 0;
    f->_blastPsPrefab = Effects::FireworkBurst().Get<GfxEffect>();
    f->_debrisPsPrefab = Effects::Debris().Get<GfxEffect>();
    f->_explosion = SoundLibrary::Get(sounds::FireworkPop);
    f->_launchSound = SoundLibrary::Get(sounds::FireworkWhistle);
    // The ground is not part of what the burst searches.
    f->_blastHitLayerMask =
        LayerMask::Of({Layers::Default, Layers::Piece, Layers::Block, Layers::Car});
    return root;
  });
  return t;
}

}  // namespace rubble::WeaponTemplates
