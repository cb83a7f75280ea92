#include "content/city/storey_templates.h"
#include "content/effects/disaster_effects.h"
#include "content/sounds/sound_library.h"
#include "content/weapons/bomb_templates.h"
#include "content/weapons/disaster_templates.h"
#include "platform/particles.h"
#include "weapons/earthquake/earth_quake.h"

namespace rubble::WeaponTemplates {

const Template& EarthQuake() {
  static Template t("EarthQuake", [] {
    auto* root = SceneObject::Create("quake");
    root->SetLayer(kProjectileLayer);
    auto* quake = root->AddComponent<rubble::EarthQuake>();
    // Strong enough to rock the storeys into each other until they crack;
    // in proportion to a storey's mass, so it rocks them as hard whatever
    // they weigh.
    quake->_startEarthQuakePower = 8 * kBlockMass;
    quake->_endEarthQuakePower = 32 * kBlockMass;
    quake->_earthQuakeTime = 5;
    // Reaches every street of the side views and the whole 3D city.
    quake->_effectDistance = 65;
    quake->_effectMask =
        LayerMask::Of({Layers::Default, Layers::Piece, Layers::Block, Layers::Car});
    quake->_cameraStartShakePower = 0.12f;
    quake->_cameraEndShakePower = 0.6f;
    quake->_fireCoolDownTime = 6;
    quake->_sound = SoundLibrary::Get(sounds::EarthquakeRumble);
    SceneObject* dust = Instantiate(Effects::GroundDust(), {}, {}, root->transform());
    quake->_dust = dust->GetComponent<ParticleSystem>();
    return root;
  });
  return t;
}

}  // namespace rubble::WeaponTemplates
