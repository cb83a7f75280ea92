#include <gtest/gtest.h>

#include "game/game.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "support/allocations/allocation_counter.h"
#include "support/city_fixture.h"
#include "support/play_fixture.h"
#include "weapons/beams/particle_beam.h"

namespace rubble {
namespace {

// A held beam strikes every frame; once its buffers have grown to what lies
// under it, a strike allocates nothing.
class BeamAllocationTest : public test::PlayTest {
 protected:
  BeamAllocationTest() {
    SceneGraph::CreationScope scope;
    test::MakeGround();
    auto* emitter = SceneObject::Create("emitter");
    emitter->transform()->SetPosition({0, 30, 0});
    beam = emitter->AddComponent<ParticleBeam>();
    auto* ps = emitter->AddComponent<ParticleSystem>();
    ps->main.looping = true;
    ps->main.playOnAwake = false;
    beam->_particleBeam = ps;
    beam->_disintegrateRadius = 0;  // what it strikes is pushed, never destroyed
    // Resting bodies under the beam, heavy enough to stay within its reach.
    for (int i = 0; i < 6; ++i) {
      auto* o = SceneObject::Create("body");
      o->transform()->SetPosition({(i % 3) * 0.6f - 0.6f, 0.25f, (i / 3) * 0.6f - 0.3f});
      o->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
      o->AddComponent<Rigidbody>()->SetMass(1e6f);
    }
    // No warm-up: every positioning strikes.
    Game::WeaponSettings().ParticleBeamSettings =
        std::make_shared<ParticleBeamSettings>(ParticleBeamSettings{0.001f, 1.5f, 0});
  }
  ParticleBeam* beam = nullptr;
};

TEST_F(BeamAllocationTest, AHeldStrikeAllocatesNothingOnceWarm) {
  Frame();
  beam->Activate(0, 0);
  ASSERT_TRUE(beam->IsActive());
  for (int i = 0; i < 5; ++i) beam->PositionBeam({0, 0, 0});
  long steady = test::CountAllocations([&] {
    for (int i = 0; i < 20; ++i) beam->PositionBeam({0, 0, 0});
  });
  EXPECT_EQ(steady, 0);
  beam->Deactivate();
}

}  // namespace
}  // namespace rubble
