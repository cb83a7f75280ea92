#include "content/weapons/c4_template.h"

#include "content/effects/effects.h"
#include "content/effects/weapon_effects.h"
#include "content/meshes/gadget_meshes.h"
#include "content/sounds/sound_library.h"
#include "content/weapons/bomb_templates.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "pool/gfx_effect.h"
#include "weapons/c4/c4.h"
#include "weapons/c4/c4_light.h"

namespace rubble::WeaponTemplates {

const Template& C4() {
  static Template t("C4", [] {
    auto* root = SceneObject::Create("charge");
    root->SetLayer(kProjectileLayer);
    // A light body with no shape: the joint holds it to what it sits on.
    root->AddComponent<Rigidbody>()->SetMass(0.3f);
    root->AddComponent<FixedJoint>();
    AddModel(root, BuildChargeMesh());
    auto* light = SceneObject::Create("light", root->transform());
    light->transform()->SetLocalPosition({0, 0.08f, 0.42f});
    light->AddComponent<MeshFilter>()->SetMesh(BuildChargeLightMesh());
    auto* lamp = light->AddComponent<MeshRenderer>();
    lamp->sharedMaterial = std::make_shared<Material>("Unlit");
    root->AddComponent<C4Light>()->_light = lamp;
    auto* c = root->AddComponent<rubble::C4>();
    c->_explosionForce = 2500;
    c->_blastRadius = 5;
    c->_disintegrateRadius = 1;
    c->_shakeAmount = 0.45f;
    c->_fireCoolDownTime = 0.4f;
    c->_perspectiveScale = 2;
    c->_lightIntensity = 1.5f;
    c->_blastPsPrefab = Effects::ChargeBlast().Get<GfxEffect>();
    c->_debrisPsPrefab = Effects::Debris().Get<GfxEffect>();
    c->_explosion = SoundLibrary::Get(sounds::C4Blast);
    c->_stickSound = SoundLibrary::Get(sounds::C4Arm);
    // What a charge sticks to is what its blast searches; the ground too, so
    // charges can be laid on the street.
    c->_blastHitLayerMask =
        LayerMask::Of({Layers::Default, Layers::Piece, Layers::Block, Layers::Car, Layers::Ground});
    return root;
  });
  return t;
}

}  // namespace rubble::WeaponTemplates
