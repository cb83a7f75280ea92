#include <vector>

#include "physics_fixture.h"

namespace rubble::test {
namespace {

class GroupTest : public PhysicsTest {
 protected:
  void SetUp() override {
    Physics::SetGravity({0, -10, 0});
    Ground();
  }
  static Collider* ColliderOf(Rigidbody* rb) { return rb->sceneObject()->GetComponent<Collider>(); }
};

TEST_F(GroupTest, OnlyBodiesSharingANonZeroGroupPassThrough) {
  // A box dropped onto a resting one: does it land on it, or pass through to the ground?
  struct Case {
    int lower, upper;
    bool lands;
  };
  const Case cases[] = {{0, 0, true}, {1, 0, true},  {0, 1, true},
                        {1, 2, true}, {1, 1, false}, {7, 7, false}};
  std::vector<Rigidbody*> uppers;
  float x = 0;
  for (const Case& c : cases) {
    ColliderOf(Box({x, 0.5f, 0}))->SetCollisionGroup(c.lower);
    uppers.push_back(Box({x, 3, 0}));
    ColliderOf(uppers.back())->SetCollisionGroup(c.upper);
    x += 5;
  }
  Step(120);
  for (size_t i = 0; i < uppers.size(); ++i)
    EXPECT_EQ(uppers[i]->position().y > 1.2f, cases[i].lands)
        << cases[i].lower << " under " << cases[i].upper;
}

TEST_F(GroupTest, AGroupedBodyStillStandsOnTheGroundAndOnStaticsOfOtherGroups) {
  Rigidbody* box = Box({0, 3, 0});
  ColliderOf(box)->SetCollisionGroup(3);
  SceneObject* shelf = SceneObject::Create("shelf");
  shelf->transform()->SetPosition({0, 1.5f, 0});
  shelf->AddComponent<BoxCollider>()->SetSize({2, 0.2f, 2});
  Step(100);
  EXPECT_NEAR(box->position().y, 2.1f, 0.1f);  // on the shelf
  // A static collider of the same group lets it through to the ground.
  shelf->GetComponent<BoxCollider>()->SetCollisionGroup(3);
  box->WakeUp();
  Step(100);
  EXPECT_NEAR(box->position().y, 0.5f, 0.1f);
}

TEST_F(GroupTest, ChangingTheGroupWhileTouchingTakesEffect) {
  Rigidbody* lower = Box({0, 0.5f, 0});
  Rigidbody* upper = Box({0, 1.5f, 0});
  Step(20);
  ASSERT_GT(upper->position().y, 1.3f);  // stacked
  ColliderOf(lower)->SetCollisionGroup(2);
  ColliderOf(upper)->SetCollisionGroup(2);
  upper->WakeUp();
  Step(60);
  EXPECT_LT(upper->position().y, 0.7f);  // sank through to the ground
}

TEST_F(GroupTest, ACompoundTakesTheGroupItsCollidersShare) {
  auto compound = [&](int first, int second) {
    SceneObject* o = SceneObject::Create("compound");
    o->transform()->SetPosition({0, 3, 0});
    for (int i = 0; i < 2; ++i) {
      SceneObject* part = SceneObject::Create("part", o->transform());
      part->transform()->SetLocalPosition({i ? 0.5f : -0.5f, 0, 0});
      part->AddComponent<BoxCollider>()->SetCollisionGroup(i ? second : first);
    }
    return o->AddComponent<Rigidbody>();
  };
  Rigidbody* lower = Box({0, 0.5f, 0}, {3, 1, 3});
  ColliderOf(lower)->SetCollisionGroup(4);
  Rigidbody* mixed = compound(4, 5);
  Step(100);
  EXPECT_GT(mixed->position().y, 1.2f);  // mixed groups: the compound collides
  Destroy(mixed->sceneObject());
  Rigidbody* shared = compound(4, 4);
  Step(100);
  EXPECT_LT(shared->position().y, 0.7f);  // all in group 4: through the box
}

}  // namespace
}  // namespace rubble::test
