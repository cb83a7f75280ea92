#include <set>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace rubble::test {
namespace {

class TouchLog : public Behaviour {
 public:
  std::set<std::string> touching;
  void OnCollisionStay(const Collision& c) override {
    if (c.sceneObject()) touching.insert(c.sceneObject()->name());
  }
};

// Many bodies leave in one frame (merged rubble, a cleared heap): each goes
// with every pair and contact it had, the others stay as they were, and
// what stood on a body that went falls.
TEST_F(PhysicsTest, ManyBodiesLeavingInOneFrameLeaveNothingBehind) {
  SceneObject* ground = Ground();
  auto* log = ground->AddComponent<TouchLog>();
  std::vector<Rigidbody*> bottom, top;
  for (int i = 0; i < 120; ++i) {
    const float x = (i % 12) * 1.5f, z = (i / 12) * 1.5f;
    bottom.push_back(Box({x, 0.5f, z}));
    bottom.back()->sceneObject()->SetName("bottom" + std::to_string(i));
    top.push_back(Box({x, 1.5f, z}));
    top.back()->sceneObject()->SetName("top" + std::to_string(i));
  }
  // Settled, and still awake: every pair is live when the bodies go.
  Step(30);
  ASSERT_EQ(world->activeBodyCount(), 240);
  const int pairsBefore = world->trackedPairCount();

  // Every other column loses its lower box, every fourth both boxes.
  for (int i = 0; i < 120; i += 2) {
    Destroy(bottom[static_cast<size_t>(i)]->sceneObject());
    if (i % 4 == 0) Destroy(top[static_cast<size_t>(i)]->sceneObject());
  }
  Step(2);
  // Each column that lost its lower box lost its two pairs (with the ground
  // and with the box on top).
  EXPECT_LE(world->trackedPairCount(), pairsBefore - 120);
  log->touching.clear();
  Step(100);

  RaycastHit hit;
  for (int i = 0; i < 120; ++i) {
    const float x = (i % 12) * 1.5f, z = (i / 12) * 1.5f;
    ASSERT_TRUE(Physics::Raycast({x, 10, z}, Vector3::Down(), hit, 20)) << i;
    const std::string expected = i % 4 == 0 ? "ground" : "top" + std::to_string(i);
    EXPECT_EQ(hit.collider->sceneObject()->name(), expected) << "column " << i;
    // A top box stays up on its support, or has come down to the ground.
    const float expectedTop = i % 4 == 0 ? 0 : (i % 2 == 0 ? 1 : 2);
    EXPECT_NEAR(hit.point.y, expectedTop, 0.05f) << "column " << i;
  }
  // The ground only feels what is still on it (sleepers report nothing, so
  // the tops that came down at least), never a body that went.
  for (const std::string& name : log->touching) {
    const int i = std::stoi(name.substr(name[0] == 'b' ? 6 : 3));
    if (name[0] == 'b') {
      EXPECT_NE(i % 2, 0) << name << " went but still touches the ground";
    } else {
      EXPECT_EQ(i % 4, 2) << name << " should not reach the ground";
    }
  }
  for (int i = 2; i < 120; i += 4)
    EXPECT_TRUE(log->touching.count("top" + std::to_string(i))) << "top" << i;
}

}  // namespace
}  // namespace rubble::test
