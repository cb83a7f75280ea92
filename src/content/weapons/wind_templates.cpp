/*
 * Builds the templates of the two wind disasters, which affect the same layers. The hurricane is a
 * component with a ready-made storm effect under it and a gust effect to spawn. The tornado is a
 * column of joints that its component and its funnel both hold, so the funnel's shape can follow
 * the joints as they move.
 */
#include "content/effects/disaster_effects.h"
#include "content/sounds/sound_library.h"
#include "content/weapons/bomb_templates.h"
#include "content/weapons/disaster_templates.h"
#include "platform/particles.h"
#include "platform/render.h"
#include "pool/gfx_effect.h"
#include "weapons/wind/hurricane.h"
#include "weapons/wind/tornado.h"
#include "weapons/wind/tornado_funnel.h"

namespace rubble::WeaponTemplates {
namespace {
// Shared by both storms so that they catch the same things; the projectile layer they sit on
// themselves is not listed.
LayerMask WindMask() {
  return LayerMask::Of({Layers::Default, Layers::Piece, Layers::Block, Layers::Car});
}
}  // namespace

const Template& Hurricane() {
  static Template t("Hurricane", [] {
    auto* root = SceneObject::Create("hurricane");
    root->SetLayer(kProjectileLayer);
    auto* h = root->AddComponent<rubble::Hurricane>();
    // Each gust that catches a body adds 3 units a second to its speed.
    h->_force = 120;
    h->_effectRadius = 4;
    h->_effectLayerMask = WindMask();
    h->_length = 5;
    h->_fireCoolDownTime = 6;
    h->_delayRecycling = 2.5f;  // the rain and cloud blow away before it goes
    h->_sound = SoundLibrary::Get(sounds::HurricaneGale);
    h->_gustPsPrefab = Effects::GustStreak().Get<GfxEffect>();
    SceneObject* storm = Instantiate(Effects::HurricaneStorm(), {}, {}, root->transform());
    // Found by searching the storm, so that effect has to contain a particle system somewhere.
    h->_particles = storm->GetComponentInChildren<ParticleSystem>();
    return root;
  });
  return t;
}

const Template& Tornado() {
  static Template t("Tornado", [] {
    auto* root = SceneObject::Create("tornado");
    root->SetLayer(kProjectileLayer);
    auto* tornado = root->AddComponent<rubble::Tornado>();
    // Six joints up the funnel, base first.
    for (int i = 0; i < 6; ++i) {
      // Joints are siblings under the root, so moving one does not drag those above it. They start
      // 4.5 apart, at heights from 0 to 22.5.
      auto* joint = SceneObject::Create("joint", root->transform());
      joint->transform()->SetLocalPosition({0, 4.5f * static_cast<float>(i), 0});
      tornado->_joints.push_back(joint->transform());
    }
    auto* funnelObject = SceneObject::Create("funnel", root->transform());
    // No mesh is set here; the filter is there for the funnel component on the same object.
    funnelObject->AddComponent<MeshFilter>();
    auto* renderer = funnelObject->AddComponent<MeshRenderer>();
    renderer->sharedMaterial = std::make_shared<Material>("Fade");
    auto* funnel = funnelObject->AddComponent<TornadoFunnel>();
    // Has to come after the loop, once the list is complete; order matters too, as the base is
    // first.
    funnel->_joints = tornado->_joints;
    SceneObject* foot = Instantiate(Effects::TornadoDust(), {}, {}, root->transform());
    // Registers the dust with the funnel's base, so it can stay at the foot as the tornado
    // wanders.
    funnel->_baseFollowers.push_back(foot->transform());
    tornado->_rend = renderer;
    tornado->_length = 5;
    tornado->_effectRadius = 3.5f;
    tornado->_effectLayerMask = WindMask();
    // Pulls hard enough to lift rubble into the funnel; storeys within 8
    // units of its foot may shatter.
    tornado->_force = 8;
    tornado->_destroyDistance = 0.25f;
    tornado->_destroyEffect = Effects::TornadoDestroy().Get<GfxEffect>();
    tornado->_fireCoolDownTime = 8;
    tornado->_sound = SoundLibrary::Get(sounds::TornadoRoar);
    return root;
  });
  return t;
}

}  // namespace rubble::WeaponTemplates
