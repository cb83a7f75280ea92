/*
 * Checks ray, sphere and box casts, overlaps and closest points against a small fixed scene. The
 * fixture lays out four static boxes and one trigger along +x, so the expected hits and distances
 * follow from simple sums. Many tests compare object names or the stored collider pointers, which
 * makes the order of the results part of the check. Most queries run without a step after the
 * setup, so colliders have to be visible to queries as soon as they are added or changed.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace rubble::test {
namespace {

class QueryTest : public PhysicsTest {
 protected:
  // A row of static unit boxes along +x at x = 2, 4, 6, 8 on the given layers.
  void SetUp() override {
    Physics::SetGravity({0, 0, 0});
    const int layers[] = {0, 9, 10, 9};
    for (int i = 0; i < 4; ++i) {
      SceneObject* o = SceneObject::Create("box" + std::to_string(i));
      o->SetLayer(layers[i]);
      // The boxes cover x = 1.5 to 2.5, 3.5 to 4.5, 5.5 to 6.5 and 7.5 to 8.5.
      o->transform()->SetPosition({2.0f + 2 * i, 0, 0});
      boxes.push_back(o->AddComponent<BoxCollider>());
    }
    trigger = SceneObject::Create("trigger");
    // The trigger covers x = 2.7 to 3.3, in the gap between the first two boxes. It is created
    // after them, which matters for results listed in joining order.
    trigger->transform()->SetPosition({3, 0, 0});
    auto* t = trigger->AddComponent<SphereCollider>();
    t->SetRadius(0.3f);
    t->SetIsTrigger(true);
  }
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.collider->sceneObject()->name());
    return out;
  }
  static std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->sceneObject()->name());
    return out;
  }
  // Index i is the box named "box" + i, so the vector runs in order of distance from the origin.
  std::vector<BoxCollider*> boxes;
  SceneObject* trigger = nullptr;
};

TEST_F(QueryTest, RaycastFindsTheNearestHitWithItsPointNormalAndDistance) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, LayerMask::All(),
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, boxes[0]);
  // The near face of the first box is at x = 2 - 0.5 = 1.5, so the ray limited to 1.4 below stops
  // just short of it.
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3);
  EXPECT_NEAR(hit.point.x, 1.5f, 1e-3);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4);
  EXPECT_EQ(hit.transform(), boxes[0]->transform());
  EXPECT_EQ(hit.rigidbody(), nullptr);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 1.4f));
  RaycastHit viaRay;
  // The direction has length 2, so this also covers rays that are not given as unit vectors.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {2, 0, 0}), viaRay, 100, LayerMask::All(),
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(viaRay.collider, boxes[0]);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, hit));
  // A zero direction must report no hit.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
}

TEST_F(QueryTest, ShortRaysFindTheTopOfALongSlabExactly) {
  // A road slab 160 long: short rays down onto it (as wheels cast them) hit
  // its top wherever they start, to well under a millimetre.
  SceneObject* o = SceneObject::Create("slab");
  o->transform()->SetPosition({0, 7.1f, -20});
  o->AddComponent<BoxCollider>()->SetSize({160, 14.2f, 4});
  float worst = 0;
  int misses = 0;
  for (float x = -60; x <= 60; x += 0.37f)
    for (float z = -21.9f; z <= -18.1f; z += 0.3f) {
      RaycastHit h;
      // The ray starts 0.25 above the top at 7.1 + 7.1 = 14.2 and is 0.3 long, so it reaches only
      // 0.05 into the slab. An error larger than that would show up as a miss, which is counted
      // apart from the worst height error.
      if (!Physics::Raycast({x, 14.45f, z}, Vector3::Down(), h, 0.3f)) {
        ++misses;
        continue;
      }
      worst = std::max(worst, std::abs(h.point.y - 14.2f));
    }
  EXPECT_EQ(misses, 0);
  EXPECT_LT(worst, 1e-3f);
}

TEST_F(QueryTest, RaycastAllIsSortedByDistanceAndFilteredByLayerAndTriggers) {
  auto all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100, LayerMask::All(),
                                 QueryTriggerInteraction::Collide);
  EXPECT_EQ(Names(all), (std::vector<std::string>{"box0", "trigger", "box1", "box2", "box3"}));
  for (size_t i = 1; i < all.size(); ++i) EXPECT_LE(all[i - 1].distance, all[i].distance);
  // Boxes 1 and 3 are on layer 9. The trigger drops out through the mask here, even though
  // triggers are asked for.
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100, LayerMask::Of({9}),
                                      QueryTriggerInteraction::Collide)),
            (std::vector<std::string>{"box1", "box3"}));
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100, LayerMask::All(),
                                      QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"box0", "box1", "box2", "box3"}));
  // The global default decides for UseGlobal.
  Physics::SetQueriesHitTriggers(false);
  // The calls without a trigger argument follow the global switch: four boxes when it is off, and
  // the trigger as a fifth hit when it is on.
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}).size(), 4u);
  Physics::SetQueriesHitTriggers(true);
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}).size(), 5u);
}

TEST_F(QueryTest, NonAllocFormsFillTheBufferWithTheNearestFirst) {
  RaycastHit hits[2];
  // Four boxes lie on the ray but the buffer holds two, so the nearest two must be kept and the
  // count must stop at the buffer size.
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, hits, 2, 100, LayerMask::All(),
                                     QueryTriggerInteraction::Ignore),
            2);
  EXPECT_EQ(hits[0].collider, boxes[0]);
  EXPECT_EQ(hits[1].collider, boxes[1]);
  Collider* found[3];
  // The sphere covers all four boxes and the trigger; the result is the number written, not the
  // number found.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({5, 0, 0}, 10, found, 3), 3);
  EXPECT_EQ(found[0], boxes[0]);  // in the order the colliders joined
  // A capacity of zero must return zero.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({5, 0, 0}, 10, found, 0), 0);
}

TEST_F(QueryTest, OverlapsHonourMasksAndTriggers) {
  // The sphere reaches from x = 1.8 to 4.2. The trigger comes last although it lies at the
  // sphere's centre, because overlaps are listed in joining order and not by distance.
  EXPECT_EQ(Names(Physics::OverlapSphere({3, 0, 0}, 1.2f, LayerMask::All(),
                                         QueryTriggerInteraction::Collide)),
            (std::vector<std::string>{"box0", "box1", "trigger"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({3, 0, 0}, 1.2f, LayerMask::All(),
                                         QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"box0", "box1"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({3, 0, 0}, 1.2f, LayerMask::Of({9}))),
            (std::vector<std::string>{"box1"}));
  // A radius of zero finds only what contains the point.
  EXPECT_EQ(Names(Physics::OverlapSphere({2.2f, 0.1f, 0}, 0, LayerMask::All(),
                                         QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"box0"}));
  EXPECT_TRUE(Physics::OverlapSphere({3, 5, 0}, 1).empty());
  // The box reaches from x = 3.4 to 6.6, which takes in boxes 1 and 2 and stops short of box 3 at
  // 7.5. The turned box below would reach from 2.4 to 5.6 and touch three boxes if its rotation
  // were ignored.
  EXPECT_EQ(Names(Physics::OverlapBox({5, 0, 0}, {1.6f, 0.1f, 0.1f}, Quaternion::Identity(),
                                      LayerMask::All(), QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"box1", "box2"}));
  // Turned 90 degrees the long box reaches only the middle one.
  EXPECT_EQ(Names(Physics::OverlapBox({4, 0, 0}, {1.6f, 0.1f, 0.1f}, Quaternion::Euler(0, 90, 0),
                                      LayerMask::All(), QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"box1"}));
  EXPECT_EQ(Names(Physics::OverlapCapsule({2, 0, 0}, {8, 0, 0}, 0.2f, LayerMask::Of({0, 10}),
                                          QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"box0", "box2"}));
}

TEST_F(QueryTest, SphereAndBoxCastsReportEveryHitInOrder) {
  // The sphere's lowest point is at y = 0.3, under the box tops at 0.5. It meets the first top
  // edge 0.3 below its centre and sqrt(0.25 - 0.09) = 0.4 ahead, so it has travelled about 1.1 by
  // then.
  RaycastHit hits[8];
  int n = Physics::SphereCastNonAlloc({0, 0.8f, 0}, 0.5f, {1, 0, 0}, hits, 8, 100, LayerMask::All(),
                                      QueryTriggerInteraction::Ignore);
  ASSERT_EQ(n, 4);  // a ray at y = 0.8 would miss every box
  EXPECT_FALSE(Physics::Raycast({0, 0.8f, 0}, {1, 0, 0}, 100));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(hits[i].collider, boxes[static_cast<size_t>(i)]);
  EXPECT_GT(hits[0].distance, 0.5f);
  EXPECT_LT(hits[0].distance, 1.5f);
  RaycastHit first;
  ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, {0.25f, 0.25f, 0.25f}, {1, 0, 0}, first,
                               Quaternion::Identity(), 100, LayerMask::Of({10})));
  EXPECT_EQ(first.collider, boxes[2]);
  // The distance is how far the box's centre travels: the face at 5.5 less the half extent of
  // 0.25. Reading 0.25 as a full size would give 5.375 and fail.
  EXPECT_NEAR(first.distance, 5.25f, 0.05f);
  auto all =
      Physics::BoxCastAll({0, 0, 0}, {0.25f, 0.25f, 0.25f}, {1, 0, 0}, Quaternion::Identity(), 100,
                          LayerMask::All(), QueryTriggerInteraction::Collide);
  EXPECT_EQ(Names(all), (std::vector<std::string>{"box0", "trigger", "box1", "box2", "box3"}));
}

TEST_F(QueryTest, DisabledAndDestroyedCollidersAreNotFound) {
  boxes[0]->SetEnabled(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, LayerMask::All(),
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, boxes[1]);
  // Disabling the collider and deactivating the object must both take effect without a step,
  // unlike the destroy below.
  boxes[1]->sceneObject()->SetActive(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, LayerMask::All(),
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, boxes[2]);
  Destroy(boxes[2]->sceneObject());
  Step();  // freed at the end of the frame
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, LayerMask::All(),
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, boxes[3]);
}

TEST_F(QueryTest, QueriesSeeTheChildCollidersOfACompound) {
  SceneObject* body = SceneObject::Create("body");
  body->SetLayer(18);
  body->transform()->SetPosition({0, 10, 0});
  auto* rb = body->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  SceneObject* left = SceneObject::Create("left", body->transform());
  left->SetLayer(18);
  left->transform()->SetLocalPosition({-2, 0, 0});
  auto* lc = left->AddComponent<SphereCollider>();
  SceneObject* right = SceneObject::Create("right", body->transform());
  right->SetLayer(20);
  right->transform()->SetLocalPosition({2, 0, 0});
  auto* rc = right->AddComponent<BoxCollider>();
  RaycastHit hit;
  // The body object has no collider of its own, so whatever is hit belongs to one of its children.
  ASSERT_TRUE(Physics::Raycast({-2, 20, 0}, Vector3::Down(), hit));
  EXPECT_EQ(hit.collider, lc);
  EXPECT_EQ(hit.rigidbody(), rb);
  // For a collider that belongs to a body, the hit's transform is the body's and not the child's.
  EXPECT_EQ(hit.transform(), body->transform());
  ASSERT_TRUE(Physics::Raycast({2, 20, 0}, Vector3::Down(), hit));
  EXPECT_EQ(hit.collider, rc);
  // Each child keeps its own layer.
  EXPECT_FALSE(Physics::Raycast({2, 20, 0}, Vector3::Down(), hit, 100, LayerMask::Of({18})));
  EXPECT_EQ(Physics::OverlapSphere({2, 10, 0}, 0.2f), (std::vector<Collider*>{rc}));
  EXPECT_EQ(Physics::OverlapSphere({-2, 10, 0}, 0.2f), (std::vector<Collider*>{lc}));
  // Moving the body moves its children's shapes.
  body->transform()->SetPosition({0, 30, 0});
  // This ray covers y = 20 down to 5, so it would still hit the old shape, whose top was at 10.5.
  EXPECT_FALSE(Physics::Raycast({2, 20, 0}, Vector3::Down(), hit, 15));
  ASSERT_TRUE(Physics::Raycast({2, 40, 0}, Vector3::Down(), hit));
  EXPECT_NEAR(hit.point.y, 30.5f, 1e-3);
}

TEST_F(QueryTest, ClosestPointOfEachColliderKind) {
  EXPECT_NEAR(Vector3::Distance(boxes[0]->ClosestPoint({0, 0, 0}), {1.5f, 0, 0}), 0, 1e-4);
  // A point inside the collider comes back unchanged; a point outside maps to the nearest point on
  // the surface.
  EXPECT_EQ(boxes[0]->ClosestPoint({2.1f, 0.1f, 0}), (Vector3{2.1f, 0.1f, 0}));
  auto* s = trigger->GetComponent<SphereCollider>();
  EXPECT_NEAR(Vector3::Distance(s->ClosestPoint({3, 2, 0}), {3, 0.3f, 0}), 0, 1e-4);
  SceneObject* cap = SceneObject::Create("cap");
  cap->transform()->SetPosition({0, 20, 0});
  auto* c = cap->AddComponent<CapsuleCollider>();
  c->SetRadius(0.5f);
  c->SetHeight(3);
  // The height of 3 includes the round caps, so the top is at 20 + 1.5. The next point is level
  // with the straight part, which ends at y = 21, and so maps straight sideways onto the radius.
  EXPECT_NEAR(Vector3::Distance(c->ClosestPoint({0, 30, 0}), {0, 21.5f, 0}), 0, 1e-4);
  EXPECT_NEAR(Vector3::Distance(c->ClosestPoint({3, 20.5f, 0}), {0.5f, 20.5f, 0}), 0, 1e-4);
  SceneObject* piece = SceneObject::Create("piece");
  piece->transform()->SetPosition({0, 40, 0});
  MeshCollider* m = AddHull(piece, PieceMesh(1));
  Vector3 q = m->ClosestPoint({0, 50, 0});
  EXPECT_NEAR(q.y, 40.5f + 0.05f, 0.03f);  // the chip's top vertex, raised by its offset
  EXPECT_EQ(m->ClosestPoint({0.1f, 40.05f, 0}), (Vector3{0.1f, 40.05f, 0}));
}

}  // namespace
}  // namespace rubble::test
