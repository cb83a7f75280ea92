/*
 * Runs delayed calls, repeating calls and routines against a clock that the tests move by hand,
 * and checks on which frame they come. Timed is the probe: its methods go to Invoke,
 * InvokeRepeating or StartRoutine and note the game time, or count a step, when they run. Step
 * then plays a number of frames of a given length, so the expected counts follow from frames times
 * length.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/time.h"
#include "support/engine_fixture.h"

namespace rubble {
namespace {

class Timed : public Behaviour {
 public:
  std::vector<double> fired;
  std::vector<double> repeats;
  int steps = 0;
  void Fire() { fired.push_back(Time::time()); }
  void Repeat() { repeats.push_back(Time::time()); }
  void CancelAll() { CancelInvoke(); }
  // Has no end of its own: it stays suspended at the yield until its behaviour is switched off or
  // destroyed.
  Routine Count() {
    for (;;) {
      ++steps;
      co_yield NextFrame{};
    }
  }
  Routine Waits(std::vector<double>* at) {
    at->push_back(Time::time());
    co_yield WaitForSeconds{0.5f};
    at->push_back(Time::time());
  }
};

using SchedulerTest = test::EngineTest;

TEST_F(SchedulerTest, DelayedCallFiresOnceAfterItsDelay) {
  auto* t = SceneObject::Create("t")->AddComponent<Timed>();
  t->Invoke(&Timed::Fire, 0.1f);
  EXPECT_TRUE(t->IsInvoking());
  Step(4, 0.02f);  // t = 0.08
  EXPECT_TRUE(t->fired.empty());
  Step(2, 0.02f);  // t = 0.12
  ASSERT_EQ(t->fired.size(), 1u);
  // A call can come only on a frame, so it may be late by up to one 0.02 s frame; 0.021 allows
  // that plus rounding.
  EXPECT_NEAR(t->fired[0], 0.1, 0.021);
  Step(20);
  EXPECT_EQ(t->fired.size(), 1u);
  EXPECT_FALSE(t->IsInvoking());
}

TEST_F(SchedulerTest, RepeatingCallsKeepTheirRateUntilCancelled) {
  auto* t = SceneObject::Create("t")->AddComponent<Timed>();
  t->InvokeRepeating(&Timed::Repeat, 0.5f, 0.5f);
  // One frame more than 100, because 100 * 0.02 lands right on the fourth call's due time, where
  // rounding could go either way.
  Step(101, 0.02f);  // 2.02 s: calls at 0.5, 1.0, 1.5, 2.0
  EXPECT_EQ(t->repeats.size(), 4u);
  t->CancelInvoke();
  EXPECT_FALSE(t->IsInvoking());
  Step(100, 0.02f);
  EXPECT_EQ(t->repeats.size(), 4u);
}

TEST_F(SchedulerTest, CancelDropsOnlyThatBehavioursCalls) {
  auto* a = SceneObject::Create("a")->AddComponent<Timed>();
  auto* b = SceneObject::Create("b")->AddComponent<Timed>();
  a->Invoke(&Timed::Fire, 0.1f);
  b->Invoke(&Timed::Fire, 0.1f);
  a->CancelInvoke();
  a->Invoke(&Timed::Repeat, 0.2f);  // calls made after the cancel still come
  Step(20);
  EXPECT_TRUE(a->fired.empty());
  EXPECT_EQ(a->repeats.size(), 1u);
  EXPECT_EQ(b->fired.size(), 1u);
}

TEST_F(SchedulerTest, DelayedCallsEndWithTheirBehaviour) {
  auto* o = SceneObject::Create("o");
  auto* t = o->AddComponent<Timed>();
  t->Invoke(&Timed::Fire, 0.1f);
  o->Destroy();
  Step(20);  // would crash or fire on a freed object if it survived
  EXPECT_EQ(engine->scene().Find("o"), nullptr);
}

TEST_F(SchedulerTest, RoutineAdvancesOncePerFrameAndStopsWithItsBehaviour) {
  auto* o = SceneObject::Create("o");
  auto* t = o->AddComponent<Timed>();
  t->StartRoutine(t->Count());
  EXPECT_EQ(t->steps, 1);  // runs at once up to its first wait
  Step(3);
  EXPECT_EQ(t->steps, 4);
  o->SetActive(false);  // switched-off objects stop their routines
  Step(3);
  EXPECT_EQ(t->steps, 4);
  o->SetActive(true);
  t->StartRoutine(t->Count());
  Step(2);
  // 4 so far, 1 at the start and 2 frames make 7; had the stopped routine resumed with its object,
  // it would be 9.
  EXPECT_EQ(t->steps, 7);
  o->Destroy();
  Step(3);
  EXPECT_EQ(engine->scene().scheduler().ActiveRoutines(), 0u);
}

TEST_F(SchedulerTest, RoutineWaitsForSeconds) {
  auto* t = SceneObject::Create("o")->AddComponent<Timed>();
  std::vector<double> at;
  t->StartRoutine(t->Waits(&at));
  // 24 frames give 0.48 s, just short of the wait; two more pass it at 0.52 s.
  Step(24, 0.02f);
  EXPECT_EQ(at.size(), 1u);
  Step(2, 0.02f);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[1] - at[0], 0.5, 0.021);
  Step(1);
  EXPECT_EQ(engine->scene().scheduler().ActiveRoutines(), 0u);
}

TEST_F(SchedulerTest, FrameTimeIsCappedAndScaled) {
  Step(1, 2.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  Time::SetTimeScale(0.5f);
  Step(1, 0.1f);
  // 0.1 s at half speed; unscaled time and the fixed step keep their values.
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  EXPECT_EQ(Time::frameCount(), 2);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

}  // namespace
}  // namespace rubble
