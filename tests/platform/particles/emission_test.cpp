/*
 * Checks how many particles a system produces, where and how they start, and how they change as
 * they age. Each test configures a system through MakeSystem, which leaves it stopped, with zero
 * speed and zero rate unless the test sets them. It then calls Play to run the emission settings,
 * or Emit to create an exact number. Time is moved on by Step, 0.02 s each, or by RunFrames with a
 * chosen frame time, so expected ages and distances can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "particle_fixture.h"

namespace rubble {
namespace {

class EmissionTest : public test::ParticleTest {};

TEST_F(EmissionTest, RateOverTimeCountsWhateverTheFrameTime) {
  struct Case {
    float rate;
    float dt;
    int frames;
    int expected;
  };
  // Counts are the whole particles due by then; fractions carry over frames.
  const Case cases[] = {
      {10, 0.02f, 51, 10},   // 1.02 s
      {33, 0.02f, 51, 33},   // 33.66 due: two thirds of a particle per frame
      {7, 0.1f, 25, 17},     // 2.5 s at 7/s
      {1001, 0.3f, 2, 600},  // hundreds per frame
      {2.5f, 1.0f / 60, 61, 2},
  };
  // The amounts due avoid whole numbers, so rounding in the summed frame times cannot tip a count:
  // 10/s over 51 frames is 10.2, and 2.5/s over 61 frames is about 2.54.
  for (const Case& c : cases) {
    auto* ps = MakeSystem([&](ParticleSystem& p) {
      // Duration, lifetime and limit lie far beyond what the cases reach, at most 2.5 s and 600
      // particles, so the count depends on the rate alone.
      p.main.duration = 100;
      p.main.startLifetime = 1000;
      p.main.maxParticles = 5000;
      p.emission.rateOverTime = c.rate;
    });
    ps->Play();
    engine->RunFrames(c.frames, c.dt);
    EXPECT_EQ(ps->particleCount(), c.expected) << "rate " << c.rate << " dt " << c.dt;
    // Systems from earlier cases stay in the engine; without this they would go on emitting
    // through the next case's frames.
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  }
}

TEST_F(EmissionTest, BirthsWithinAFrameAreSpreadOverIt) {
  auto* ps = MakeSystem([](ParticleSystem& p) {
    p.main.startLifetime = 100;
    p.main.startSpeed = 10;
    p.shape.shapeType = ParticleShapeType::Box;
    p.shape.boxSize = Vector3::Zero();
    p.emission.rateOverTime = 100;
  });
  ps->Play();
  engine->RunFrames(1, 0.1f);
  ASSERT_EQ(ps->particleCount(), 10);
  // Born 0.01 s apart: ages (and distances travelled) step down evenly.
  for (int i = 0; i < 10; ++i) {
    // Particle i is born 0.01 * (i + 1) s into the frame and ages for the rest of it: the first
    // reaches age 0.09 and z = 0.9, the last is born at the frame's end with age 0.
    const Particle& p = ps->particles()[static_cast<size_t>(i)];
    EXPECT_NEAR(p.age, 0.1f - 0.01f * static_cast<float>(i + 1), 1e-4f);
    EXPECT_NEAR(p.position.z, p.age * 10, 1e-3f);
  }
}

TEST_F(EmissionTest, OwnLimitDropsNewParticles) {
  auto* ps = MakeSystem([](ParticleSystem& p) {
    p.main.startLifetime = 100;
    p.main.maxParticles = 30;
    // The burst asks for 50 at once, 20 more than the system's limit leaves room for.
    p.emission.bursts = {{0, 50, 1, 0.01f}};
  });
  ps->Play();
  Step(1);
  EXPECT_EQ(ps->particleCount(), 30);
}

TEST_F(EmissionTest, EmitAddsParticlesAtOnceEvenWhenStopped) {
  auto* ps = MakeSystem([](ParticleSystem& p) { p.main.startLifetime = 1; });
  ps->Emit(6);
  EXPECT_EQ(ps->particleCount(), 6);
  EXPECT_FALSE(ps->isPlaying());
  // Ten steps are 0.2 s, and the 41 that follow bring the age to 1.02 s, just past the lifetime.
  // Particles therefore age and die even in a system that was never played.
  Step(10);
  EXPECT_EQ(ps->particleCount(), 6);
  Step(41);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(EmissionTest, RateOverDistanceFollowsTheEmitter) {
  auto* ps = MakeSystem([](ParticleSystem& p) {
    p.main.startLifetime = 100;
    p.main.simulationSpace = ParticleSimulationSpace::World;
    p.shape.shapeType = ParticleShapeType::Point;
    p.emission.rateOverDistance = 4;
  });
  ps->Play();
  Step(1);
  EXPECT_EQ(ps->particleCount(), 0);  // standing still
  for (int i = 0; i < 10; ++i) {
    // Half a unit at 4 per unit is two births a move, so ten moves cover 5 units and give 20.
    // World space keeps each particle where it was laid while the emitter goes on.
    ps->transform()->Translate({0.5f, 0, 0});
    Step(1);
  }
  ASSERT_EQ(ps->particleCount(), 20);
  // Laid along the path, a quarter of a unit apart.
  for (int i = 0; i < 20; ++i)
    EXPECT_NEAR(ps->particles()[static_cast<size_t>(i)].position.x, 0.25f * (i + 1), 1e-4f);
}

TEST_F(EmissionTest, ShapesPlaceAndAimParticles) {
  struct Case {
    ParticleShapeType type;
    bool shell;
  };
  for (Case c : {Case{ParticleShapeType::Point, false}, Case{ParticleShapeType::Sphere, false},
                 Case{ParticleShapeType::Sphere, true}, Case{ParticleShapeType::Cone, false},
                 Case{ParticleShapeType::Box, false}}) {
    auto* ps = MakeSystem([&](ParticleSystem& p) {
      p.main.startLifetime = 100;
      // At speed 1 the velocity is itself the unit launch direction, which the checks below use as
      // dir.
      p.main.startSpeed = 1;
      p.shape.shapeType = c.type;
      p.shape.shell = c.shell;
      p.shape.radius = 2;
      p.shape.angle = 30;
      p.shape.boxSize = {1, 2, 4};
    });
    ps->Emit(300);
    Vector3 meanDir;
    for (const Particle& p : ps->particles()) {
      // Emitted at age 0: the position is where it was born.
      const Vector3& at = p.position;
      const Vector3 dir = p.velocity;
      EXPECT_NEAR(dir.Magnitude(), 1, 1e-4f);
      meanDir += dir / 300.0f;
      switch (c.type) {
        case ParticleShapeType::Point:
          EXPECT_EQ(at, Vector3::Zero());
          break;
        case ParticleShapeType::Sphere:
          if (c.shell)
            EXPECT_NEAR(at.Magnitude(), 2, 1e-4f);
          else
            EXPECT_LE(at.Magnitude(), 2 + 1e-4f);
          // A dot product that is not negative means the launch does not point back towards the
          // centre; the small margin allows for rounding.
          EXPECT_GT(Vector3::Dot(at, dir), -1e-4f);  // outwards
          break;
        case ParticleShapeType::Cone:
          // Cone particles are born on the flat base disc rather than inside the volume, so z is
          // exactly 0 and the radius bounds x and y.
          EXPECT_EQ(at.z, 0);
          EXPECT_LE(Vector2(at.x, at.y).Magnitude(), 2 + 1e-4f);
          EXPECT_LE(Vector3::Angle(dir, Vector3::Forward()), 30.01f);
          break;
        case ParticleShapeType::Box:
          // The box size {1, 2, 4} is the full extent centred on the emitter, hence the halves.
          EXPECT_LE(std::fabs(at.x), 0.5f);
          EXPECT_LE(std::fabs(at.y), 1.0f);
          EXPECT_LE(std::fabs(at.z), 2.0f);
          EXPECT_EQ(dir, Vector3::Forward());
          break;
      }
    }
    // Evenly scattered directions nearly cancel out, leaving a mean of about 0.06 over 300
    // particles. Cone directions stay within 30 degrees of +z, so each has a z of at least cos 30
    // = 0.87, and box directions have exactly 1.
    bool allRound = c.type == ParticleShapeType::Point || c.type == ParticleShapeType::Sphere;
    if (allRound)
      EXPECT_LT(meanDir.Magnitude(), 0.2f);
    else
      EXPECT_GT(meanDir.z, 0.8f);
  }
}

TEST_F(EmissionTest, StartValuesAreConstantOrBetweenTwo) {
  auto* ps = MakeSystem([](ParticleSystem& p) {
    p.main.startLifetime = MinMaxFloat(2, 3);
    p.main.startSize = 0.5f;
    p.main.startSpeed = MinMaxFloat(1, 4);
    p.main.startColor = MinMaxColor(Color(1, 0, 0, 1), Color(0, 0, 1, 0.5f));
  });
  ps->Emit(200);
  float lo = 10, hi = 0;
  for (const Particle& p : ps->particles()) {
    EXPECT_EQ(p.size, 0.5f);
    float speed = p.velocity.Magnitude();
    EXPECT_GE(speed, 1 - 1e-4f);
    EXPECT_LE(speed, 4 + 1e-4f);
    // Extremes close to both 1 and 4 show that the whole range is used; the fixture's fixed seed
    // keeps the outcome repeatable.
    lo = std::min(lo, speed);
    hi = std::max(hi, speed);
    // One mix factor t serves the whole colour: red is 1 - t, blue is t and alpha is 1 - 0.5t. At
    // t = 0.4 that gives 0.6, 0.4 and 0.8; a separate draw per channel would break these checks.
    EXPECT_NEAR(p.color.r + p.color.b, 1, 1e-5f);  // on the line between the two colours
    EXPECT_NEAR(p.color.a, 1 - 0.5f * p.color.b, 1e-5f);
  }
  EXPECT_LT(lo, 1.2f);
  EXPECT_GT(hi, 3.8f);
}

TEST_F(EmissionTest, ColourAndSizeFollowTheirCurvesOverLifetime) {
  auto* ps = MakeSystem([](ParticleSystem& p) {
    p.main.startLifetime = 1;
    p.main.startSize = 2;
    p.main.startColor = Color(1, 0.5f, 0.2f, 1);
    p.colorOverLifetime.enabled = true;
    p.colorOverLifetime.color =
        Gradient({{0, Color::White()}, {1, Color::Black()}}, {{0, 1}, {0.5f, 1}, {1, 0}});
    p.sizeOverLifetime.enabled = true;
    p.sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 3);
  });
  ps->Emit(1);
  Step(25);  // half its life
  ASSERT_EQ(ps->particleCount(), 1);
  const Particle& p = ps->particles()[0];
  // At half-life the curves give 2 for size and 0.5 for grey, and both multiply the start values:
  // size 2 * 2 = 4, red 1 * 0.5, green 0.5 * 0.5 = 0.25. Alpha is still on its flat stretch.
  EXPECT_NEAR(p.size, 2 * 2, 1e-3f);
  EXPECT_NEAR(p.color.r, 0.5f, 1e-3f);
  EXPECT_NEAR(p.color.g, 0.25f, 1e-3f);
  EXPECT_NEAR(p.color.a, 1, 1e-3f);
  Step(12);  // 0.74 of its life
  // 37 steps are 0.74 s. Alpha has gone 0.24 of the 0.5 between its last two keys, 1 - 0.48 =
  // 0.52, and the size curve stands at 1 + 2 * 0.74 = 2.48.
  EXPECT_NEAR(ps->particles()[0].color.a, 0.52f, 1e-3f);
  EXPECT_NEAR(ps->particles()[0].size, 2 * 2.48f, 1e-3f);
}

TEST_F(EmissionTest, GravityDragAndSpeedLimitShapeTheMotion) {
  Vector3 gravity;
  {
    auto* falling = MakeSystem([](ParticleSystem& p) {
      p.main.startLifetime = 10;
      p.main.gravityModifier = 0.5f;
    });
    falling->Emit(1);
    Step(50);
    gravity = falling->particles()[0].velocity;  // after 1 s, from rest
  }
  // Half of gravity for one second from rest gives 4.905 units per second downwards.
  EXPECT_NEAR(gravity.y, -9.81f * 0.5f, 0.05f);
  EXPECT_NEAR(gravity.x, 0, 1e-5f);

  auto* dragged = MakeSystem([](ParticleSystem& p) {
    p.main.startLifetime = 10;
    p.main.startSpeed = 10;
    p.shape.shapeType = ParticleShapeType::Box;
    p.shape.boxSize = Vector3::Zero();
    p.limitVelocity.enabled = true;
    p.limitVelocity.drag = 1;
  });
  dragged->Emit(1);
  Step(50);
  // Drag 1 decays the speed exponentially, to 10 / e = 3.68 after a second. The margin is tight
  // enough to tell this from taking off 2% at each step, which would give 10 * 0.98^50 = 3.64.
  EXPECT_NEAR(dragged->particles()[0].velocity.z, 10 * std::exp(-1.0f), 0.01f);

  auto* limited = MakeSystem([](ParticleSystem& p) {
    p.main.startLifetime = 10;
    p.main.startSpeed = 10;
    p.shape.shapeType = ParticleShapeType::Box;
    p.shape.boxSize = Vector3::Zero();
    p.limitVelocity.enabled = true;
    p.limitVelocity.limit = 3;
    // Dampen 1 takes away the whole excess over the limit at once, so a single Step is enough to
    // go from 10 to 3.
    p.limitVelocity.dampen = 1;
  });
  limited->Emit(1);
  Step(1);
  EXPECT_NEAR(limited->particles()[0].velocity.Magnitude(), 3, 1e-4f);
}

TEST_F(EmissionTest, SameSeedSameParticles) {
  auto config = [](ParticleSystem& p) {
    p.main.startLifetime = MinMaxFloat(1, 5);
    p.main.startSpeed = MinMaxFloat(1, 5);
    p.main.startSize = MinMaxFloat(0.1f, 1);
    p.shape.shapeType = ParticleShapeType::Sphere;
    p.emission.rateOverTime = 40;
  };
  auto* a = MakeSystem(config);
  auto* b = MakeSystem(config);
  auto* other = MakeSystem(config);
  // MakeSystem gave the same seed to all three. This one is changed before Play, while it has no
  // particles yet.
  other->SetRandomSeed(99);
  a->Play();
  b->Play();
  other->Play();
  // 0.6 s at 40/s makes about 24 births, and the shortest lifetime is 1 s, so none has died and
  // the counts agree whatever the seed.
  Step(30);
  ASSERT_EQ(a->particleCount(), b->particleCount());
  ASSERT_EQ(a->particleCount(), other->particleCount());
  bool differs = false;
  for (int i = 0; i < a->particleCount(); ++i) {
    const Particle& pa = a->particles()[static_cast<size_t>(i)];
    const Particle& pb = b->particles()[static_cast<size_t>(i)];
    // Compared without a margin: an equal seed has to reproduce the same draws exactly.
    EXPECT_EQ(pa.position, pb.position);
    EXPECT_EQ(pa.lifetime, pb.lifetime);
    EXPECT_EQ(pa.size, pb.size);
    differs = differs || !(pa.position == other->particles()[static_cast<size_t>(i)].position);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace rubble
