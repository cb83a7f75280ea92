/*
 * Fires beams of particles at colliders and checks both the messages that objects receive and the
 * events that an effect records. The fixture puts a wall on layer 5 with its near face at z = 9.5,
 * and MakeBeam builds an effect aimed at it. A HitRecorder sits on each side: the wall's asks the
 * sending effect for its events, while the effect's own just notes what was hit. Events last a
 * single frame, so the tests step one frame at a time and stop or read as soon as a hit shows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "particle_fixture.h"
#include "platform/physics.h"
#include "platform/render/mesh.h"

namespace rubble {
namespace {

// Like the game's ship: on a particle hit, asks the sending effect for its
// collision events with this object.
class HitRecorder : public Behaviour {
 public:
  // Gains one entry per message, while events gains one per particle hit.
  std::vector<SceneObject*> from;
  std::vector<ParticleCollisionEvent> events;
  void OnParticleCollision(SceneObject* other) override {
    from.push_back(other);
    // Null when the sender is not an effect, as when the beam's own recorder hears about the wall.
    if (auto* ps = other->GetComponent<ParticleSystem>()) {
      std::vector<ParticleCollisionEvent> mine;
      ps->GetCollisionEvents(sceneObject(), mine);
      events.insert(events.end(), mine.begin(), mine.end());
    }
  }
};

class CollisionTest : public test::ParticleTest {
 protected:
  CollisionTest() {
    // Physics steps before the particles, as in the game.
    engine->AddSystem<PhysicsWorld>();
    {
      SceneGraph::CreationScope scope;
      wall = SceneObject::Create("wall");
      wall->transform()->SetPosition({0, 0, 10});
      wall->SetLayer(5);
      auto* box = wall->AddComponent<BoxCollider>();
      box->SetSize({4, 4, 1});
      wallHits = wall->AddComponent<HitRecorder>();
    }
    Step(1);
  }

  // A thin beam of `count` particles along +z from the origin.
  ParticleSystem* MakeBeam(int count, const std::function<void(ParticleSystem&)>& tweak) {
    // With a cone angle of 0 the particles fly parallel, starting within 0.5 of the axis. At speed
    // 20 and 0.02 s a step they move 0.4 per step and reach the wall in about 24 steps, so loops
    // of 40 leave room.
    auto* ps = MakeSystem([&](ParticleSystem& p) {
      p.main.startLifetime = 5;
      p.main.startSpeed = 20;
      p.main.simulationSpace = ParticleSimulationSpace::World;
      p.shape.shapeType = ParticleShapeType::Cone;
      p.shape.angle = 0;
      p.shape.radius = 0.5f;
      p.emission.bursts = {{0, count, 1, 0.01f}};
      p.collision.enabled = true;
      p.collision.sendCollisionMessages = true;
      // Runs last, so a test can override any setting above.
      tweak(p);
    });
    // Points at the recorder of the latest beam; another call replaces it.
    effectHits = ps->sceneObject()->AddComponent<HitRecorder>();
    return ps;
  }

  SceneObject* wall = nullptr;
  HitRecorder* wallHits = nullptr;
  HitRecorder* effectHits = nullptr;
};

TEST_F(CollisionTest, HitsReachBothObjectsWithIntersectionPoints) {
  auto* beam = MakeBeam(10, [](ParticleSystem& p) { p.collision.lifetimeLoss = 1; });
  beam->Play();
  // Stops on the frame of the first hit. The burst releases all ten at once with equal speed, so
  // they arrive together.
  for (int i = 0; i < 40 && wallHits->from.empty(); ++i) Step(1);
  ASSERT_EQ(wallHits->from.size(), 1u);  // one message for the frame, however many hit
  EXPECT_EQ(wallHits->from[0], beam->sceneObject());
  ASSERT_EQ(effectHits->from.size(), 1u);
  EXPECT_EQ(effectHits->from[0], wall);

  ASSERT_EQ(wallHits->events.size(), 10u);
  for (const ParticleCollisionEvent& e : wallHits->events) {
    // The wall's centre at 10 less half its depth of 1.
    EXPECT_NEAR(e.intersection.z, 9.5f, 1e-3f);  // the wall's near face
    EXPECT_LE(Vector2(e.intersection.x, e.intersection.y).Magnitude(), 0.5f + 1e-3f);
    EXPECT_NEAR(e.normal.z, -1, 1e-3f);
    EXPECT_NEAR(e.velocity.z, 20, 1e-3f);
    EXPECT_EQ(e.otherObject.Get(), wall);
    EXPECT_EQ(e.colliderComponent.Get(), wall->GetComponent<BoxCollider>());
  }
  // Losing all their lifetime, the particles died on the wall.
  EXPECT_EQ(beam->particleCount(), 0);
  // Events belong to their frame.
  std::vector<ParticleCollisionEvent> later;
  Step(1);
  EXPECT_EQ(beam->GetCollisionEvents(wall, later), 0);
  EXPECT_EQ(wallHits->from.size(), 1u);
}

// Effects move on the worker threads, several at once; one whose particles
// may meet a triangle mesh moves on the main thread. Both kinds collide.
TEST_F(CollisionTest, ManyEffectsAtOnceAndOneFacingATriangleMeshAllCollide) {
  SceneObject* mesh = nullptr;
  {
    SceneGraph::CreationScope scope;
    mesh = SceneObject::Create("mesh wall");
    mesh->transform()->SetPosition({0, 0, -10});
    mesh->SetLayer(6);
    auto quad = std::make_shared<Mesh>();
    quad->positions = {{-3, -3, 0}, {3, -3, 0}, {3, 3, 0}, {-3, 3, 0}};
    quad->indices = {0, 1, 2, 0, 2, 3};
    quad->RecalculateBounds();
    mesh->AddComponent<MeshCollider>()->SetSharedMesh(quad);
  }
  std::vector<ParticleSystem*> beams;
  for (int i = 0; i < 6; ++i)
    beams.push_back(MakeBeam(4, [](ParticleSystem& p) {
      p.collision.lifetimeLoss = 1;
      // These six can meet the box wall but not the mesh on layer 6; the effect below can meet
      // both.
      p.collision.collidesWith = LayerMask::Of({5});
    }));
  ParticleSystem* back = MakeBeam(4, [](ParticleSystem& p) {
    p.collision.lifetimeLoss = 1;
    p.collision.collidesWith = LayerMask::Of({5, 6});
  });
  // Half a turn about Y sends this beam along -z, towards the mesh at z = -10.
  back->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
  int hitMesh = 0;
  for (ParticleSystem* b : beams) b->Play();
  back->Play();
  for (int i = 0; i < 40; ++i) {
    Step(1);
    std::vector<ParticleCollisionEvent> events;
    // The call returns the number of events for the current frame, so summing over all steps
    // counts every hit without knowing when it falls.
    hitMesh += back->GetCollisionEvents(mesh, events);
    for (const ParticleCollisionEvent& e : events) EXPECT_NEAR(e.normal.z, 1, 1e-3f);
  }
  // Four particles hit once each, because losing the whole lifetime leaves none to hit again.
  EXPECT_EQ(hitMesh, 4);
  EXPECT_EQ(back->particleCount(), 0);
  for (ParticleSystem* b : beams) EXPECT_EQ(b->particleCount(), 0);  // all died on the wall
}

TEST_F(CollisionTest, BounceDampenAndLifetimeLoss) {
  auto* beam = MakeBeam(1, [](ParticleSystem& p) {
    p.collision.bounce = 0.5f;
    p.collision.dampen = 0.2f;
    p.collision.lifetimeLoss = 0.25f;
  });
  beam->Play();
  int steps = 0;
  // The increment runs after the step that produced the hit, so steps ends as the number of frames
  // simulated, which the age check below relies on.
  for (; steps < 40 && wallHits->from.empty(); ++steps) Step(1);
  ASSERT_EQ(wallHits->from.size(), 1u);
  ASSERT_EQ(beam->particleCount(), 1);
  const Particle& p = beam->particles()[0];
  // Straight on: the normal part is all there is, reversed, halved, then 20% lost.
  EXPECT_NEAR(p.velocity.z, -20 * 0.5f * 0.8f, 1e-3f);
  EXPECT_LT(p.position.z, 9.5f);
  // The loss is a share of the 5 second start lifetime and is added to the age: 1.25 s on top of
  // the time flown.
  EXPECT_NEAR(p.age, 0.02f * static_cast<float>(steps) + 0.25f * 5, 1e-4f);
  // At speed 8, ten steps of 0.02 s carry the particle about 1.6 back from the wall.
  Step(10);
  EXPECT_LT(beam->particles()[0].position.z, 9.0f);  // flying back
}

TEST_F(CollisionTest, LayersOutsideTheMaskAreIgnored) {
  auto* beam = MakeBeam(
      5, [](ParticleSystem& p) { p.collision.collidesWith = LayerMask::All().Without(5); });
  beam->Play();
  Step(40);
  EXPECT_TRUE(wallHits->from.empty());
  EXPECT_TRUE(effectHits->from.empty());
  ASSERT_EQ(beam->particleCount(), 5);
  // Forty steps of 0.4 cover about 16, well past the wall's far face at 10.5.
  EXPECT_GT(beam->particles()[0].position.z, 15);  // straight through
}

TEST_F(CollisionTest, WithoutMessagesEventsAreStillRecorded) {
  // Overrides the true that MakeBeam sets. Recording stays on, so the events have to be polled
  // after each step.
  auto* beam = MakeBeam(3, [](ParticleSystem& p) { p.collision.sendCollisionMessages = false; });
  beam->Play();
  std::vector<ParticleCollisionEvent> events;
  int seen = 0;
  for (int i = 0; i < 40 && seen == 0; ++i) {
    Step(1);
    seen = beam->GetCollisionEvents(wall, events);
  }
  EXPECT_EQ(seen, 3);
  EXPECT_TRUE(wallHits->from.empty());
}

TEST_F(CollisionTest, MovingBodiesAreHitAndDisabledBehavioursHearNothing) {
  // A floating body with its collider on the same object, like the saucer.
  SceneObject* ship;
  HitRecorder *listening, *deaf;
  {
    SceneGraph::CreationScope scope;
    ship = SceneObject::Create("ship");
    // The box reaches 1 from its centre, so its near face is at z = 4, in the beam's path before
    // the wall.
    ship->transform()->SetPosition({0, 0, 5});
    ship->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    // Without gravity the body stays in the beam until the particles arrive.
    ship->AddComponent<Rigidbody>()->SetUseGravity(false);
    listening = ship->AddComponent<HitRecorder>();
    deaf = ship->AddComponent<HitRecorder>();
  }
  // Both recorders share one object, so the enabled one proves that the message arrived and the
  // disabled one that it was skipped.
  deaf->SetEnabled(false);
  auto* beam = MakeBeam(4, [](ParticleSystem& p) { p.collision.lifetimeLoss = 1; });
  beam->Play();
  for (int i = 0; i < 40 && listening->from.empty(); ++i) Step(1);
  ASSERT_EQ(listening->from.size(), 1u);
  EXPECT_EQ(listening->from[0], beam->sceneObject());
  ASSERT_EQ(listening->events.size(), 4u);
  EXPECT_NEAR(listening->events[0].intersection.z, 4, 1e-3f);
  EXPECT_TRUE(deaf->from.empty());
  EXPECT_TRUE(wallHits->from.empty());  // the ship was in the way
}

TEST_F(CollisionTest, GravityComesFromThePhysicsWorld) {
  Physics::SetGravity({0, -2, 0});
  auto* ps = MakeSystem([](ParticleSystem& p) {
    p.main.startLifetime = 10;
    p.main.gravityModifier = 1.5f;
  });
  ps->Emit(1);
  Step(50);
  // Fifty steps of 0.02 s make one second, so the speed is -2 * 1.5 * 1 = -3.
  EXPECT_NEAR(ps->particles()[0].velocity.y, -3, 1e-3f);
}

}  // namespace
}  // namespace rubble
