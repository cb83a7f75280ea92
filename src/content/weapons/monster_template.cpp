/*
 * Assembles the walking monster as a tree of jointed parts and wires it to its component,
 * animator, sounds and effects. Hips carry the torso, legs and tail; the torso carries the arms
 * and neck; the neck carries the head with its jaw and beam. Joint offsets come from the rig
 * constants that the walk and beam clips are also computed from, and the clips find the parts by
 * path, so names and nesting here have to agree with creature_paths. Many parts also get a
 * striking shape, which moves with its joint.
 */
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
#include "platform/render.h"
#include "pool/gfx_effect.h"
#include "weapons/creatures/monster.h"

namespace rubble::WeaponTemplates {
namespace {
using namespace MonsterRig;

// Multiplies a joint's x. Side 0 is negative here as in the clips' leg solver, so both agree on
// which leg is which.
constexpr float kMirror[2] = {-1, 1};  // left, right

// Shin and foot hang exactly kThigh and kShin below their parents, the bone lengths SolveLeg
// computes with. Other offsets here would make planted feet float, sink or slide.
void AddLeg(rubble::Monster* m, SceneObject* hips, int side,
            const std::shared_ptr<Material>& skin) {
  const std::string s = creature_paths::Side(side);
  auto* thigh = AddCreaturePart(hips, std::string("Leg").append(s),
                                {kMirror[side] * kHip.x, kHip.y, kHip.z}, MonsterThighMesh(), skin);
  // Centred halfway down the bone and 2.4 longer than it, so it reaches 1.2 past hip and knee and
  // leaves no gap at the bend. The last argument picks the long axis: 1 is y, along the limb, and
  // the tail uses 2 for z.
  AddStrikingCapsule(thigh, {0, -kThigh / 2, 0}, 1.5f, kThigh + 2.4f, 1);
  auto* shin = AddCreaturePart(thigh, "Shin", {0, -kThigh, 0}, MonsterShinMesh(), skin);
  AddStrikingCapsule(shin, {0, -kShin / 2, 0}, 1.05f, kShin + 1.8f, 1);
  auto* foot = AddCreaturePart(shin, "Foot", {0, -kShin, 0}, MonsterFootMesh(), skin);
  AddStrikingBox(foot, {0, -0.45f, 0.8f}, {2.3f, 1.1f, 3.8f});
  // Sides are added in the order 0, 1, matching the walk clip's WalkShake events, which pass 0 for
  // the left foot and 1 for the right.
  m->_footDust.push_back(Effects::AddFootDust(foot));
}

// Only the forearm gets a striking shape; the upper arm is just a mesh and a joint.
void AddArm(SceneObject* torso, int side, const std::shared_ptr<Material>& skin) {
  const std::string s = creature_paths::Side(side);
  auto* arm = AddCreaturePart(torso, std::string("Arm").append(s),
                              {kMirror[side] * kShoulder.x, kShoulder.y, kShoulder.z},
                              MonsterUpperArmMesh(), skin);
  auto* fore = AddCreaturePart(arm, "Fore", {0, -kUpperArm, 0}, MonsterForearmMesh(), skin);
  AddStrikingCapsule(fore, {0, -kForearm / 2, 0.2f}, 0.8f, kForearm + 1.6f, 1);
}

// Each segment is the child of the one before, so rotations add up along the chain and the clip's
// small yaw per segment bends the tip furthest.
void AddTail(SceneObject* hips, const std::shared_ptr<Material>& skin) {
  SceneObject* parent = hips;
  for (int k = 0; k < kTailSegments; ++k) {
    auto* seg = AddCreaturePart(
        parent, k == 0 ? "Tail" : std::string("T").append(std::to_string(k)),
        k == 0 ? kTailRoot : Vector3{0, 0, -kTailSegment}, MonsterTailMesh(k), skin);
    // kTailRadii needs an entry for each of the kTailSegments. Adding 2 * r to the length puts the
    // rounded ends beyond the joints, so neighbouring capsules overlap.
    float r = kTailRadii[static_cast<size_t>(k)] * 0.85f;
    AddStrikingCapsule(seg, {0, 0, -kTailSegment / 2}, r, kTailSegment + 2 * r, 2);
    parent = seg;
  }
}

// The beam leaves the mouth a little below the head's line; its glowing
// core is drawn on a child.
void AddBeam(rubble::Monster* m, SceneObject* head) {
  auto* mouth = SceneObject::Create("Beam", head->transform());
  mouth->SetLayer(kProjectileLayer);
  mouth->transform()->SetLocalPosition(kMouth);
  // Must equal kBeamPitch in the clips, which subtract it from the head's pitch. When the beam
  // ends, the head is at 65 - 12 - 10 - 10 = 33 degrees; torso 12, neck 10 and this 10 bring the
  // beam back to 65.
  mouth->transform()->SetLocalRotation(Quaternion::Euler(10, 0, 0));
  m->_beam = Effects::AddMonsterBeam(mouth);
  auto* coreObject = SceneObject::Create("core", mouth->transform());
  auto* core = coreObject->AddComponent<LineRenderer>();
  core->startWidth = 1.1f;
  core->endWidth = 1.8f;
  core->SetColors(Color(1, 0.97f, 0.8f, 0.95f), Color(1, 0.6f, 0.2f, 0.7f));
  core->SetPositionCount(2);
  // Hidden at first, so a new monster shows no stray line.
  core->SetEnabled(false);
  m->_beamCore = core;
}

}  // namespace

const Template& Monster() {
  static Template t("Monster", [] {
    auto* root = SceneObject::Create("monster");
    root->SetLayer(kProjectileLayer);
    // Everything below is in unscaled rig units. The walk clip divides its stride by the same
    // kScale, which keeps the feet in step with the ground speed.
    root->transform()->SetLocalScale(Vector3::One() * kScale);
    // Added before the parts because AddBeam and AddLeg write into its fields.
    auto* m = root->AddComponent<rubble::Monster>();
    // Every part of this copy shares one skin, so one amount lights them all.
    auto skin = NewCreatureSkin(Color(0.3f, 0.08f, 0.0f));
    // No mesh: the hips are a bare joint, as is the neck.
    auto* hips = AddCreaturePart(root, "Hips", {0, kHipHeight, 0}, nullptr, skin);
    auto* torso = AddCreaturePart(hips, "Torso", kTorso, MonsterTorsoMesh(), skin);
    AddStrikingBox(torso, {0, kTorsoHeight / 2, 0.8f}, {5.0f, kTorsoHeight, 4.4f});
    auto* neck = AddCreaturePart(torso, "Neck", kNeck, nullptr, skin);
    auto* head = AddCreaturePart(neck, "Head", kHead, MonsterHeadMesh(), skin);
    AddStrikingBox(head, {0, 0.2f, 2.0f}, {3.0f, 2.8f, 6.4f});
    AddCreaturePart(head, "Jaw", kJaw, MonsterJawMesh(), skin);
    AddBeam(m, head);
    for (int side = 0; side < 2; ++side) {
      AddArm(torso, side, skin);
      AddLeg(m, hips, side, skin);
    }
    AddTail(hips, skin);

    auto* animator = root->AddComponent<Animator>(MonsterAnimator());
    // Poses advance with the physics steps, so the striking shapes move in time with the bodies
    // they hit.
    animator->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
    m->_monsterMesh = torso;
    m->_footstep = SoundLibrary::Get(sounds::FootstepThud);
    m->_fire = SoundLibrary::Get(sounds::MonsterBeam);
    m->_roar = SoundLibrary::Get(sounds::MonsterRoar);
    m->_debrisPsPrefab = Effects::BeamScorch().Get<GfxEffect>();
    m->_lightIntensity = 0.3f;
    m->_maxIntensity = 0.9f;
    m->_fireCoolDownTime = 6;
    return root;
  });
  return t;
}

}  // namespace rubble::WeaponTemplates
