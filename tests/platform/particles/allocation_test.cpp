/*
 * Checks that a warmed-up particle step and batch build make no heap allocations. Four colliding
 * effects run until they fill a shared limit of 600 live particles, and then both operations
 * repeat 30 times inside the counter. The order matters: arrays grow during the warm-up, so
 * counting sooner would include that growth.
 */
#include <gtest/gtest.h>

#include "particle_fixture.h"
#include "platform/particles/particle_batch.h"
#include "platform/physics.h"
#include "support/allocations/allocation_counter.h"

namespace rubble {
namespace {

class Quiet : public Behaviour {
 public:
  // A bare counter, so receiving a message adds no allocation to the count.
  int hits = 0;
  void OnParticleCollision(SceneObject*) override { ++hits; }
};

class AllocationTest : public test::ParticleTest {
 protected:
  // The particle step must make none once its arrays exist.
  long Count(const std::function<void()>& f) { return test::CountAllocations(f); }
};

TEST_F(AllocationTest, SteadyStateSimulationAndBatchingAllocateNothing) {
  engine->AddSystem<PhysicsWorld>();
  Quiet* floor;
  {
    SceneGraph::CreationScope scope;
    SceneObject* o = SceneObject::Create("floor");
    o->transform()->SetPosition({0, -2, 0});
    o->AddComponent<BoxCollider>()->SetSize({50, 1, 50});
    floor = o->AddComponent<Quiet>();
  }
  // Even at the shortest lifetime of 1 second, four effects at 150 per second ask for about 600
  // particles before any burst, so the limit is reached.
  manager.SetMaxLiveParticles(600);
  for (int i = 0; i < 4; ++i) {
    auto* ps = MakeSystem([i](ParticleSystem& p) {
      p.main.startLifetime = MinMaxFloat(1, 3);
      p.main.startSpeed = MinMaxFloat(2, 6);
      p.main.gravityModifier = 1;
      p.main.simulationSpace =
          i % 2 ? ParticleSimulationSpace::World : ParticleSimulationSpace::Local;
      p.shape.shapeType = ParticleShapeType::Sphere;
      p.emission.rateOverTime = 150;
      p.emission.bursts = {{0.5f, 40, 0, 0.5f}};
      p.colorOverLifetime.enabled = true;
      p.sizeOverLifetime.enabled = true;
      p.limitVelocity.enabled = true;
      p.limitVelocity.drag = 0.5f;
      p.collision.enabled = true;
      p.collision.sendCollisionMessages = true;
      // The space alternates with i while the blend mode changes halfway, so the four effects
      // cover each pairing once.
      p.renderer.blendMode = i < 2 ? ParticleBlendMode::Alpha : ParticleBlendMode::Additive;
    });
    ps->transform()->SetPosition({static_cast<float>(i), 0, 0});
    ps->Play();
  }
  ParticleBatch batch;
  RenderView view;
  view.cameraPosition = {0, 0, -10};
  view.cameraForward = Vector3::Forward();
  Step(150);  // warm: arrays sized, the cap reached, hits happening
  // This first build sizes the batch's own arrays before counting starts.
  batch.Build(manager.systems(), view);
  ASSERT_EQ(manager.liveParticles(), 600);
  ASSERT_GT(floor->hits, 0);

  int hitsBefore = floor->hits;
  long allocations = Count([&] {
    for (int i = 0; i < 30; ++i) {
      // Called directly instead of through Step, which keeps the rest of the engine's frame out of
      // the count.
      manager.AfterUpdate();
      batch.Build(manager.systems(), view);
    }
  });
  EXPECT_EQ(allocations, 0);
  // Shows that collision messages were still being delivered while allocations were counted.
  EXPECT_GT(floor->hits, hitsBefore);
  EXPECT_EQ(batch.instances().size(), 600u);
}

}  // namespace
}  // namespace rubble
