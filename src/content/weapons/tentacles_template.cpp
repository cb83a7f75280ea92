/*
 * Builds the tentacles' shared template: a rift under the root, with tentacles hung around its rim
 * as chains of jointed segments. The animator on the root plays Unfurl and then loops Writhe, and
 * both clips reach the joints by path, so nesting and names here must stay in step with
 * creature_paths.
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
#include "weapons/creatures/tentacles.h"

namespace rubble::WeaponTemplates {
namespace {
using namespace TentacleRig;

// Tentacle i hangs from the rift's rim, turned so its +z points outwards.
void AddTentacle(SceneObject* rift, int i, const std::shared_ptr<Material>& skin) {
  // Sine goes to x and cosine to z so that the offset agrees with a turn about y: at 0 degrees the
  // tentacle sits at +z, at 90 degrees at +x, facing outwards both times.
  float a = 360.0f * static_cast<float>(i) / kTentacles;
  Vector3 out{std::sin(a * Mathf::Deg2Rad), 0, std::cos(a * Mathf::Deg2Rad)};
  // The anchor has no mesh and exists to hold the outward turn. The clips overwrite the segments'
  // own rotations, so a turn stored on S0 would be lost.
  auto* anchor = AddCreaturePart(rift, creature_paths::Leaf(creature_paths::Tentacle(i)),
                                 out * kRing + Vector3{0, -kAnchorDrop, 0}, nullptr, skin);
  anchor->transform()->SetLocalRotation(Quaternion::Euler(0, a, 0));
  SceneObject* parent = anchor;
  for (int j = 0; j < kSegments; ++j) {
    // Each segment hangs from the end of the one before, so bends add up towards the tip; S0
    // starts at the anchor itself.
    auto* seg = AddCreaturePart(parent, std::string("S").append(std::to_string(j)),
                                j == 0 ? Vector3{} : Vector3{0, -kSegment, 0},
                                TentacleSegmentMesh(j), skin);
    float r = kRadii[static_cast<size_t>(j)] * 0.95f;
    // The extra 2 * r is for the round caps: the straight part spans the whole segment and the
    // caps overlap the neighbours at the joints.
    AddStrikingCapsule(seg, {0, -kSegment / 2, 0}, r, kSegment + 2 * r, 1);
    parent = seg;
  }
}

}  // namespace

const Template& Tentacles() {
  static Template t("Tentacles", [] {
    auto* root = SceneObject::Create("tentacles");
    root->SetLayer(kProjectileLayer);
    auto* tentacles = root->AddComponent<rubble::Tentacles>();
    // The rift's core glows steadily; the skin shows no glow elsewhere.
    auto skin = NewCreatureSkin(Color(0.9f, 0.3f, 1), 1.4f);
    auto* rift = AddCreaturePart(root, "Rift", {}, RiftCloudMesh(), skin);
    tentacles->_effect = Effects::AddRiftSwirl(rift)->sceneObject();
    for (int i = 0; i < kTentacles; ++i) AddTentacle(rift, i, skin);
    auto* animator = root->AddComponent<Animator>(TentaclesAnimator());
    animator->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
    tentacles->_sound = SoundLibrary::Get(sounds::TentacleGroan);
    tentacles->_fireCoolDownTime = 5;
    return root;
  });
  return t;
}

}  // namespace rubble::WeaponTemplates
