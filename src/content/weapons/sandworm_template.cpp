/*
 * Builds the sandworm's single shared template: a root with the component, animator and burst
 * particles, and under it a head and body segments that carry striking colliders. Head and
 * segments are siblings, not a chain, because the Emerge clip writes a position for each along its
 * path. Their names therefore have to match the paths that clip keys.
 */
#include <cmath>

#include "content/effects/creature_effects.h"
#include "content/meshes/creature_meshes.h"
#include "content/sounds/sound_library.h"
#include "content/weapons/bomb_templates.h"
#include "content/weapons/creature_clips.h"
#include "content/weapons/creature_material.h"
#include "content/weapons/creature_parts.h"
#include "content/weapons/creature_paths.h"
#include "content/weapons/creature_templates.h"
#include "platform/animation.h"
#include "platform/particles.h"
#include "weapons/creatures/sandworm.h"

namespace rubble::WeaponTemplates {
namespace {
using namespace WormRig;
constexpr float kHidden = -20;  // where the body waits underground before the clip takes it
}  // namespace

const Template& Sandworm() {
  static Template t("Sandworm", [] {
    auto* root = SceneObject::Create("sandworm");
    root->SetLayer(kProjectileLayer);
    auto* worm = root->AddComponent<rubble::Sandworm>();
    auto skin = NewCreatureSkin(Color(1, 0.3f, 0.2f));
    auto* head =
        AddCreaturePart(root, creature_paths::kWormHead, {0, kHidden, 0}, WormHeadMesh(), skin);
    // Axis 2 is z, which the clip turns along the path, so the capsule lies in the direction of
    // travel.
    AddStrikingCapsule(head, {0, 0, 0.2f}, kHeadRadius, 4.8f, 2);
    for (int m = 0; m < kMandibles; ++m) {
      float a = (45 + 90 * static_cast<float>(m)) * Mathf::Deg2Rad;
      auto* mandible =
          AddCreaturePart(head, creature_paths::Leaf(creature_paths::Mandible(m)),
                          {kMandibleRing * std::cos(a), kMandibleRing * std::sin(a), kHeadFront},
                          WormMandibleMesh(), skin);
      // The same turn the clip gives with the jaws shut: mandible 1 sits at 135 degrees on the
      // ring and is turned by 45.
      mandible->transform()->SetLocalRotation(
          Quaternion::AngleAxis(45 + 90 * static_cast<float>(m) - 90, {0, 0, 1}));
    }
    for (int k = 0; k < kSegments; ++k) {
      auto* seg = AddCreaturePart(root, creature_paths::WormSegment(k), {0, kHidden, 0},
                                  WormSegmentMesh(k), skin);
      AddStrikingSphere(seg, {}, kRadii[static_cast<size_t>(k)]);
    }
    auto* animator = root->AddComponent<Animator>(SandwormAnimator());
    animator->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
    worm->_animator = animator;
    // The clip's path rises at x = 0 and descends at x = -14, twice its arch radius, so these
    // times and places must change with it.
    worm->_particles = Effects::AddWormBurst(root, SandwormClips::kBreach,
                                             {SandwormClips::kDiveX, 0, 0}, SandwormClips::kDive);
    worm->_sound = SoundLibrary::Get(sounds::SandwormBurst);
    worm->_fireCoolDownTime = 4;
    return root;
  });
  return t;
}

}  // namespace rubble::WeaponTemplates
