/*
 * Builds the low-poly body parts of a monster, a sandworm and a tentacled rift out of lofts,
 * frustums, boxes, plates and spikes. Each mesh function owns a static slot and passes it to
 * Cached with a lambda that fills a MeshBuilder, so a part is built on the first call and later
 * calls share that mesh. Lengths and radii that must match the joints come from the rig constants
 * in the header. Limb parts begin a little behind their joint, so neighbours overlap and no gap
 * opens when the joint bends.
 */
#include "content/meshes/creature_meshes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace rubble {
namespace {

// Alpha 0 marks the faces that glow (creature_material.h).
constexpr Color32 Glowing(Color32 c) {
  // The given alpha is dropped, so the 255 written in the spine, palate and rift core colours has
  // no effect.
  return {c.r, c.g, c.b, 0};
}

constexpr Color32 kSkin{58, 76, 68, 255};
constexpr Color32 kSkinDark{42, 56, 52, 255};
constexpr Color32 kBelly{150, 156, 120, 255};
constexpr Color32 kSpine = Glowing({118, 108, 96, 255});
// Also used for the tongue on the jaw, so both inner faces of the mouth glow alike.
constexpr Color32 kPalate = Glowing({120, 36, 24, 255});
constexpr Color32 kEye{255, 214, 60, 255};
constexpr Color32 kBone{236, 230, 214, 255};

constexpr Color32 kSand{208, 162, 98, 255};
constexpr Color32 kSandRing{150, 104, 62, 255};
constexpr Color32 kSandBelly{228, 198, 142, 255};
constexpr Color32 kTusk{122, 76, 52, 255};
constexpr Color32 kMaw{96, 18, 28, 255};

constexpr Color32 kTentacle{116, 46, 124, 255};
constexpr Color32 kTentacleTip{74, 28, 84, 255};
constexpr Color32 kSucker{232, 138, 170, 255};
constexpr Color32 kCloud{34, 22, 48, 255};
constexpr Color32 kCloudLight{64, 40, 84, 255};
constexpr Color32 kRiftCore = Glowing({210, 80, 230, 255});

FaceStyle S(Color32 c) {
  return {c, {}};
}

// A closed block between two parallel rectangles across `axis` (1 = y,
// 2 = z): centres c0 and c1, half sizes h0 and h1 in the other two axes (x
// first). Styles: the four sides (-a, +a, -b, +b of the other axes), then
// the cap at c0 and the cap at c1.
void AddLoft(MeshBuilder& b, int axis, const Vector3& c0, Vector2 h0, const Vector3& c1, Vector2 h1,
             const std::array<FaceStyle, 6>& styles) {
  // Picks a corner by signs: sa goes along x, sb along whichever of z and y is not the loft's
  // axis. h.y is therefore a depth when axis is 1 and a height when axis is 2.
  auto corner = [axis](const Vector3& c, Vector2 h, float sa, float sb) {
    return axis == 1 ? c + Vector3{sa * h.x, 0, sb * h.y} : c + Vector3{sa * h.x, sb * h.y, 0};
  };
  const Vector3 other = axis == 1 ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
  const Vector3 along = c1 - c0;
  struct Side {
    float sa0, sb0, sa1, sb1;
    Vector3 out;
  };
  // Each row names one edge by its two corner signs, then the direction the side faces. The row
  // order is the order of the first four styles, so reordering rows would recolour every creature.
  const Side sides[4] = {{-1, -1, -1, 1, {-1, 0, 0}},
                         {1, 1, 1, -1, {1, 0, 0}},
                         {1, -1, -1, -1, other * -1.0f},
                         {-1, 1, 1, 1, other}};
  for (int i = 0; i < 4; ++i) {
    const Side& s = sides[i];
    // Goes along the edge at c0 and back along the one at c1; taking both in the same direction
    // would cross the quad over itself.
    const Vector3 q[] = {corner(c0, h0, s.sa0, s.sb0), corner(c0, h0, s.sa1, s.sb1),
                         corner(c1, h1, s.sa1, s.sb1), corner(c1, h1, s.sa0, s.sb0)};
    b.AddPolygonFacing(q, s.out, styles[static_cast<size_t>(i)]);
  }
  const Vector3 cap0[] = {corner(c0, h0, -1, -1), corner(c0, h0, 1, -1), corner(c0, h0, 1, 1),
                          corner(c0, h0, -1, 1)};
  // The caps face along the line between the centres, which may lean: the torso's runs from z -0.3
  // to 1.9 as it rises.
  b.AddPolygonFacing(cap0, along * -1.0f, styles[4]);
  const Vector3 cap1[] = {corner(c1, h1, -1, -1), corner(c1, h1, 1, -1), corner(c1, h1, 1, 1),
                          corner(c1, h1, -1, 1)};
  b.AddPolygonFacing(cap1, along, styles[5]);
}

std::array<FaceStyle, 6> All(Color32 c) {
  return {S(c), S(c), S(c), S(c), S(c), S(c)};
}

// A thin triangular plate standing on the line from `a` to `b`, its tip
// `height` out along `up`, `thickness` across `side`.
void AddPlate(MeshBuilder& b, const Vector3& a, const Vector3& c, const Vector3& up, float height,
              float thickness, const Vector3& side, Color32 colour) {
  // The tip stands over the point a quarter of the way from a to c, not over the middle, so the
  // plate is swept towards a. The order of the two base points thus decides which way it leans.
  Vector3 tip = (a + c) * 0.5f + up * height - (c - a) * 0.25f;
  Vector3 outline[] = {a, c, tip};
  // The outline is extruded to one side only. Callers centre the plate by starting half a
  // thickness off, such as x = -0.2 for a thickness of 0.4.
  b.AddPrism(outline, side * thickness, S(colour), S(colour));
}

// A pointed claw or tooth from `base` along `axis`.
void AddSpike(MeshBuilder& b, const Vector3& base, const Vector3& axis, float radius,
              Color32 colour) {
  // The axis is not a unit vector: its length is the length of the spike. The end radius of 0
  // makes the point.
  b.AddFrustum(base, axis, radius, 0, 4, S(colour), S(colour));
}

// Fills the slot on first use and returns it. The slot must outlive the call, hence the statics in
// the callers, and each mesh needs its own or it would get another part's shape. The mesh is
// shared, so changing it changes it for every holder.
std::shared_ptr<Mesh> Cached(std::shared_ptr<Mesh>& slot,
                             const std::function<void(MeshBuilder&)>& build) {
  if (!slot) {
    MeshBuilder b;
    build(b);
    slot = b.Build();
  }
  return slot;
}

}  // namespace

// ---- the monster

std::shared_ptr<Mesh> MonsterTorsoMesh() {
  static std::shared_ptr<Mesh> m;
  return Cached(m, [](MeshBuilder& b) {
    using namespace MonsterRig;
    const float h = kTorsoHeight;
    // Sides: -x, +x, back (-z), belly (+z), seat, shoulders.
    AddLoft(b, 1, {0, 0, -0.3f}, {3.0f, 2.6f}, {0, h, 1.9f}, {2.3f, 2.0f},
            {S(kSkin), S(kSkin), S(kSkinDark), S(kBelly), S(kSkin), S(kSkin)});
    // A chest plate on the belly.
    AddLoft(b, 1, {0, 1.2f, 2.1f}, {2.1f, 0.35f}, {0, h - 1.6f, 3.55f}, {1.8f, 0.35f}, All(kBelly));
    // Glowing plates down the back, growing towards the shoulders.
    for (int k = 0; k < 5; ++k) {
      // Each plate covers 0.15 to 0.95 of its fifth of the back, which leaves a gap before the
      // next one.
      float f0 = (static_cast<float>(k) + 0.15f) / 5, f1 = (static_cast<float>(k) + 0.95f) / 5;
      // Follows the torso's back face, whose z goes from -0.3 - 2.6 = -2.9 at the seat to 1.9 -
      // 2.0 = -0.1 at the shoulders, a run of 2.8. Change the torso loft and these numbers must
      // follow.
      Vector3 a{-0.2f, h * f0, -2.9f + 2.8f * f0}, c{-0.2f, h * f1, -2.9f + 2.8f * f1};
      AddPlate(b, a, c, Vector3(0, 0.45f, -1).Normalized(), 1.9f + 0.35f * static_cast<float>(k),
               0.4f, {1, 0, 0}, kSpine);
    }
  });
}

std::shared_ptr<Mesh> MonsterHeadMesh() {
  static std::shared_ptr<Mesh> m;
  return Cached(m, [](MeshBuilder& b) {
    // Sides: -x, +x, palate (-y), crown (+y), back, front.
    AddLoft(b, 2, {0, 0.2f, -1.2f}, {1.7f, 1.5f}, {0, 0.3f, 2.4f}, {1.35f, 1.15f},
            {S(kSkin), S(kSkin), S(kPalate), S(kSkin), S(kSkin), S(kSkin)});
    // The snout starts with the same rectangle that ends the skull at z = 2.4, so the two blocks
    // meet without a step.
    AddLoft(b, 2, {0, 0.3f, 2.4f}, {1.35f, 1.15f}, {0, -0.1f, 5.2f}, {1.0f, 0.7f},
            {S(kSkin), S(kSkin), S(kPalate), S(kSkin), S(kSkin), S(kSkinDark)});
    for (float x : {-1.0f, 1.0f}) {
      b.AddBox({1.28f * x, 0.75f, 2.0f}, {0.3f, 0.32f, 0.6f}, S(kEye));
      b.AddBox({1.12f * x, 1.2f, 1.9f}, {0.55f, 0.3f, 1.0f}, S(kSkinDark));  // brow
      // The roots at y = -0.6 lie inside the head, above the palate, so just the points show below
      // it.
      for (int t = 0; t < 5; ++t)  // upper teeth along the snout's edges
        AddSpike(b, {0.8f * x, -0.6f, 1.2f + 0.8f * static_cast<float>(t)}, {0, -0.45f, 0}, 0.16f,
                 kBone);
    }
    for (int k = 0; k < 3; ++k)  // a glowing crest on the crown
      AddPlate(
          b, {-0.15f, 1.4f, -1.1f + 0.8f * static_cast<float>(k)},
          {-0.15f, 1.4f - 0.06f * static_cast<float>(k), -0.45f + 0.8f * static_cast<float>(k)},
          Vector3(0, 1, -0.4f).Normalized(), 1.0f - 0.2f * static_cast<float>(k), 0.3f, {1, 0, 0},
          kSpine);
  });
}

std::shared_ptr<Mesh> MonsterJawMesh() {
  static std::shared_ptr<Mesh> m;
  return Cached(m, [](MeshBuilder& b) {
    // Sides: -x, +x, chin (-y), tongue (+y, glowing), back, front.
    AddLoft(b, 2, {0, 0, -0.8f}, {1.25f, 0.55f}, {0, -0.1f, 4.6f}, {0.9f, 0.4f},
            {S(kSkin), S(kSkin), S(kBelly), S(kPalate), S(kSkin), S(kSkinDark)});
    // With the jaw's joint 0.6 ahead of the head's, these teeth stand at z = 1.6, 2.45, 3.3 and
    // 4.15 in the head's frame, between the upper ones at 1.2, 2.0, 2.8, 3.6 and 4.4. Being nearer
    // the middle as well (0.72 against 0.8), they pass them when the mouth shuts.
    for (float x : {-1.0f, 1.0f})
      for (int t = 0; t < 4; ++t)
        AddSpike(b, {0.72f * x, 0.45f, 1.0f + 0.85f * static_cast<float>(t)}, {0, 0.4f, 0}, 0.15f,
                 kBone);
  });
}

std::shared_ptr<Mesh> MonsterUpperArmMesh() {
  static std::shared_ptr<Mesh> m;
  return Cached(m, [](MeshBuilder& b) {
    // Starts 0.4 above the shoulder and ends exactly at the elbow, kUpperArm below it. The end
    // radius of 0.72 is the one the forearm starts with.
    b.AddFrustum({0, 0.4f, 0}, {0, -0.4f - MonsterRig::kUpperArm, 0}, 0.95f, 0.72f, 6, S(kSkin),
                 S(kSkin));
  });
}

std::shared_ptr<Mesh> MonsterForearmMesh() {
  static std::shared_ptr<Mesh> m;
  return Cached(m, [](MeshBuilder& b) {
    const float l = MonsterRig::kForearm;
    b.AddFrustum({0, 0.3f, 0}, {0, -0.3f - l, 0}, 0.72f, 0.56f, 6, S(kSkin), S(kSkin));
    // The hand is part of the forearm mesh, so there is no wrist to bend.
    b.AddBox({0, -l - 0.3f, 0.15f}, {1.0f, 0.7f, 0.9f}, S(kSkinDark));
    for (int c = -1; c <= 1; ++c)
      AddSpike(b, {0.32f * static_cast<float>(c), -l - 0.5f, 0.45f}, {0, -0.75f, 0.45f}, 0.16f,
               kBone);
  });
}

std::shared_ptr<Mesh> MonsterThighMesh() {
  static std::shared_ptr<Mesh> m;
  return Cached(m, [](MeshBuilder& b) {
    // Runs from 0.6 above the hip to the knee. Thigh, shin and ankle add up to 5.2 + 4.6 + 1.0 =
    // 10.8, more than the hip height of 9.6, so the legs have to be bent for the soles to rest on
    // the ground.
    b.AddFrustum({0, 0.6f, 0}, {0, -0.6f - MonsterRig::kThigh, 0}, 1.75f, 1.2f, 7, S(kSkin),
                 S(kSkin));
  });
}

std::shared_ptr<Mesh> MonsterShinMesh() {
  static std::shared_ptr<Mesh> m;
  return Cached(m, [](MeshBuilder& b) {
    b.AddFrustum({0, 0.5f, 0}, {0, -0.5f - MonsterRig::kShin, 0}, 1.22f, 0.9f, 7, S(kSkin),
                 S(kSkin));
    // Covers the front of the knee joint, where thigh and shin meet at an angle.
    b.AddBox({0, 0.1f, 0.95f}, {1.3f, 1.1f, 0.6f}, S(kSkinDark));  // knee
  });
}

std::shared_ptr<Mesh> MonsterFootMesh() {
  static std::shared_ptr<Mesh> m;
  return Cached(m, [](MeshBuilder& b) {
    const float sole = -MonsterRig::kAnkleHeight;
    // Both ends put their lower edge at the sole (0.75 - 0.75 and 0.45 - 0.45), so the underside
    // is flat while the top slopes down to the toes.
    AddLoft(b, 2, {0, sole + 0.75f, -1.1f}, {1.05f, 0.75f}, {0, sole + 0.45f, 2.7f}, {1.2f, 0.45f},
            {S(kSkin), S(kSkin), S(kSkinDark), S(kSkin), S(kSkin), S(kSkin)});
    for (int c = -1; c <= 1; ++c)
      AddSpike(b, {0.75f * static_cast<float>(c), sole + 0.35f, 2.6f}, {0, -0.3f, 0.9f}, 0.22f,
               kBone);
  });
}

std::shared_ptr<Mesh> MonsterTailMesh(int segment) {
  using namespace MonsterRig;
  static std::array<std::shared_ptr<Mesh>, kTailSegments> made;
  // Clamped before the cast, since a negative number would turn into a huge index. Segment -1
  // gives the first mesh and 9 the last.
  const auto k = static_cast<size_t>(std::clamp(segment, 0, kTailSegments - 1));
  return Cached(made[k], [k](MeshBuilder& b) {
    // There is one radius more than there are segments, so k + 1 is valid for the last one too,
    // and each segment ends as wide as the next begins.
    const float l = kTailSegment, r0 = kTailRadii[k], r1 = kTailRadii[k + 1];
    b.AddFrustum({0, 0, 0.3f}, {0, 0, -l - 0.3f}, r0, r1, 7, S(kSkin), S(kSkin));
    float rm = (r0 + r1) * 0.5f;
    // The factor 0.85 sinks the plate's base below the skin. Its height shrinks with the tail:
    // about 1.48 on the first segment, 0.66 on the last.
    AddPlate(b, {-0.15f, rm * 0.85f, -0.3f}, {-0.15f, r1 * 0.85f, -l + 0.4f},
             Vector3(0, 1, -0.5f).Normalized(), 0.5f + 0.6f * rm, 0.3f, {1, 0, 0}, kSpine);
  });
}

// ---- the sandworm

std::shared_ptr<Mesh> WormHeadMesh() {
  static std::shared_ptr<Mesh> m;
  return Cached(m, [](MeshBuilder& b) {
    using namespace WormRig;
    b.AddFrustum({0, 0, -1.0f}, {0, 0, 1.0f + kHeadFront}, kHeadRadius, 1.95f, 8, S(kSand),
                 S(kMaw));
    b.AddCylinder({0, 0, -0.2f}, {0, 0, 0.5f}, kHeadRadius + 0.12f, 8, S(kSandRing), S(kSandRing));
    for (int t = 0; t < 10; ++t) {  // a ring of teeth in the maw, pointing in
      float a = static_cast<float>(t) * 36.0f * Mathf::Deg2Rad;
      // The teeth are rooted 0.05 behind the front face. Each reaches 0.7 inwards and 0.42
      // forwards, so the tips form a ring of radius 0.75 ahead of the maw.
      Vector3 rim{1.45f * std::cos(a), 1.45f * std::sin(a), kHeadFront - 0.05f};
      AddSpike(b, rim, Vector3{-std::cos(a), -std::sin(a), 0.6f} * 0.7f, 0.2f, kBone);
    }
  });
}

std::shared_ptr<Mesh> WormMandibleMesh() {
  static std::shared_ptr<Mesh> m;
  return Cached(m, [](MeshBuilder& b) {
    // Hooked inwards (towards -y) at the tip.
    b.AddFrustum({0, 0, -0.2f}, {0, 0.35f, 2.2f}, 0.55f, 0.38f, 5, S(kTusk), S(kTusk));
    // Begins where the tusk ends, at y = 0.35 and z = 2.0 with the same radius of 0.38, then bends
    // down to a point.
    b.AddFrustum({0, 0.35f, 2.0f}, {0, -0.9f, 1.4f}, 0.38f, 0, 5, S(kBone), S(kBone));
  });
}

std::shared_ptr<Mesh> WormSegmentMesh(int segment) {
  using namespace WormRig;
  static std::array<std::shared_ptr<Mesh>, kSegments> made;
  const auto k = static_cast<size_t>(std::clamp(segment, 0, kSegments - 1));
  return Cached(made[k], [k](MeshBuilder& b) {
    const float r = kRadii[k];
    const float next = k + 1 < kRadii.size() ? kRadii[k + 1] : r * 0.6f;
    // The extra 0.15 at each end makes a segment 2.2 long at a spacing of 1.9, so neighbours
    // overlap by 0.3.
    const float half = kSpacing * 0.5f + 0.15f;
    // The far end keeps at least 0.85 of the near radius, so the thin end of the worm looks
    // stepped, not pinched: segment 9 ends at 1.105 instead of 1.05, and the last at 0.68.
    b.AddFrustum({0, 0, half}, {0, 0, -2 * half}, r, std::max(next, r * 0.85f), 8, S(kSand),
                 S(kSandBelly));
    b.AddCylinder({0, 0, half - 0.3f}, {0, 0, 0.3f}, r + 0.1f, 8, S(kSandRing), S(kSandRing));
  });
}

// ---- the tentacles

std::shared_ptr<Mesh> TentacleSegmentMesh(int segment) {
  using namespace TentacleRig;
  static std::array<std::shared_ptr<Mesh>, kSegments> made;
  const auto k = static_cast<size_t>(std::clamp(segment, 0, kSegments - 1));
  return Cached(made[k], [k](MeshBuilder& b) {
    const float r0 = kRadii[k], r1 = kRadii[k + 1];
    // With nine radii this holds for k = 7 alone, the last segment.
    const Color32 skin = k + 2 >= kRadii.size() ? kTentacleTip : kTentacle;
    b.AddFrustum({0, 0.2f, 0}, {0, -kSegment - 0.2f, 0}, r0, r1, 7, S(skin), S(skin));
    for (int s = 0; s < 2; ++s) {  // suckers down the inner side
      float f = (static_cast<float>(s) + 0.5f) / 2;
      // The radius at the sucker's height, a quarter and three quarters down. Position and size
      // scale with it, so suckers stay on the skin and shrink towards the tip.
      float r = r0 + (r1 - r0) * f;
      b.AddBox({0, -kSegment * f, r * 0.9f}, {r * 0.8f, r * 0.55f, r * 0.35f}, S(kSucker));
    }
  });
}

std::shared_ptr<Mesh> RiftCloudMesh() {
  static std::shared_ptr<Mesh> m;
  return Cached(m, [](MeshBuilder& b) {
    // This frustum and the one going down from the same height share the radius 6.5, which makes y
    // = -0.2 the widest level of the cloud.
    b.AddFrustum({0, -0.2f, 0}, {0, 1.6f, 0}, 6.5f, 4.6f, 9, S(kCloud), S(kCloud));
    b.AddFrustum({0, 1.4f, 0}, {0, 1.8f, 0}, 4.6f, 2.0f, 9, S(kCloudLight), S(kCloudLight));
    b.AddFrustum({0, -0.2f, 0}, {0, -1.0f, 0}, 6.5f, 3.6f, 9, S(kCloud), S(kCloud));
    b.AddFrustum({0, -1.1f, 0}, {0, 0.15f, 0}, 3.6f, 3.4f, 9, S(kRiftCore), S(kRiftCore));
    for (int k = 0; k < 6; ++k) {  // lumps around the rim
      float a = static_cast<float>(k) * 60.0f * Mathf::Deg2Rad;
      // At 6.2 the lumps straddle the rim of radius 6.5 and break up its outline.
      Vector3 c{6.2f * std::cos(a), 0.3f, 6.2f * std::sin(a)};
      b.AddFrustum(c - Vector3{0, 0.8f, 0}, {0, 2.0f, 0}, 1.9f, 1.1f, 6, S(kCloudLight),
                   S(kCloudLight));
    }
  });
}

}  // namespace rubble
