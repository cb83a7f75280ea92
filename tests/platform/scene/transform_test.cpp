/*
 * Checks how a transform shows that it moved and whom it tells. Moves of a transform or an
 * ancestor change a counter and reach the observers, while a pose set by the physics passes by the
 * observers registered as belonging to it. The last test goes through the situations in which such
 * a pose concerns the transform alone, with no child, outside follower or unsettled ancestor to
 * consider.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/engine_fixture.h"

namespace rubble {
namespace {

class TransformTest : public test::EngineTest {};

TEST_F(TransformTest, ATransformCountsEveryMoveOfItselfOrAnAncestor) {
  SceneObject* parent = SceneObject::Create("parent");
  SceneObject* child = SceneObject::Create("child", parent->transform());
  Transform* t = child->transform();
  // Has the matrix worked out first, so that the reads after the move must notice it has gone
  // stale.
  t->localToWorldMatrix();
  uint32_t before = t->changeCount();
  parent->transform()->SetPosition({1, 2, 3});
  EXPECT_NE(t->changeCount(), before);
  EXPECT_EQ(t->position(), Vector3(1, 2, 3));
  EXPECT_EQ(t->InverseTransformPoint({1, 2, 3}), Vector3::Zero());
  before = t->changeCount();
  t->position();
  EXPECT_EQ(t->changeCount(), before);  // reading moves nothing
  parent->transform()->SetLocalScale({2, 2, 2});
  EXPECT_NE(t->changeCount(), before);
  // The child sits at (1, 2, 3) with scale 2, so the point is (2, 0, 0) away, which halves to (1,
  // 0, 0).
  EXPECT_EQ(t->InverseTransformPoint({3, 2, 3}), Vector3(1, 0, 0));
}

struct Watcher final : TransformObserver {
  int told = 0;
  void OnTransformChanged(Transform*) override { ++told; }
};

TEST_F(TransformTest, APoseFromThePhysicsTellsEveryObserverButThePhysicsWorlds) {
  SceneObject* body = SceneObject::Create("body");
  SceneObject* part = SceneObject::Create("part", body->transform());
  Watcher physics, partPhysics, plain, partPlain;
  // True marks an observer as the physics world's own; SetPoseFromPhysics leaves it out, as the
  // pose came from there.
  body->transform()->AddObserver(&physics, true);
  body->transform()->AddObserver(&plain);
  part->transform()->AddObserver(&partPhysics, true);
  part->transform()->AddObserver(&partPlain);
  part->transform()->position();
  body->transform()->SetPoseFromPhysics({1, 2, 3}, Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(physics.told, 0);
  EXPECT_EQ(partPhysics.told, 0);
  EXPECT_EQ(plain.told, 1);
  EXPECT_EQ(partPlain.told, 1);
  EXPECT_TRUE(body->transform()->IsCurrent());  // worked out at once
  // The part has no offset of its own, so it lands exactly on the body.
  EXPECT_EQ(part->transform()->position(), Vector3(1, 2, 3));
  body->transform()->SetPosition({0, 0, 0});  // the game's moves reach everyone
  EXPECT_EQ(physics.told, 1);
  EXPECT_EQ(partPhysics.told, 1);
  body->transform()->RemoveObserver(&physics);
  body->transform()->SetPosition({1, 0, 0});
  EXPECT_EQ(physics.told, 1);
}

TEST_F(TransformTest, APoseFromThePhysicsStaysInATransformThatNothingElseFollows) {
  // Shared by the cases that need an observer. The lambdas hold them by reference, so they must
  // outlive the loop.
  Watcher physics, plain;
  struct Case {
    const char* what;
    bool staysHere;
    // The objects are made when the loop calls this, so each case gets a fresh hierarchy.
    std::function<Transform*()> make;
  };
  const Case cases[] = {
      {"a top-level transform", true, [] { return SceneObject::Create("t")->transform(); }},
      {"one watched by the physics world", true,
       [&] {
         Transform* t = SceneObject::Create("t")->transform();
         t->AddObserver(&physics, true);
         return t;
       }},
      {"one under a still parent", true,
       [] {
         Transform* p = SceneObject::Create("p")->transform();
         Transform* t = SceneObject::Create("t", p)->transform();
         // Asking for the matrix brings the parent up to date, which sets this case apart from the
         // one not worked out yet.
         p->worldToLocalMatrix();
         return t;
       }},
      {"one with a child", false,
       [] {
         Transform* t = SceneObject::Create("t")->transform();
         SceneObject::Create("c", t);
         return t;
       }},
      {"one with an observer of its own", false,
       [&] {
         Transform* t = SceneObject::Create("t")->transform();
         t->AddObserver(&plain);
         return t;
       }},
      {"one under a parent not worked out yet", false,
       [] {
         Transform* p = SceneObject::Create("p")->transform();
         Transform* t = SceneObject::Create("t", p)->transform();
         p->worldToLocalMatrix();
         // Moved after its matrix was worked out, so the parent is out of date again.
         p->SetPosition({1, 0, 0});
         return t;
       }},
      {"one under a body", false,
       [&] {
         Transform* p = SceneObject::Create("p")->transform();
         Transform* t = SceneObject::Create("t", p)->transform();
         p->worldToLocalMatrix();
         p->AddObserver(&physics, true);
         return t;
       }},
      {"one two levels under a body", false,
       [&] {
         Transform* g = SceneObject::Create("g")->transform();
         Transform* p = SceneObject::Create("p", g)->transform();
         Transform* t = SceneObject::Create("t", p)->transform();
         p->worldToLocalMatrix();
         // The watched transform is the grandparent, so looking at the direct parent is not
         // enough.
         g->AddObserver(&physics, true);
         return t;
       }},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.make()->PoseFromPhysicsStaysHere(), c.staysHere) << c.what;
}

}  // namespace
}  // namespace rubble
