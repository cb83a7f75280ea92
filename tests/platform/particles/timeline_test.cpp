/*
 * Steps particle systems frame by frame and checks how their clock drives emission: bursts, rate,
 * delay, looping, pausing, stopping and activation. A test builds a system through a configuring
 * lambda, starts it with Play or by activation, then calls Step and compares counts and state with
 * values worked out by hand. One step advances 0.02 s, so Step(25) is half a second. Where the
 * lifetime is 100 nothing dies of age, and the particle count is simply what was born since the
 * last clear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "particle_fixture.h"

namespace rubble {
namespace {

class TimelineTest : public test::ParticleTest {};

// Fires once at the given time unless cycles is given; interval then spaces the repeats.
ParticleBurst Burst(float time, int count, int cycles = 1, float interval = 0.01f) {
  return ParticleBurst{time, count, cycles, interval};
}

TEST_F(TimelineTest, OneShotBurstLivesItsLifetimeThenStops) {
  auto* ps = MakeSystem([](ParticleSystem& p) {
    p.main.looping = false;
    p.main.duration = 1;
    p.main.startLifetime = MinMaxFloat(0.5f, 1.5f);
    p.emission.bursts = {Burst(0, 40)};
  });
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  Step(1);
  ASSERT_EQ(ps->particleCount(), 40);
  EXPECT_EQ(manager.liveParticles(), 40);
  EXPECT_EQ(engine->stats().particles, 40);
  std::vector<float> lifetimes;
  for (const Particle& p : ps->particles()) {
    EXPECT_GE(p.lifetime, 0.5f);
    EXPECT_LE(p.lifetime, 1.5f);
    EXPECT_FLOAT_EQ(p.age, 0.02f);
    lifetimes.push_back(p.lifetime);
  }
  // With 40 draws from a range one second wide, a spread above 0.5 shows that lifetimes are drawn
  // per particle and not once per burst.
  EXPECT_GT(*std::max_element(lifetimes.begin(), lifetimes.end()) -
                *std::min_element(lifetimes.begin(), lifetimes.end()),
            0.5f);
  // Every frame, exactly the particles whose lifetime exceeds their age remain.
  for (int frame = 2; frame <= 80; ++frame) {
    Step(1);
    float age = 0.02f * static_cast<float>(frame);
    // Counts the lifetimes beyond the current age, shifted by eps. Ages add up in floats, so a
    // particle within a millisecond of its end may be there or gone: the live count must lie
    // between longer(1e-3), surely alive, and longer(-1e-3), possibly alive.
    auto longer = [&](float eps) {
      return std::count_if(lifetimes.begin(), lifetimes.end(),
                           [&](float l) { return l > age + eps; });
    };
    EXPECT_GE(ps->particleCount(), longer(1e-3f)) << "frame " << frame;
    EXPECT_LE(ps->particleCount(), longer(-1e-3f)) << "frame " << frame;
    if (frame == 60) {
      // The one-second cycle is over; the effect plays on while particles live.
      EXPECT_FALSE(ps->isEmitting());
      EXPECT_TRUE(ps->isPlaying());
    }
  }
  EXPECT_EQ(ps->particleCount(), 0);  // 1.6 s: past the longest lifetime
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
  EXPECT_FALSE(ps->IsAlive());
  // The system stopped by itself when its last particle died, and that also rewound the clock.
  EXPECT_EQ(ps->time(), 0);
}

TEST_F(TimelineTest, ClearAndTimeResetReplayTheBurst) {
  auto* ps = MakeSystem([](ParticleSystem& p) {
    p.main.duration = 10;
    p.main.startLifetime = 100;
    p.emission.bursts = {Burst(0, 12)};
  });
  ps->Play();
  Step(5);
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_NEAR(ps->time(), 0.1f, 1e-5f);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());  // clearing does not touch the timeline
  // The clock runs on from 0.1 to 0.2 with the burst at 0 behind it, so the cleared system stays
  // empty.
  Step(5);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_NEAR(ps->time(), 0.2f, 1e-5f);
  // Moving the clock back makes the burst due again, and the next step fires it without another
  // Play.
  ps->SetTime(0);
  EXPECT_EQ(ps->time(), 0);
  Step(1);
  EXPECT_EQ(ps->particleCount(), 12);
  // Clear, time 0, Play: how pooled effects restart, playing or not.
  ps->Clear();
  ps->SetTime(0);
  // The system is still playing here, so this Play must not add a second burst: 12 particles, not
  // 24.
  ps->Play();
  Step(1);
  EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(TimelineTest, SettingTimePastABurstSkipsIt) {
  auto* ps = MakeSystem([](ParticleSystem& p) {
    p.main.duration = 2;
    p.main.startLifetime = 100;
    p.emission.bursts = {Burst(0.5f, 3), Burst(1.0f, 5)};
  });
  // Set before Play, which must start from this time and not rewind. The burst of 3 at 0.5 is
  // dropped, not fired late: 15 steps reach 1.05 and only the 5 due at 1.0 appear.
  ps->SetTime(0.75f);
  ps->Play();
  EXPECT_NEAR(ps->time(), 0.75f, 1e-6f);
  Step(10);  // to 0.95: nothing due
  EXPECT_EQ(ps->particleCount(), 0);
  Step(5);  // past 1.0
  EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(TimelineTest, TimeZeroRestartsTheStartDelay) {
  auto* ps = MakeSystem([](ParticleSystem& p) {
    p.main.duration = 5;
    p.main.startDelay = 0.5f;
    p.main.startLifetime = 100;
    p.emission.bursts = {Burst(0, 7)};
  });
  ps->Play();
  Step(24);  // 0.48 s of the delay
  EXPECT_EQ(ps->particleCount(), 0);
  // The clock holds at 0 through the delay, so the burst at 0 waits for its end; 26 steps make
  // 0.52 s.
  EXPECT_EQ(ps->time(), 0);
  Step(2);
  EXPECT_EQ(ps->particleCount(), 7);
  ps->Clear();
  // Rewinding brings the delay back too; otherwise the burst would fire within these 24 steps.
  ps->SetTime(0);
  Step(24);
  EXPECT_EQ(ps->particleCount(), 0);
  Step(2);
  EXPECT_EQ(ps->particleCount(), 7);
}

TEST_F(TimelineTest, LoopingRepeatsItsCycleOneShotDoesNot) {
  struct Case {
    bool looping;
    // Looping, 1.9 s at 25 gives 47.5, so 47, plus bursts at 0, 0.5, 1.0 and 1.5. One-shot, 0.5 s
    // gives 12.5, so 12, plus a single burst.
    int expectedParticles;
    bool emitting;
  };
  // A 0.5 s cycle at 25 per second with a burst of 3, run for 1.9 s.
  for (Case c : {Case{true, 47 + 4 * 3, true}, Case{false, 12 + 3, false}}) {
    auto* ps = MakeSystem([&](ParticleSystem& p) {
      p.main.looping = c.looping;
      p.main.duration = 0.5f;
      p.main.startLifetime = 100;
      p.emission.rateOverTime = 25;
      p.emission.bursts = {Burst(0, 3)};
    });
    ps->Play();
    Step(95);
    EXPECT_EQ(ps->particleCount(), c.expectedParticles) << "looping " << c.looping;
    EXPECT_EQ(ps->isEmitting(), c.emitting);
    EXPECT_TRUE(ps->isPlaying());
  }
}

TEST_F(TimelineTest, RepeatedBurstCyclesWithinOneCycle) {
  auto* ps = MakeSystem([](ParticleSystem& p) {
    p.main.duration = 1;
    p.main.looping = false;
    p.main.startLifetime = 100;
    p.emission.bursts = {Burst(0.1f, 2, 4, 0.2f)};  // at 0.1, 0.3, 0.5, 0.7
  });
  ps->Play();
  Step(20);  // 0.4 s
  EXPECT_EQ(ps->particleCount(), 4);
  // Reaches 1.0 s, by when all four repeats of 2 have fired.
  Step(30);
  EXPECT_EQ(ps->particleCount(), 8);
}

TEST_F(TimelineTest, StopEmittingLetsParticlesFadeStopAndClearRemovesThem) {
  for (auto behavior : {ParticleSystem::StopBehavior::StopEmitting,
                        ParticleSystem::StopBehavior::StopEmittingAndClear}) {
    auto* ps = MakeSystem([](ParticleSystem& p) {
      p.main.startLifetime = 1;
      // At 51 a second a step adds 1.02 particles, so 25 steps give 25.5, well clear of a whole
      // number where float rounding could tip the count.
      p.emission.rateOverTime = 51;
    });
    ps->Play();
    Step(25);
    int before = ps->particleCount();
    EXPECT_EQ(before, 25);
    ps->Stop(true, behavior);
    // An explicit Stop ends playing at once, even with particles left, unlike a one-shot that runs
    // out and plays on until they die.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    bool clear = behavior == ParticleSystem::StopBehavior::StopEmittingAndClear;
    EXPECT_EQ(ps->particleCount(), clear ? 0 : before);
    EXPECT_EQ(ps->IsAlive(), !clear);
    Step(1);
    EXPECT_EQ(ps->particleCount(), clear ? 0 : before);  // none born, none old enough to die
    // Now 1.02 s after the stop, so even the youngest particle has outlived its one second.
    Step(50);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
  }
}

TEST_F(TimelineTest, PauseFreezesParticlesAndPlayResumes) {
  auto* ps = MakeSystem([](ParticleSystem& p) {
    p.main.startLifetime = 100;
    // Particles must be moving, or the position check below would pass without a pause.
    p.main.startSpeed = 2;
    p.emission.rateOverTime = 51;
  });
  ps->Play();
  Step(10);
  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  EXPECT_FALSE(ps->isPlaying());
  std::vector<Particle> frozen(ps->particles().begin(), ps->particles().end());
  float t = ps->time();
  Step(10);
  ASSERT_EQ(ps->particleCount(), static_cast<int>(frozen.size()));
  EXPECT_EQ(ps->time(), t);
  for (size_t i = 0; i < frozen.size(); ++i)
    EXPECT_EQ(ps->particles()[i].position, frozen[i].position);
  // Resumes instead of restarting: 20 unpaused steps give 20.4 births and 0.4 s.
  ps->Play();
  Step(10);
  EXPECT_EQ(ps->particleCount(), 20);
  EXPECT_NEAR(ps->time(), 0.4f, 1e-5f);
}

TEST_F(TimelineTest, EmissionSwitchedOffKeepsTheTimelineRunning) {
  auto* ps = MakeSystem([](ParticleSystem& p) {
    p.main.startLifetime = 100;
    p.emission.rateOverTime = 51;
  });
  ps->Play();
  Step(10);
  ps->emission.enabled = false;
  Step(10);
  EXPECT_EQ(ps->particleCount(), 10);
  // This follows the timeline, not the emission switch.
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_NEAR(ps->time(), 0.4f, 1e-5f);
  ps->emission.enabled = true;
  Step(10);
  // Births missed while switched off are not made up, or there would be 30.
  EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(TimelineTest, PlayOnAwakeStartsOnActivationAndDeactivationClears) {
  auto* ps = MakeSystem([](ParticleSystem& p) {
    p.main.playOnAwake = true;
    p.main.startLifetime = 100;
    p.emission.bursts = {Burst(0, 5)};
  });
  EXPECT_TRUE(ps->isPlaying());
  Step(1);
  EXPECT_EQ(ps->particleCount(), 5);
  ps->sceneObject()->SetActive(false);
  // Deactivation clears at once, before any step.
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  Step(3);
  EXPECT_EQ(manager.liveParticles(), 0);
  // Activation plays from time 0 again, so the burst repeats.
  ps->sceneObject()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  Step(1);
  EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(TimelineTest, ChildrenPlayStopAndClearWithTheirParent) {
  auto* parent = MakeSystem([](ParticleSystem& p) {
    p.main.startLifetime = 100;
    p.emission.rateOverTime = 51;
  });
  auto config = [](ParticleSystem& p) {
    p.main.startLifetime = 100;
    p.emission.bursts = {Burst(0, 4)};
  };
  auto* child = MakeSystem(config, parent->transform());
  auto* grandchild = MakeSystem(config, child->transform());
  auto* inactive = MakeSystem(config, parent->transform());
  inactive->sceneObject()->SetActive(false);

  // Play, Clear and Stop reach the whole tree by default, the grandchild included, but Play passes
  // over the inactive child.
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  EXPECT_TRUE(grandchild->isPlaying());
  EXPECT_FALSE(inactive->isPlaying());
  Step(1);
  EXPECT_EQ(child->particleCount(), 4);
  EXPECT_EQ(grandchild->particleCount(), 4);
  parent->Clear();
  EXPECT_EQ(child->particleCount() + grandchild->particleCount(), 0);
  parent->Stop();
  EXPECT_FALSE(child->isPlaying());
  EXPECT_FALSE(grandchild->isPlaying());
  // Without children only the system itself is touched.
  parent->Play(false);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  // The earlier Stop rewound the child, so its burst at 0 fires again.
  child->Play(false);
  Step(1);
  parent->Stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(child->isPlaying());
  EXPECT_EQ(child->particleCount(), 4);
  EXPECT_TRUE(parent->IsAlive());  // its child still plays
  EXPECT_FALSE(parent->IsAlive(false));
}

}  // namespace
}  // namespace rubble
