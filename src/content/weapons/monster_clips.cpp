// The monster's walk and beam, computed as poses and baked into clips. The
// legs are solved as two-bone chains so the feet stay planted while the body
// moves over them at the walking speed.
#include <cmath>

#include "content/meshes/creature_meshes.h"
#include "content/weapons/clip_baking.h"
#include "content/weapons/creature_clips.h"
#include "content/weapons/creature_paths.h"
#include "platform/animation.h"
#include "platform/math/mathf.h"
#include "weapons/creatures/monster.h"

namespace rubble {
namespace {
using namespace MonsterRig;
using namespace MonsterClips;
namespace paths = creature_paths;

constexpr float kFootX = 2.0f;    // feet a little inside the hips
constexpr float kStance = 0.6f;   // share of a cycle a foot is down
constexpr float kLift = 1.5f;     // how high a foot swings
constexpr float kBeamPitch = 10;  // the beam leaves the mouth this far below the head's line
const Vector3 kDown{0, -1, 0};

struct Pose {
  Vector3 hips{0, kHipHeight, 0};
  float hipsYaw = 0;
  float torsoPitch = 8, torsoRoll = 0;
  float neckPitch = -4;
  float headPitch = 0, headYaw = 0;
  float jaw = 6;
  float arm[2] = {-30, -30}, forearm[2] = {-50, -50};
  Vector3 foot[2] = {{-kFootX, 0, 0.2f}, {kFootX, 0, 0.2f}};  // soles, in root space
  float footPitch[2] = {0, 0};
  float tailPhase = 0, tailSwing = 7, tailLift = 0;
};

// The thigh, shin and foot rotations that put the ankle above the sole
// point with the knee forward and the foot at `footPitch`.
void SolveLeg(PoseKeys& keys, const Pose& pose, int side) {
  const Quaternion hips = Quaternion::Euler(0, pose.hipsYaw, 0);
  const Vector3 hip{side == 0 ? -kHip.x : kHip.x, kHip.y, kHip.z};
  Vector3 ankle =
      Quaternion::Inverse(hips) * (pose.foot[side] + Vector3{0, kAnkleHeight, 0} - pose.hips);
  Vector3 d = ankle - hip;
  float reach = std::clamp(d.Magnitude(), 0.5f, kThigh + kShin - 0.02f);
  Vector3 dir = d.Normalized();
  float cosA = (kThigh * kThigh + reach * reach - kShin * kShin) / (2 * kThigh * reach);
  float a = std::acos(std::clamp(cosA, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  // Bend in the plane of the leg and the forward axis, knee forward.
  Vector3 axis = Vector3::Cross(dir, {0, 0, 1});
  if (axis.SqrMagnitude() < 1e-6f) axis = {1, 0, 0};
  axis = axis.Normalized();
  Vector3 thighDir = Quaternion::AngleAxis(a, axis) * dir;
  if (thighDir.z < dir.z) thighDir = Quaternion::AngleAxis(-a, axis) * dir;
  Vector3 knee = hip + thighDir * kThigh;
  Vector3 shinDir = (hip + dir * reach - knee).Normalized();
  Quaternion thigh = Quaternion::FromToRotation(kDown, thighDir);
  Quaternion shin = Quaternion::FromToRotation(thighDir, shinDir) * thigh;
  Quaternion foot = Quaternion::Euler(pose.footPitch[side], 0, 0);
  keys.Rotation(paths::Leg(side), thigh);
  keys.Rotation(paths::Shin(side), Quaternion::Inverse(thigh) * shin);
  keys.Rotation(paths::Foot(side), Quaternion::Inverse(hips * shin) * foot);
}

void Write(PoseKeys& keys, const Pose& pose) {
  keys.Position(paths::kHips, pose.hips);
  keys.Euler(paths::kHips, {0, pose.hipsYaw, 0});
  keys.Euler(paths::kTorso, {pose.torsoPitch, 0, pose.torsoRoll});
  keys.Euler(paths::kNeck, {pose.neckPitch, 0, 0});
  keys.Rotation(paths::kHead, Quaternion::AngleAxis(pose.headYaw, {0, 1, 0}) *
                                  Quaternion::AngleAxis(pose.headPitch, {1, 0, 0}));
  keys.Euler(paths::kJaw, {pose.jaw, 0, 0});
  for (int s = 0; s < 2; ++s) {
    keys.Euler(paths::Arm(s), {pose.arm[s], 0, s == 0 ? 8.0f : -8.0f});
    keys.Euler(paths::Forearm(s), {pose.forearm[s], 0, 0});
    SolveLeg(keys, pose, s);
  }
  for (int k = 0; k < kTailSegments; ++k) {
    float kf = static_cast<float>(k);
    float yaw = pose.tailSwing * std::sin(pose.tailPhase - 0.7f * kf);
    float pitch = (k == 0 ? -8.0f : 2.5f) + pose.tailLift * (k < 3 ? 1.0f : 0.5f);
    keys.Euler(paths::Tail(k), {pitch, yaw, 0});
  }
}

// A sole on its walk path: planted and carried back under the body at the
// walking speed, then swung forward in an arc.
Vector3 StepFoot(float phase, float x) {
  // Ground covered while planted, in the rig's own (unscaled) units.
  const float stride = Monster::kWalkSpeed * kStride * kStance / kScale;
  Vector3 p{x, 0, 0.2f};
  if (phase < kStance) {
    p.z += stride * (0.5f - phase / kStance);
  } else {
    float u = (phase - kStance) / (1 - kStance);
    float e = u * u * (3 - 2 * u);
    p.z += stride * (e - 0.5f);
    p.y = kLift * std::sin(Mathf::PI * u);
  }
  return p;
}

std::shared_ptr<AnimationClip> WalkClip() {
  auto clip = std::make_shared<AnimationClip>("Walk", kStride, true);
  BakeClip(*clip, 15, [](PoseKeys& keys) {
    const float phi = keys.time() / kStride;
    const float w = 2 * Mathf::PI * phi;
    Pose p;
    p.hips = {0.25f * std::sin(w), kHipHeight - 0.5f + 0.18f * (1 - std::cos(2 * w)), 0};
    p.hipsYaw = 4 * std::sin(w);
    p.torsoPitch = 9 + 1.5f * std::cos(2 * w);
    p.torsoRoll = 3 * std::sin(w);
    p.neckPitch = -5 - 1.5f * std::cos(2 * w);
    p.headPitch = 2 * std::cos(2 * w);
    p.headYaw = -3 * std::sin(w);
    p.jaw = 5 + 3 * std::max(0.0f, std::sin(2 * w));
    for (int s = 0; s < 2; ++s) {
      float phase = Mathf::Repeat(phi + 0.5f * static_cast<float>(s), 1);
      p.foot[s] = StepFoot(phase, s == 0 ? -kFootX : kFootX);
      // The toe lifts off at the end of the stance and comes down flat.
      p.footPitch[s] =
          phase > kStance ? -18 * std::sin(Mathf::PI * (phase - kStance) / (1 - kStance)) : 0;
      p.arm[s] = -32 + 14 * std::sin(w + Mathf::PI * static_cast<float>(s));
      p.forearm[s] = -50 - 8 * std::sin(w + Mathf::PI * static_cast<float>(s));
    }
    p.tailPhase = w;
    Write(keys, p);
  });
  // A foot comes down at the start of its stance: left at 0, right half a cycle on.
  clip->AddEvent(0, "WalkShake", 0).AddEvent(kStride * 0.5f, "WalkShake", 1);
  return clip;
}

std::shared_ptr<AnimationClip> BeamClip() {
  auto clip = std::make_shared<AnimationClip>("Beam", kBeamClip, false);
  BakeClip(*clip, 20, [](PoseKeys& keys) {
    const float t = keys.time();
    Pose p;
    p.foot[0] = {-kFootX, 0, 1.1f};
    p.foot[1] = {kFootX, 0, -0.3f};
    p.hips.y = Ease(t, {{0, kHipHeight - 0.3f},
                        {0.9f, kHipHeight},
                        {1.3f, kHipHeight - 0.5f},
                        {kBeamOff, kHipHeight - 0.6f},
                        {kBeamClip, kHipHeight - 0.3f}});
    // Rears up with a roar, then lunges into the beam.
    p.torsoPitch = Ease(t, {{0, 9}, {0.9f, -12}, {kBeamOn, 14}, {kBeamOff, 12}, {kBeamClip, 9}});
    p.neckPitch = Ease(t, {{0, -5}, {0.9f, -18}, {kBeamOn, 4}, {kBeamOff, 10}, {kBeamClip, -5}});
    // While it breathes the beam sweeps from the far rooftops, ahead and
    // towards its left, down to the street close by.
    // It swings its head from side to side twice on the way down, so the
    // beam crosses the street of buildings again and again.
    float sweep = Ease(t, {{kBeamOn, 20}, {kBeamOff, 65}});
    p.headYaw = Ease(t, {{0, 0}, {kBeamOn, -25}, {kBeamOff, -25}, {kBeamClip, 0}});
    if (t > kBeamOn && t < kBeamOff) {
      float u = (t - kBeamOn) / (kBeamOff - kBeamOn);
      p.headYaw -= 25 * (1 - std::cos(4 * Mathf::PI * u)) / 2;
    }
    if (t < kBeamOn)
      p.headPitch = Ease(t, {{0, 0}, {0.9f, -25}, {kBeamOn, 20 - 14 - 4 - kBeamPitch}});
    else if (t <= kBeamOff)
      p.headPitch = sweep - p.torsoPitch - p.neckPitch - kBeamPitch;
    else
      p.headPitch = Ease(t, {{kBeamOff, 65 - 12 - 10 - kBeamPitch}, {kBeamClip, 0}});
    p.jaw =
        Ease(t, {{0, 6}, {0.9f, 32}, {kBeamOn, 40}, {kBeamOff, 40}, {4.8f, 10}, {kBeamClip, 6}});
    for (int s = 0; s < 2; ++s) {
      p.arm[s] =
          Ease(t, {{0, -30}, {0.9f, -75}, {kBeamOn, -40}, {kBeamOff, -40}, {kBeamClip, -30}});
      p.forearm[s] = Ease(t, {{0, -50}, {0.9f, -85}, {kBeamOn, -55}, {kBeamClip, -50}});
    }
    p.tailPhase = 5 * t;
    p.tailSwing = Ease(t, {{0, 6}, {0.9f, 16}, {kBeamOff, 12}, {kBeamClip, 6}});
    p.tailLift = Ease(t, {{0, 0}, {0.9f, 10}, {kBeamOn, 4}, {kBeamClip, 0}});
    Write(keys, p);
  });
  clip->AddEvent(kBeamOn, "BeamState").AddEvent(kBeamOff, "BeamState");
  clip->AddEvent(kBeamClip, "ContinueWalking");
  return clip;
}

}  // namespace

AnimatorControllerPtr MonsterAnimator() {
  static const AnimatorControllerPtr controller = [] {
    auto c = std::make_shared<AnimatorController>("Monster");
    c->AddBool("FireBeam");
    c->AddState("Walk", WalkClip());
    c->AddState("Beam", BeamClip());
    c->AddTransition("Walk", "Beam", {AnimatorCondition::If("FireBeam")}, {.duration = 0.35f});
    c->AddTransition("Beam", "Walk", {AnimatorCondition::IfNot("FireBeam")}, {.duration = 0.4f});
    return c;
  }();
  return controller;
}

}  // namespace rubble
