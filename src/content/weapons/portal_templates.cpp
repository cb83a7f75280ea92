#include "content/weapons/portal_templates.h"

#include "content/effects/weapon_effects.h"
#include "content/meshes/gadget_meshes.h"
#include "content/sounds/sound_library.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "weapons/framework/spinner.h"
#include "weapons/portals/portal.h"
#include "weapons/portals/portal_controller.h"
#include "weapons/portals/portal_weapon.h"

namespace rubble::WeaponTemplates {
namespace {

constexpr float kRadius = 2.1f;       // the ring; the trigger volume fills it
constexpr float kSideViewFront = -4;  // in front of the side view's buildings
// A side view's ring reaches through the depth the camera looks along, from
// the front lane of the streets (z -8) to just behind the buildings' plane,
// so whatever is seen inside it passes: debris, storeys and the cars driving
// by in their lanes.
constexpr float kSideViewDepthFront = -10;
constexpr float kSideViewDepthBack = 2;
constexpr float kPerspectiveScale = 1.6f;  // the 3D city sees them from far off

struct PortalLook {
  const char* tag;
  Color32 ring, studs;
  Color glow;
  float spin;  // degrees per second; the pair turns opposite ways
};

Portal* BuildPortal(Transform* parent, const PortalLook& look, const PortalLook& other,
                    bool sideView) {
  auto* o = SceneObject::Create(look.tag, parent);
  o->SetTag(look.tag);
  o->SetLayer(kPortalLayer);
  o->transform()->SetPosition({0, -200, 0});  // out of the way until placed
  Collider* volume = nullptr;
  if (sideView) {
    auto* deep = o->AddComponent<CapsuleCollider>();
    deep->SetDirection(2);
    deep->SetRadius(kRadius - 0.1f);
    deep->SetHeight(kSideViewDepthBack - kSideViewDepthFront);
    deep->SetCenter({0, 0, (kSideViewDepthBack + kSideViewDepthFront) / 2});
    volume = deep;
  } else {
    auto* round = o->AddComponent<SphereCollider>();
    round->SetRadius(kRadius - 0.1f);
    volume = round;
  }
  volume->SetIsTrigger(true);
  volume->SetEnabled(false);
  auto* shown = SceneObject::Create("look", o->transform());
  if (sideView) shown->transform()->SetLocalPosition({0, 0, kSideViewFront});
  auto* ring = SceneObject::Create("ring", shown->transform());
  ring->AddComponent<MeshFilter>()->SetMesh(BuildPortalRingMesh(kRadius, look.ring, look.studs));
  ring->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>("Unlit");
  ring->AddComponent<Spinner>()->_degreesPerSecond = look.spin;
  // The film glows in the partner's colour: what goes in comes out there.
  auto* film = SceneObject::Create("film", shown->transform());
  Color32 tint{static_cast<uint8_t>(other.glow.r * 255), static_cast<uint8_t>(other.glow.g * 255),
               static_cast<uint8_t>(other.glow.b * 255), 70};
  film->AddComponent<MeshFilter>()->SetMesh(BuildPortalFilmMesh(kRadius - 0.15f, tint));
  film->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>("Line");
  shown->SetActive(false);
  auto* swirl = SceneObject::Create("swirl", shown->transform())->AddComponent<ParticleSystem>();
  Effects::PortalSwirl(*swirl, look.glow, kRadius);
  auto* flash = SceneObject::Create("flash", shown->transform())->AddComponent<ParticleSystem>();
  Effects::PortalFlash(*flash, look.glow, kRadius);
  auto* portal = o->AddComponent<Portal>();
  portal->_collider = volume;
  portal->_look = shown;
  portal->_particles = swirl;
  portal->_blastParticles = flash;
  portal->_portalSound = SoundLibrary::Get(sounds::PortalWhoosh);
  portal->_openSound = SoundLibrary::Get(sounds::PortalOpen);
  return portal;
}

}  // namespace

const Template& PortalWeapon() {
  static Template t("Portal", [] {
    auto* root = SceneObject::Create("portal gun");
    auto* w = root->AddComponent<rubble::PortalWeapon>();
    w->_fireCoolDownTime = 0.5f;
    return root;
  });
  return t;
}

PortalController* BuildPortalPair(bool sideView) {
  auto* root = SceneObject::Create("Portals");
  if (!sideView) root->transform()->SetLocalScale(Vector3::One() * kPerspectiveScale);
  auto* controller = root->AddComponent<PortalController>();
  const PortalLook first{
      "PortalA", {255, 140, 30, 255}, {255, 226, 150, 255}, Color(1, 0.55f, 0.1f), 60};
  const PortalLook second{
      "PortalB", {40, 170, 255, 255}, {170, 230, 255, 255}, Color(0.2f, 0.65f, 1), -60};
  Portal* a = BuildPortal(root->transform(), first, second, sideView);
  Portal* b = BuildPortal(root->transform(), second, first, sideView);
  a->_connectedPortal = b;
  b->_connectedPortal = a;
  controller->_portal = {a, b};
  return controller;
}

}  // namespace rubble::WeaponTemplates
