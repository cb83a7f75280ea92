/*
 * Checks handles held through an interface and the resetting of global values. A Ref to an
 * interface must turn null when the component behind it is gone, and be null from the start if
 * there is no component. Statics resets registered values by lifetime: a scene load clears the
 * per-scene one, while the per-run one keeps its value until ResetAll.
 */
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace rubble {
namespace {

// An interface that a lower folder declares and a behaviour implements.
class Greeter {
 public:
  virtual int Greet() const = 0;

 protected:
  // Protected and not virtual, so outside code cannot delete an object through the interface.
  ~Greeter() = default;
};

class Greeting : public Behaviour, public Greeter {
 public:
  int Greet() const override { return 7; }
};

class NotAnObject : public Greeter {
 public:
  int Greet() const override { return 1; }
};

using HandlesTest = test::EngineTest;

TEST_F(HandlesTest, AnInterfaceHandleFollowsTheComponentBehindIt) {
  auto* o = SceneObject::Create("Greeting");
  Ref<Greeter> handle = o->AddComponent<Greeting>();
  ASSERT_TRUE(handle);
  EXPECT_EQ(handle->Greet(), 7);
  Ref<Greeter> copy = handle;
  o->Destroy();
  EXPECT_TRUE(handle) << "the object answers until the end of the frame";
  Step();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(copy);
  EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(HandlesTest, AnInterfaceOutsideTheSceneGivesANullHandle) {
  NotAnObject loose;
  Ref<Greeter> handle(&loose);
  EXPECT_FALSE(handle);
}

// A class static of the kind the game shares between behaviours.
int gPerScene = 0;
int gPerRun = 0;
// Initialising a namespace constant makes the registration happen before the tests run.
const bool kScene = Statics::Register(StaticLifetime::Scene, [] { gPerScene = 0; });
const bool kRun = Statics::Register(StaticLifetime::Run, [] { gPerRun = 0; });

TEST_F(HandlesTest, ASceneLoadResetsPerSceneStaticsAndKeepsPerRunOnes) {
  SceneManager::Register("Statics", [] { SceneObject::Create("Anything"); });
  gPerScene = 3;
  gPerRun = 4;
  ASSERT_TRUE(SceneManager::LoadSceneNow("Statics"));
  EXPECT_EQ(gPerScene, 0);
  EXPECT_EQ(gPerRun, 4);
  Statics::ResetAll();
  EXPECT_EQ(gPerRun, 0);
}

}  // namespace
}  // namespace rubble
