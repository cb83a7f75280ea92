#include "content/effects/disaster_effects.h"
#include "content/sounds/sound_library.h"
#include "content/weapons/bomb_templates.h"
#include "content/weapons/disaster_templates.h"
#include "platform/render.h"
#include "pool/gfx_effect.h"
#include "weapons/lightning/lightning.h"
#include "weapons/lightning/lightning_weapon.h"

namespace rubble {
namespace {

LineRenderer* Beam(SceneObject* parent, const char* name, const Color& start, const Color& end) {
  // Light seen through whatever stands in front, as a side view's bolt at
  // the buildings' middle plane would otherwise hide behind their faces.
  static const auto glow = std::make_shared<Material>("Glow");
  auto* o = SceneObject::Create(name, parent->transform());
  auto* line = o->AddComponent<LineRenderer>();
  line->sharedMaterial = glow;
  line->SetColors(start, end);
  line->SetWidth(0);
  return line;
}

}  // namespace

namespace WeaponTemplates {

const Template& LightningWeapon() {
  static Template t("Lightning", [] {
    auto* root = SceneObject::Create("lightning");
    root->SetLayer(kProjectileLayer);
    root->AddComponent<rubble::LightningWeapon>()->_fireCoolDownTime = 1.2f;
    return root;
  });
  return t;
}

}  // namespace WeaponTemplates

Lightning* BuildLightning(bool perspective) {
  // The damage slab reaches from 42.5 below the lightning to 17.5 above it:
  // at 56 it covers the street (14) up to above the tallest roofs, and the
  // main bolt has points enough for every branch to start on it.
  auto* root = SceneObject::Create("Lightning");
  root->transform()->SetPosition({0, 56, 0});
  auto* lightning = root->AddComponent<Lightning>();
  lightning->_glowWidth = perspective ? 6.0f : 3.5f;
  lightning->_glow = Beam(root, "glow", Color(0.5f, 0.6f, 1, 0.25f), Color(0.55f, 0.65f, 1, 0.35f));
  lightning->_beams.push_back(Beam(root, "bolt", Color(0.9f, 0.94f, 1, 1), Color(1, 1, 1, 1)));
  for (int i = 1; i <= 5; ++i)
    lightning->_beams.push_back(
        Beam(root, "branch", Color(0.8f, 0.87f, 1, 0.9f), Color(0.7f, 0.8f, 1, 0.5f)));
  lightning->_sound = SoundLibrary::Get(sounds::LightningCrack);
  lightning->_thunder = SoundLibrary::Get(sounds::ThunderRoll);
  lightning->_strikePsPrefab = Effects::LightningStrike().Get<GfxEffect>();
  lightning->_cloudPsPrefab = Effects::StormBurst().Get<GfxEffect>();
  return lightning;
}

}  // namespace rubble
