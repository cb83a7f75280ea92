#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "particle_fixture.h"
#include "platform/application/worker_pool.h"
#include "platform/physics.h"

namespace rubble {
namespace {

// What a run showed, frame by frame: every system's particles (every field,
// birth numbers counted from the run's first) and hits (with the name of
// the object hit), in their order.
struct Record {
  std::vector<float> numbers;
  std::vector<uint64_t> serials;
  std::vector<std::string> hits;
  // Checks on the scene itself, so that the comparison means something.
  size_t mostInOneSystem = 0, mostHitsInOneFrame = 0;
  bool eventCapReached = false, globalCapReached = false;
  int killedByHits = 0;  // in the system whose every hit kills
};

void Put(std::vector<float>& out, const Vector3& v) {
  out.insert(out.end(), {v.x, v.y, v.z});
}

class ParticleWorkersTest : public test::ParticleTest {
 protected:
  ParticleWorkersTest() { engine->AddSystem<PhysicsWorld>(); }

  // A box, a turned box and a ball over a floor, and fountains of particles
  // bouncing off them: two large ones (one keeping few hits) and a few small
  // ones. The total is over the global cap, so the oldest go as well.
  Record Run(int workers, size_t perSlice) {
    WorkerPool& pool = WorkerPool::Shared();
    const int usual = pool.workerCount();
    pool.SetWorkerCount(workers);
    manager.SetParticlesPerSlice(perSlice);
    manager.SetMaxLiveParticles(5200);
    std::vector<SceneObject*> scene;
    {
      SceneGraph::CreationScope scope;
      auto box = [&](const char* name, Vector3 at, Vector3 size, float turn) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetPosition(at);
        o->transform()->SetRotation(Quaternion::Euler(0, turn, 20));
        o->AddComponent<BoxCollider>()->SetSize(size);
        scene.push_back(o);
      };
      box("floor", {0, -0.5f, 0}, {60, 1, 60}, 0);
      box("box", {0, 3, 4}, {3, 3, 1}, 0);
      box("turned", {4, 1, 0}, {2, 2, 2}, 35);
      SceneObject* ball = SceneObject::Create("ball");
      ball->transform()->SetPosition({-4, 2, 0});
      ball->AddComponent<SphereCollider>()->SetRadius(1.5f);
      scene.push_back(ball);
    }
    Step(1);
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 5; ++i) {
      const bool large = i < 2;
      systems.push_back(MakeSystem([&](ParticleSystem& p) {
        p.main.simulationSpace = ParticleSimulationSpace::World;
        p.main.startLifetime = MinMaxFloat(3, 6);
        p.main.startSpeed = MinMaxFloat(3, 9);
        p.main.gravityModifier = 1;
        p.main.maxParticles = large ? 3000 : 200;
        p.shape.shapeType = ParticleShapeType::Sphere;
        p.shape.radius = 1;
        p.emission.rateOverTime = large ? 300 : 150;
        p.emission.bursts = {{0, large ? 2400 : 60, 1, 0.01f}};
        p.sizeOverLifetime.enabled = true;
        p.sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0.2f);
        p.collision.enabled = true;
        p.collision.bounce = 0.6f;
        p.collision.dampen = 0.15f;
        p.collision.lifetimeLoss = 0.05f;
        p.collision.minKillSpeed = 2;
        p.collision.maxCollisionEvents = i == 1 ? 40 : 5000;
        if (i == 4) p.collision.lifetimeLoss = 1;  // each of its hits kills
      }));
      systems.back()->SetRandomSeed(77 + static_cast<uint32_t>(i));
      systems.back()->transform()->SetPosition({static_cast<float>(i) - 2, 2.5f, 0});
      systems.back()->Play();
    }

    Record r;
    uint64_t first = 0, newest = 0;
    for (int frame = 0; frame < 50; ++frame) {
      Step(1);
      if (frame == 0) first = systems[0]->particles()[0].serial;
      // Particles born this frame are numbered in the systems' order.
      uint64_t bornAbove = newest;
      for (size_t s = 0; s < systems.size(); ++s) {
        ParticleSystem* ps = systems[s];
        for (const Particle& p : ps->particles()) {
          Put(r.numbers, p.position);
          Put(r.numbers, p.velocity);
          r.numbers.insert(r.numbers.end(), {p.age, p.lifetime, p.size, p.rotation, p.color.a});
          r.serials.push_back(p.serial - first);
          if (p.serial > newest) {
            EXPECT_GT(p.serial, bornAbove) << "system " << s << " frame " << frame;
            bornAbove = p.serial;
          }
        }
        for (const ParticleCollisionEvent& e : ps->collisionEvents()) {
          Put(r.numbers, e.intersection);
          Put(r.numbers, e.normal);
          Put(r.numbers, e.velocity);
          r.hits.push_back(e.otherObject ? e.otherObject->name() : "?");
        }
        r.mostInOneSystem = std::max(r.mostInOneSystem, ps->particles().size());
        r.mostHitsInOneFrame = std::max(r.mostHitsInOneFrame, ps->collisionEvents().size());
        r.eventCapReached = r.eventCapReached || (s == 1 && ps->collisionEvents().size() == 40);
        if (s == 4) r.killedByHits += static_cast<int>(ps->collisionEvents().size());
      }
      for (ParticleSystem* ps : systems)
        for (const Particle& p : ps->particles()) newest = std::max(newest, p.serial);
      r.globalCapReached = r.globalCapReached || manager.liveParticles() == 5200;
    }
    for (ParticleSystem* ps : systems) ps->sceneObject()->Destroy();
    for (SceneObject* o : scene) o->Destroy();
    Step(1);
    pool.SetWorkerCount(usual);
    return r;
  }
};

// The first difference, for a readable failure.
template <class T>
::testing::AssertionResult Same(const std::vector<T>& a, const std::vector<T>& b) {
  if (a.size() != b.size())
    return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size();
  for (size_t i = 0; i < a.size(); ++i)
    if (!(a[i] == b[i])) return ::testing::AssertionFailure() << "differ at " << i;
  return ::testing::AssertionSuccess();
}

// Large systems move in slices side by side on the workers; what comes out
// is exactly what moving every system whole on one thread gives: the same
// particles in the same order, the same hits in the same order, the same
// particles killed by their hits and trimmed by the cap.
TEST_F(ParticleWorkersTest, SlicedOnWorkersMatchesWholeOnOneThread) {
  const Record whole = Run(0, 1u << 30);
  EXPECT_GT(whole.mostInOneSystem, 2000u);
  EXPECT_GT(whole.mostHitsInOneFrame, 200u);
  EXPECT_TRUE(whole.eventCapReached);
  EXPECT_TRUE(whole.globalCapReached);
  EXPECT_GT(whole.killedByHits, 10);
  std::vector<std::string> names = whole.hits;
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ball", "box", "floor", "turned"}));

  struct Case {
    int workers;
    size_t perSlice;
  };
  for (Case c : {Case{0, 97}, Case{3, ParticleSystemManager::kDefaultParticlesPerSlice},
                 Case{3, 97}, Case{3, 1u << 30}}) {
    SCOPED_TRACE(testing::Message() << c.workers << " workers, " << c.perSlice << " a slice");
    const Record r = Run(c.workers, c.perSlice);
    EXPECT_TRUE(Same(r.numbers, whole.numbers));
    EXPECT_TRUE(Same(r.serials, whole.serials));
    EXPECT_TRUE(Same(r.hits, whole.hits));
  }
}

}  // namespace
}  // namespace rubble
