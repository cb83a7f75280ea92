#pragma once
// The creatures' body parts, one mesh per moving part, each built around its
// joint: the part hangs from the joint at the origin along the axis named
// below, facing +z. The proportions here are the rigs' too: the templates
// place the joints and colliders and the clips bend them by these numbers.
//
// Faces whose vertex alpha is 0 glow with the creatures' "_EmissionAmount"
// (creature_material.h): spines, mouths, the rift's core.
#include <array>
#include <memory>

#include "content/meshes/mesh_builder.h"

namespace rubble {

namespace MonsterRig {
// The whole monster is built at this scale of the numbers below (its root is
// scaled), so it stands a little taller than the side views' skyline is high.
inline constexpr float kScale = 0.8f;
inline constexpr float kHipHeight = 9.6f;                  // above the ground at rest
inline constexpr Vector3 kTorso{0, 0.4f, 0};               // on the hips
inline constexpr float kTorsoHeight = 8.6f;                // along +y, leaning forward
inline constexpr Vector3 kNeck{0, 8.4f, 2.0f};             // on the torso
inline constexpr Vector3 kHead{0, 0.6f, 0.4f};             // on the neck
inline constexpr Vector3 kJaw{0, -0.9f, 0.6f};             // on the head
inline constexpr Vector3 kMouth{0, -0.7f, 5.0f};           // on the head: where the beam starts
inline constexpr Vector3 kShoulder{2.7f, 6.8f, 1.4f};      // on the torso, mirrored in x
inline constexpr float kUpperArm = 3.6f, kForearm = 3.0f;  // along -y
inline constexpr Vector3 kHip{2.2f, 0, 0.2f};              // on the hips, mirrored in x
inline constexpr float kThigh = 5.2f, kShin = 4.6f;        // along -y
inline constexpr float kAnkleHeight = 1.0f;                // the foot's sole below the ankle
inline constexpr Vector3 kTailRoot{0, 0.8f, -2.4f};        // on the hips
inline constexpr int kTailSegments = 6;
inline constexpr float kTailSegment = 2.9f;  // along -z
inline constexpr std::array<float, kTailSegments + 1> kTailRadii{1.8f, 1.45f, 1.15f, 0.85f,
                                                                 0.6f, 0.38f, 0.15f};
}  // namespace MonsterRig

std::shared_ptr<Mesh> MonsterTorsoMesh();  // along +y, spines on its back
std::shared_ptr<Mesh> MonsterHeadMesh();   // along +z, glowing palate and crest
std::shared_ptr<Mesh> MonsterJawMesh();    // along +z
std::shared_ptr<Mesh> MonsterUpperArmMesh();
std::shared_ptr<Mesh> MonsterForearmMesh();  // with claws
std::shared_ptr<Mesh> MonsterThighMesh();
std::shared_ptr<Mesh> MonsterShinMesh();
std::shared_ptr<Mesh> MonsterFootMesh();             // sole kAnkleHeight below the origin
std::shared_ptr<Mesh> MonsterTailMesh(int segment);  // along -z, plated on top

namespace WormRig {
inline constexpr int kSegments = 12;  // behind the head
inline constexpr float kSpacing = 1.9f;
inline constexpr float kHeadRadius = 2.2f;
inline constexpr std::array<float, kSegments> kRadii{2.3f,  2.3f, 2.25f, 2.2f, 2.1f,  2.0f,
                                                     1.85f, 1.7f, 1.5f,  1.3f, 1.05f, 0.8f};
inline constexpr int kMandibles = 4;
inline constexpr float kMandibleRing = 1.75f;  // their hinges around the head's front
inline constexpr float kHeadFront = 1.4f;
}  // namespace WormRig

std::shared_ptr<Mesh> WormHeadMesh();                // along +z, the maw at the front
std::shared_ptr<Mesh> WormMandibleMesh();            // a hooked tusk along +z
std::shared_ptr<Mesh> WormSegmentMesh(int segment);  // centred, along z

namespace TentacleRig {
inline constexpr int kTentacles = 5;
inline constexpr float kRing = 2.6f;  // their anchors around the rift's centre
inline constexpr float kAnchorDrop = 0.9f;
inline constexpr int kSegments = 8;
inline constexpr float kSegment = 2.05f;  // along -y
inline constexpr std::array<float, kSegments + 1> kRadii{1.15f, 1.0f, 0.88f, 0.76f, 0.64f,
                                                         0.52f, 0.4f, 0.28f, 0.1f};
}  // namespace TentacleRig

std::shared_ptr<Mesh> TentacleSegmentMesh(int segment);  // along -y, suckers on +z
std::shared_ptr<Mesh> RiftCloudMesh();  // a dark cloud mass with a glowing core below

}  // namespace rubble
