/*
 * Covers how a system's transform affects its particles, and how the manager holds the number of
 * live particles to a cap shared by its systems. The transform tests move, turn or scale an
 * emitter and compare positions, sizes and speeds. The cap tests change the number of particles
 * and then call Step before reading liveParticles, so that the manager has had a frame to count
 * and trim. Serials, which grow with each birth, tell which particles survived.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "particle_fixture.h"

namespace rubble {
namespace {

class SpaceAndCapTest : public test::ParticleTest {};

// Positions are stored in the simulation space; going through SimulationToWorld lets one check
// serve world and local systems alike.
Vector3 WorldPosition(const ParticleSystem& ps, const Particle& p) {
  return ps.SimulationToWorld().MultiplyPoint3x4(p.position);
}

TEST_F(SpaceAndCapTest, WorldSpaceParticlesStayLocalOnesRideAlong) {
  for (auto space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
    auto* ps = MakeSystem([&](ParticleSystem& p) {
      p.main.startLifetime = 100;
      p.main.startSpeed = 1;
      p.main.simulationSpace = space;
      p.shape.shapeType = ParticleShapeType::Cone;
      // With no angle and no radius the cone shrinks to a single ray from the emitter along its
      // forward axis, so the path is exact.
      p.shape.angle = 0;
      p.shape.radius = 0;
    });
    ps->transform()->SetPosition({5, 0, 0});
    ps->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // forward is now +x
    ps->Emit(1);
    Step(50);  // one second at 1 unit per second along +x
    Vector3 before = WorldPosition(*ps, ps->particles()[0]);
    EXPECT_NEAR(before.x, 6, 1e-3f);
    EXPECT_NEAR(before.z, 0, 1e-3f);

    // Move and turn the emitter: forward becomes +z.
    ps->transform()->SetPosition({0, 10, 0});
    ps->transform()->SetRotation(Quaternion::Identity());
    // In world space the particle goes on from x = 6 to 7. In local space it is now 2 units along
    // local z, which the moved transform turns into (0, 10, 2).
    Step(50);
    Vector3 after = WorldPosition(*ps, ps->particles()[0]);
    if (space == ParticleSimulationSpace::World) {
      EXPECT_NEAR(after.x, 7, 1e-3f);  // kept going where it was
      EXPECT_NEAR(after.y, 0, 1e-3f);
    } else {
      // Two units from the emitter along its (new) forward.
      EXPECT_NEAR(after.x, 0, 1e-3f);
      EXPECT_NEAR(after.y, 10, 1e-3f);
      EXPECT_NEAR(after.z, 2, 1e-3f);
    }
  }
}

TEST_F(SpaceAndCapTest, WorldSpaceBirthsStartAtTheEmitterAndScaleSizesTheShape) {
  auto* ps = MakeSystem([](ParticleSystem& p) {
    p.main.startLifetime = 100;
    p.main.simulationSpace = ParticleSimulationSpace::World;
    p.shape.shapeType = ParticleShapeType::Sphere;
    p.shape.shell = true;
    p.shape.radius = 1;
  });
  ps->transform()->SetPosition({3, 4, 5});
  // The scale doubles the shell's radius from 1 to 2, measured around the emitter's position.
  ps->transform()->SetLocalScale({2, 2, 2});
  ps->Emit(50);
  for (const Particle& p : ps->particles())
    EXPECT_NEAR(Vector3::Distance(p.position, {3, 4, 5}), 2, 1e-4f);
}

TEST_F(SpaceAndCapTest, ScalingWithTheTransformGrowsSizesAndSpeedsToo) {
  for (bool follow : {false, true}) {
    auto* ps = MakeSystem([&](ParticleSystem& p) {
      p.main.startLifetime = 100;
      p.main.startSize = 0.5f;
      p.main.startSpeed = 2;
      p.main.scaleWithTransform = follow;
      p.shape.shapeType = ParticleShapeType::Sphere;
      p.shape.shell = true;
      p.shape.radius = 1;
    });
    ps->transform()->SetLocalScale({3, 1, 0.5f});  // the largest axis counts
    ps->Emit(20);
    // A scale of {3, 1, 0.5} counts as 3, giving size 1.5 and speed 6; with the option off they
    // stay at 0.5 and 2.
    float k = follow ? 3.0f : 1.0f;
    for (const Particle& p : ps->particles()) {
      EXPECT_FLOAT_EQ(p.startSize, 0.5f * k);
      EXPECT_NEAR(p.velocity.Magnitude(), 2 * k, 1e-4f);
    }
  }
}

TEST_F(SpaceAndCapTest, GlobalCapReplacesTheOldestFirst) {
  manager.SetMaxLiveParticles(100);
  auto config = [](ParticleSystem& p) {
    p.main.startLifetime = 100;
    // The system's own limit stays above the largest count reached here, 95, so only the manager's
    // cap removes particles.
    p.main.maxParticles = 200;
  };
  auto* first = MakeSystem(config);
  auto* second = MakeSystem(config);
  first->Emit(40);
  Step(1);
  first->Emit(40);  // first now holds 80: 40 older, 40 newer
  Step(1);
  EXPECT_EQ(manager.liveParticles(), 80);
  // Serials are copied because trimming shifts the indices, while a serial still names the same
  // particle afterwards.
  std::vector<uint64_t> newerOfFirst;
  for (int i = 40; i < 80; ++i)
    newerOfFirst.push_back(first->particles()[static_cast<size_t>(i)].serial);

  second->Emit(50);
  Step(1);
  // 130 wanted, 100 allowed: the 30 oldest (all in the first system) went.
  EXPECT_EQ(manager.liveParticles(), 100);
  EXPECT_EQ(engine->stats().particles, 100);
  EXPECT_EQ(second->particleCount(), 50);
  ASSERT_EQ(first->particleCount(), 50);
  // 30 of the 40 older particles are gone, so 10 remain in front and the newer ones start at index
  // 10.
  EXPECT_EQ(first->particles()[10].serial, newerOfFirst[0]);
  // Trimming has to keep the list in birth order, oldest in front.
  for (size_t i = 1; i < first->particles().size(); ++i)
    EXPECT_LT(first->particles()[i - 1].serial, first->particles()[i].serial);

  // Over the cap again: now the first system's remaining older ones go, then its newer.
  second->Emit(45);
  // 145 against a cap of 100 means 45 must go: the 10 older ones and then 35 of the newer, leaving
  // 5 that begin with newerOfFirst[35].
  Step(1);
  EXPECT_EQ(manager.liveParticles(), 100);
  EXPECT_EQ(second->particleCount(), 95);
  ASSERT_EQ(first->particleCount(), 5);
  EXPECT_EQ(first->particles()[0].serial, newerOfFirst[35]);
}

TEST_F(SpaceAndCapTest, CapAppliesToContinuousEmissionToo) {
  manager.SetMaxLiveParticles(30);
  std::vector<ParticleSystem*> systems;
  for (int i = 0; i < 3; ++i)
    systems.push_back(MakeSystem([](ParticleSystem& p) {
      p.main.startLifetime = 100;
      p.emission.rateOverTime = 101;
    }));
  for (auto* ps : systems) ps->Play();
  // 0.4 s at 101/s makes about 40 births per system, some 120 in total with 30 allowed.
  Step(20);
  EXPECT_EQ(manager.liveParticles(), 30);
  // Every system keeps its newest: they emit at the same pace, so about a third each.
  for (auto* ps : systems) {
    EXPECT_GE(ps->particleCount(), 9);
    EXPECT_LE(ps->particleCount(), 11);
  }
}

TEST_F(SpaceAndCapTest, DestroyedAndInactiveSystemsLeaveTheCount) {
  auto config = [](ParticleSystem& p) { p.main.startLifetime = 100; };
  auto* a = MakeSystem(config);
  auto* b = MakeSystem(config);
  a->Emit(10);
  b->Emit(20);
  Step(1);
  EXPECT_EQ(manager.liveParticles(), 30);
  a->sceneObject()->Destroy();
  // Two steps give the destroyed object time to be removed and the count time to be taken again.
  Step(1);
  Step(1);
  EXPECT_EQ(manager.liveParticles(), 20);
  // Disabling discards the particles themselves, not just their share of the total, so the
  // system's own count drops to 0 as well.
  b->SetEnabled(false);
  Step(1);
  EXPECT_EQ(manager.liveParticles(), 0);
  EXPECT_EQ(b->particleCount(), 0);
}

}  // namespace
}  // namespace rubble
