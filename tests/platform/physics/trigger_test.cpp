/*
 * Checks when overlaps with trigger colliders are reported, to whom, and how they end. A recorder
 * behaviour attached to either side writes enters and exits as text in order of arrival, and the
 * tests step the world and compare that text. The scenes cover a body passing through, static and
 * kinematic partners, a collider switched between solid and trigger, and one disabled while
 * occupied.
 */
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace rubble::test {
namespace {

// Stays are only counted, not logged, because their number grows with the steps spent overlapping;
// the log can then be compared as an exact sequence.
class TriggerRecorder : public Behaviour {
 public:
  std::vector<std::string> log;
  void OnTriggerEnter(Collider* c) override { log.push_back("enter " + c->sceneObject()->name()); }
  void OnTriggerStay(Collider* c) override { stays += c != nullptr; }
  void OnTriggerExit(Collider* c) override { log.push_back("exit " + c->sceneObject()->name()); }
  int stays = 0;
};

// The volume gets no Rigidbody, so any event it reports depends on the other object having one.
SceneObject* Volume(const Vector3& at, const Vector3& size) {
  SceneObject* v = SceneObject::Create("volume");
  v->transform()->SetPosition(at);
  auto* box = v->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(true);
  return v;
}

TEST_F(PhysicsTest, TriggerSeesABodyEnterStayAndLeave) {
  Physics::SetGravity({0, 0, 0});
  SceneObject* volume = Volume({0, 0, 0}, {2, 2, 2});
  auto* volumeLog = volume->AddComponent<TriggerRecorder>();
  Rigidbody* ball = Ball({-3, 0, 0}, 0.25f);
  ball->sceneObject()->SetName("ball");
  auto* ballLog = ball->sceneObject()->AddComponent<TriggerRecorder>();
  ball->SetVelocity({5, 0, 0});
  // The ball's radius widens the overlap to x = -1.25 to 1.25, which is 2.5 units at speed 5.
  Step(70);  // crosses the volume in about 0.5 s
  EXPECT_EQ(volumeLog->log, (std::vector<std::string>{"enter ball", "exit ball"}));
  EXPECT_EQ(ballLog->log, (std::vector<std::string>{"enter volume", "exit volume"}));
  EXPECT_GT(volumeLog->stays, 5);
  // The ball passed through.
  EXPECT_GT(ball->position().x, 3);
  EXPECT_NEAR(ball->velocity().x, 5, 1e-3);
}

TEST_F(PhysicsTest, TriggersNeedABodyOnOneSide) {
  SceneObject* volume = Volume({0, 0, 0}, {2, 2, 2});
  auto* log = volume->AddComponent<TriggerRecorder>();
  SceneObject* post = SceneObject::Create("post");
  post->AddComponent<BoxCollider>();  // static, inside the volume
  Step(5);
  EXPECT_TRUE(log->log.empty());
  // A kinematic body counts.
  Rigidbody* k = Box({5, 0, 0});
  k->sceneObject()->SetName("k");
  k->SetIsKinematic(true);
  // This step runs with the body at x = 5, clear of the volume's face at x = 1, so the enter comes
  // from the move.
  Step();
  k->MovePosition({0.5f, 0, 0});
  Step(2);
  EXPECT_EQ(log->log, (std::vector<std::string>{"enter k"}));
}

TEST_F(PhysicsTest, TriggerSwitchAtRunTime) {
  Physics::SetGravity({0, -10, 0});
  Ground();
  Rigidbody* box = Box({0, 0.5f, 0});
  Step(30);
  EXPECT_NEAR(box->position().y, 0.5f, 0.05f);
  // A picked object: its collider becomes a trigger, gravity off, rotation frozen.
  auto* col = box->sceneObject()->GetComponent<BoxCollider>();
  col->SetIsTrigger(true);
  // Without gravity the box sinks at its set velocity instead of accelerating.
  box->SetUseGravity(false);
  box->SetConstraints(RigidbodyConstraints::FreezeRotation);
  auto* log = box->sceneObject()->AddComponent<TriggerRecorder>();
  box->SetVelocity({0, -1, 0});
  Step(30);
  EXPECT_LT(box->position().y, 0.0f);  // passes into the ground
  EXPECT_EQ(log->log, (std::vector<std::string>{"enter ground"}));
  // Released: solid again, pushed back out by the ground's contact.
  col->SetIsTrigger(false);
  box->SetUseGravity(true);
  box->SetConstraints(RigidbodyConstraints::None);
  // The lower face starts 0.5 above the ground, so the box must land on it to settle at 0.5.
  box->transform()->SetPosition({0, 1, 0});
  Step(60);
  EXPECT_NEAR(box->position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, DisablingATriggerEndsTheOverlap) {
  SceneObject* volume = Volume({0, 0, 0}, {4, 4, 4});
  auto* log = volume->AddComponent<TriggerRecorder>();
  // The ball starts inside and stays there, so only the collider's enabled state can change the
  // overlap.
  Rigidbody* ball = Ball({0, 0, 0});
  ball->SetUseGravity(false);
  ball->sceneObject()->SetName("ball");
  Step(3);
  volume->GetComponent<BoxCollider>()->SetEnabled(false);
  Step(3);
  EXPECT_EQ(log->log, (std::vector<std::string>{"enter ball", "exit ball"}));
  volume->GetComponent<BoxCollider>()->SetEnabled(true);
  Step(3);
  EXPECT_EQ(log->log.back(), "enter ball");
}

}  // namespace
}  // namespace rubble::test
