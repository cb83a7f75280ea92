#include "content/sounds/sound_library.h"
#include "content/weapons/bomb_templates.h"
#include "content/weapons/disaster_templates.h"
#include "weapons/water/tsunami.h"

namespace rubble::WeaponTemplates {

const Template& Tsunami() {
  static Template t("Tsunami", [] {
    auto* root = SceneObject::Create("tsunami");
    root->SetLayer(kProjectileLayer);
    auto* tsunami = root->AddComponent<rubble::Tsunami>();
    tsunami->_sound = SoundLibrary::Get(sounds::TsunamiRoar);
    // A wave takes about 13 s to run through; a few may follow each other.
    tsunami->_fireCoolDownTime = 3;
    return root;
  });
  return t;
}

}  // namespace rubble::WeaponTemplates
