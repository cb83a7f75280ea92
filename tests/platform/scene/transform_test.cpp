#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace rubble {
namespace {

class TransformTest : public test::EngineTest {};

TEST_F(TransformTest, ATransformCountsEveryMoveOfItselfOrAnAncestor) {
  SceneObject* parent = SceneObject::Create("parent");
  SceneObject* child = SceneObject::Create("child", parent->transform());
  Transform* t = child->transform();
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
  EXPECT_EQ(t->InverseTransformPoint({3, 2, 3}), Vector3(1, 0, 0));
}

}  // namespace
}  // namespace rubble
