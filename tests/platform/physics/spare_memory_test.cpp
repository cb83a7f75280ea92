#include <vector>

#include "physics_fixture.h"

namespace rubble::test {
namespace {

class SpareMemoryTest : public PhysicsTest {
 protected:
  // A tumbling pile of boxes on the ground; their positions after `steps`,
  // with the spare memory given back after `releaseAt` steps (-1: never).
  std::vector<Vector3> Pile(int steps, int releaseAt) {
    Physics::SetGravity({0, -9.81f, 0});
    Ground();
    std::vector<Rigidbody*> boxes;
    for (int i = 0; i < 12; ++i)
      boxes.push_back(Box({0.3f * static_cast<float>(i % 3), 0.6f + 1.1f * static_cast<float>(i),
                           0.2f * static_cast<float>(i % 2)}));
    for (int s = 0; s < steps; ++s) {
      if (s == releaseAt) world->ReleaseSpareMemory();
      Step();
    }
    std::vector<Vector3> at;
    for (Rigidbody* b : boxes) at.push_back(b->position());
    return at;
  }
};

TEST_F(SpareMemoryTest, GivingBackTheSolversPoolsMidFallChangesNoMotion) {
  std::vector<Vector3> kept = Pile(120, -1);
  engine.reset();  // a second, fresh world for the same pile
  engine = std::make_unique<Engine>();
  world = &engine->AddSystem<PhysicsWorld>();
  std::vector<Vector3> released = Pile(120, 40);
  ASSERT_EQ(kept.size(), released.size());
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], released[i]) << i;
  EXPECT_LT(released.back().y, 10);  // the pile did fall and collide
}

}  // namespace
}  // namespace rubble::test
