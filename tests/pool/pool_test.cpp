/*
 * Tests the object pool and the components that send objects back to it. NewObject takes a
 * prototype component, finds the queue by its object's name, fills an empty queue with ten copies
 * and hands out the one at the front; Recycle switches the object off and puts it at the back.
 * Most checks follow the queue length through the static Waiting, and their counts rely on every
 * test starting with empty queues. The later tests step the engine to let lifetimes, collisions
 * and start-up calls do the returning or switching off.
 */
#include <gtest/gtest.h>

#include "platform/particles.h"
#include "platform/physics.h"
#include "pool/disable_on_start.h"
#include "pool/gfx_effect.h"
#include "pool/pool_manager.h"
#include "pool/recycle_if_touched.h"
#include "support/game_fixture.h"

namespace rubble {
namespace {

class Shell : public Recyclable {
 public:
  int initialised = 0;
  int tag = 0;
  void Initialise() override { ++initialised; }
};

// Makes a new template on each call, even for a name already used, which is how two different
// prototypes can share a name. The static list keeps them alive after the call, and holding them
// by pointer keeps returned references valid when the list grows.
const Template& ShellTemplate(const char* name, int tag) {
  static std::vector<std::unique_ptr<Template>> made;
  made.push_back(std::make_unique<Template>(name, [tag] {
    // The name given here differs from the template's, so a copy called "Shell" shows that the
    // template's name wins.
    auto* o = SceneObject::Create("x");
    o->AddComponent<Shell>()->tag = tag;
    o->AddComponent<Rigidbody>();
    o->AddComponent<SphereCollider>();
    return o;
  }));
  return *made.back();
}

class PoolTest : public test::GameTest {
 protected:
  PoolTest() {
    auto* o = SceneObject::Create("Pool");
    pool = o->AddComponent<PoolManager>();
  }
  PoolManager* pool;
};

TEST_F(PoolTest, FirstRequestMakesABatchAndHandsOutTheOldest) {
  const Template& t = ShellTemplate("Shell", 1);
  Shell* proto = t.Get<Shell>();
  Shell* a = pool->NewObject(proto, {1, 2, 3}, Quaternion::Euler(0, 90, 0));
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, proto);
  // Ten were made and one was handed out.
  EXPECT_EQ(PoolManager::Waiting("Shell"), 9u);
  EXPECT_EQ(a->sceneObject()->name(), "Shell");
  EXPECT_TRUE(a->sceneObject()->activeSelf());
  EXPECT_EQ(a->initialised, 1);
  EXPECT_EQ(a->transform()->parent(), pool->transform());
  EXPECT_NEAR(a->transform()->position().y, 2, 1e-5);
  EXPECT_NEAR(Quaternion::Angle(a->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 0, 1e-2);
}

TEST_F(PoolTest, EleventhHandOutMakesASecondBatch) {
  Shell* proto = ShellTemplate("Shell", 1).Get<Shell>();
  for (int i = 0; i < 10; ++i) pool->NewObject(proto, {}, {});
  EXPECT_EQ(PoolManager::Waiting("Shell"), 0u);
  pool->NewObject(proto, {}, {});
  EXPECT_EQ(PoolManager::Waiting("Shell"), 9u);
}

TEST_F(PoolTest, ReturningToAnEmptyQueueFirstAddsABatchOfItsCopies) {
  Shell* proto = ShellTemplate("Shell", 1).Get<Shell>();
  std::vector<Shell*> out;
  for (int i = 0; i < 10; ++i) out.push_back(pool->NewObject(proto, {}, {}));
  out[0]->Recycle();
  // The returned object finds its queue empty, so ten copies are added before it joins: 0 + 10 + 1
  // = 11.
  EXPECT_EQ(PoolManager::Waiting("Shell"), 11u);
  EXPECT_FALSE(out[0]->sceneObject()->activeSelf());
}

TEST_F(PoolTest, SameNameSharesOneQueue) {
  Shell* first = ShellTemplate("Twin", 1).Get<Shell>();
  Shell* second = ShellTemplate("Twin", 2).Get<Shell>();
  Shell* a = pool->NewObject(first, {}, {});
  Shell* b = pool->NewObject(second, {}, {});
  EXPECT_EQ(a->tag, 1);
  EXPECT_EQ(b->tag, 1);  // served from the queue the first template filled
  // One batch of ten served both requests, so 8 are left; a queue per template would leave 9 in
  // each.
  EXPECT_EQ(PoolManager::Waiting("Twin"), 8u);
}

TEST_F(PoolTest, RecyclingAnObjectThatNeverCameFromThePool) {
  SceneObject* loose = Instantiate(ShellTemplate("Loose", 3));
  loose->GetComponent<Shell>()->Recycle();
  EXPECT_EQ(PoolManager::Waiting("Loose"), 11u);
  // The queue already holds eleven objects with tag 3, so the prototype with tag 4 is not copied.
  Shell* served = pool->NewObject(ShellTemplate("Loose", 4).Get<Shell>(), {}, {});
  EXPECT_EQ(served->tag, 3);
}

TEST_F(PoolTest, HandedOutObjectStartsWhereAskedAndAtRest) {
  Shell* proto = ShellTemplate("Shell", 1).Get<Shell>();
  Shell* a = pool->NewObject(proto, {0, 10, 0}, {});
  auto* rb = a->sceneObject()->GetComponent<Rigidbody>();
  Step(20);
  // Makes sure the object really was moving, or the check for rest below would prove nothing.
  EXPECT_LT(rb->velocity().y, -0.5f);
  a->Recycle();
  // After the return nine others wait ahead of this object; taking them brings it to the front.
  // Its Rigidbody pointer stays good because recycling does not destroy it.
  for (int i = 0; i < 9; ++i) pool->NewObject(proto, {}, {});
  Shell* again = pool->NewObject(proto, {5, 20, 0}, {});
  ASSERT_EQ(again, a);  // first in, first out
  EXPECT_EQ(rb->velocity(), Vector3::Zero());
  EXPECT_NEAR(again->transform()->position().x, 5, 1e-5);
}

const Template& Effect(float life, float delay) {
  static std::vector<std::unique_ptr<Template>> made;
  // The running number gives each effect a queue of its own, so one case cannot be served an
  // object built with another's times.
  made.push_back(std::make_unique<Template>("Fx" + std::to_string(made.size()), [life, delay] {
    auto* o = SceneObject::Create("fx");
    auto* fx = o->AddComponent<GfxEffect>();
    fx->_timeBeforeRecycle = life;
    fx->_delayBeforeCallRecyle = delay;
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.looping = false;
    // With no steady emission the burst is the only source, which makes the count of 20 exact.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts.push_back({0, 20, 1, 0.01f});
    return o;
  }));
  return *made.back();
}

TEST_F(PoolTest, EffectRecyclesItselfAfterItsLifetime) {
  struct Case {
    float life, delay, expectBack;
  };
  // A delay of -1 adds nothing, so the effect is back after 5 s; a delay of 2 makes it 5 + 2 = 7
  // s.
  for (Case c : {Case{5, -1, 5}, Case{5, 2, 7}}) {
    const Template& t = Effect(c.life, c.delay);
    GfxEffect* fx = pool->NewObject(t.Get<GfxEffect>(), {}, {});
    auto* ps = fx->sceneObject()->GetComponent<ParticleSystem>();
    Step(2, 0.02f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 20);
    int frames = 0;
    // The limit of 1000 frames, 20 s, ends the loop if the effect never comes back.
    while (fx->sceneObject()->activeSelf() && frames < 1000) {
      Step(1, 0.02f);
      ++frames;
    }
    // The two frames stepped before the loop count towards the lifetime: 5 s is 250 frames, about
    // 248 of them counted here.
    EXPECT_NEAR((frames + 2) * 0.02f, c.expectBack, 0.05f) << "delay " << c.delay;
  }
}

TEST_F(PoolTest, EffectWithoutLifetimeWaitsForItsOwnerAndNeverReturnsTwice) {
  GfxEffect* fx = pool->NewObject(Effect(0, -1).Get<GfxEffect>(), {}, {});
  Step(500);
  EXPECT_TRUE(fx->sceneObject()->activeSelf());
  GfxEffect* timed = pool->NewObject(Effect(1, -1).Get<GfxEffect>(), {}, {});
  timed->Recycle();  // early, by its owner: the pending self-recycle is cancelled
  size_t waiting = PoolManager::Waiting(timed->sceneObject()->name());
  // Two seconds, well past the lifetime of 1 s; a self-recycle still pending would raise the
  // count.
  Step(100);
  EXPECT_EQ(PoolManager::Waiting(timed->sceneObject()->name()), waiting);
}

TEST_F(PoolTest, RecycleIfTouchedReturnsPooledObjects) {
  auto* floor = SceneObject::Create("floor");
  floor->AddComponent<BoxCollider>()->SetSize({50, 1, 50});
  floor->AddComponent<RecycleIfTouched>();
  Shell* s = pool->NewObject(ShellTemplate("Shell", 1).Get<Shell>(), {0, 3, 0}, {});
  // Taken while the shell is still in the air, so its return on touching the floor shows as
  // exactly one more.
  size_t before = PoolManager::Waiting("Shell");
  Step(100);
  EXPECT_FALSE(s->sceneObject()->activeSelf());
  EXPECT_EQ(PoolManager::Waiting("Shell"), before + 1);
}

TEST_F(PoolTest, DisableOnStartSwitchesOffAfterAwake) {
  struct Woke : Behaviour {
    bool awake = false;
    void Awake() override { awake = true; }
  };
  auto* o = SceneObject::Create("o");
  auto* w = o->AddComponent<Woke>();
  o->AddComponent<DisableOnStart>();
  // The object is switched off rather than destroyed, so both pointers can still be read after
  // this step.
  Step(1);
  EXPECT_TRUE(w->awake);
  EXPECT_FALSE(o->activeSelf());
}

}  // namespace
}  // namespace rubble
