/*
 * Checks animation clips on their own, then animators run by the engine. The clip tests sample
 * tracks directly at chosen times, so they need no scene. The animator tests add the animation
 * system to the engine fixture and step it, covering playback speed and the rules for parameters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/animation.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

namespace rubble {
namespace {

TEST(AnimationClipTest, SamplesHoldTheEndKeysAndInterpolateBetween) {
  AnimationClip clip("c", 2, false);
  // Keys added out of order are sorted.
  clip.AddPositionKey("", 2, {4, 0, 0})
      .AddPositionKey("", 0.5f, {0, 0, 0})
      .AddPositionKey("", 1, {2, 0, 0});
  const AnimationClip::Track& track = clip.tracks()[0];
  struct Case {
    float time, x;
  };
  // Before the first key at 0.5 and after the last at 2 the end values hold. Between keys it is
  // linear: 0.75 is halfway from x 0 to x 2, giving 1.
  const std::vector<Case> cases = {{0, 0},    {0.5f, 0}, {0.75f, 1}, {1, 2},
                                   {1.5f, 3}, {2, 4},    {3, 4}};
  for (const Case& c : cases) EXPECT_NEAR(clip.SampleVector(track, c.time).x, c.x, 1e-5f) << c.time;
}

TEST(AnimationClipTest, SmoothInterpolationEasesInAndOut) {
  AnimationClip clip("c", 1, false);
  clip.AddScaleKey("", 0, {0, 0, 0})
      .AddScaleKey("", 1, {1, 1, 1})
      .SetInterpolation(KeyInterpolation::Smooth);
  const AnimationClip::Track& track = clip.tracks()[0];
  EXPECT_NEAR(clip.SampleVector(track, 0.5f).x, 0.5f, 1e-5f);
  // 0.03 - 0.002 = 0.028, where linear would give 0.1. The midpoint alone can't tell the two
  // apart.
  EXPECT_NEAR(clip.SampleVector(track, 0.1f).x, 0.028f, 1e-4f);  // 3t^2 - 2t^3
}

TEST(AnimationClipTest, RotationsTakeTheShortWay) {
  AnimationClip clip("c", 1, false);
  clip.AddEulerKey("Head", 0, {0, 350, 0}).AddEulerKey("Head", 1, {0, 10, 0});
  // From 350 to 10 is 20 degrees through 0; averaging the raw angles would give 180.
  Quaternion mid = clip.SampleRotation(clip.tracks()[0], 0.5f);
  EXPECT_NEAR(Quaternion::Angle(mid, Quaternion::Identity()), 0, 0.05f);
}

TEST(AnimationClipTest, EventsAreKeptInTimeOrder) {
  AnimationClip clip("c", 1, true);
  clip.AddEvent(0.8f, "B").AddEvent(0.2f, "A", 3);
  ASSERT_EQ(clip.events().size(), 2u);
  EXPECT_EQ(clip.events()[0].functionName, "A");
  EXPECT_EQ(clip.events()[0].intParameter, 3);
  // An event added without a parameter has none, which differs from having 0.
  EXPECT_FALSE(clip.events()[1].intParameter.has_value());
}

class AnimationSystemTest : public test::EngineTest {
 protected:
  AnimationSystemTest() { engine->AddSystem<AnimationSystem>(); }
};

TEST_F(AnimationSystemTest, AnimatorsFollowTheScaledFrameTime) {
  auto c = std::make_shared<AnimatorController>("c");
  c->AddState("Spin", std::make_shared<AnimationClip>("spin", 1, true));
  auto* a = SceneObject::Create("top")->AddComponent<Animator>(c);
  Time::SetTimeScale(0.5f);
  Step(10);  // 0.2 s of real time at half speed
  // The time scale is global, so it is put back before anything else runs.
  Time::SetTimeScale(1.0f);
  EXPECT_NEAR(a->normalizedTime(), 0.1f, 1e-4f);
  a->SetSpeed(2);
  // 0.2 s at speed 2 adds 0.4 of the 1 s clip to the 0.1 already played.
  Step(10);
  EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4f);
}

TEST_F(AnimationSystemTest, AnimatorWithoutAControllerIsHarmless) {
  auto* a = SceneObject::Create("empty")->AddComponent<Animator>();
  // With no controller there is nowhere to keep the value, so reads give false, 0 and an empty
  // state name.
  a->SetBool("Missing", true);
  EXPECT_FALSE(a->GetBool("Missing"));
  EXPECT_EQ(a->GetInteger("Missing"), 0);
  Step(3);
  EXPECT_EQ(a->currentStateName(), "");
}

TEST_F(AnimationSystemTest, ParameterTypesAreNotMixed) {
  auto c = std::make_shared<AnimatorController>("c");
  c->AddBool("FireBeam");
  c->AddInteger("WindowShow", 2);
  c->AddState("Idle", std::make_shared<AnimationClip>("idle", 1, true));
  auto* a = SceneObject::Create("menu")->AddComponent<Animator>(c);
  EXPECT_EQ(a->GetInteger("WindowShow"), 2);  // the declared default
  // Converted to a bool, 5 would read as true, so false shows the write was dropped.
  a->SetInteger("FireBeam", 5);               // wrong type: ignored
  EXPECT_FALSE(a->GetBool("FireBeam"));
  a->SetBool("WindowShow", true);
  EXPECT_EQ(a->GetInteger("WindowShow"), 2);
}

}  // namespace
}  // namespace rubble
