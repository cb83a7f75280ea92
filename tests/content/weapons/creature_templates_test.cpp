/*
 * Fires the monster, the sandworm and the tentacles from their templates and steps the rig in
 * frames of 0.02 s, reading poses, beam state, sounds and shattered blocks as they change. Where
 * blocks are involved they are set up first, and a frame runs before the creature is fired.
 * Heights are measured from the street at y 14.2, and clip times are turned into frame counts to
 * find the moment to look.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "city/building_block.h"
#include "content/meshes/creature_meshes.h"
#include "content/sounds/sound_names.h"
#include "content/weapons/creature_clips.h"
#include "content/weapons/creature_paths.h"
#include "content/weapons/creature_templates.h"
#include "platform/animation.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "support/city_fixture.h"
#include "weapons/creatures/monster.h"
#include "weapons/creatures/sandworm.h"
#include "weapons/creatures/tentacles.h"
#include "weapons/register_weapons.h"
#include "support/weapon_rig.h"

namespace rubble {
namespace {
namespace paths = creature_paths;

// The creatures as the game builds them, with their clips, bodies and
// effects, fired in the side-view rig.
class CreatureTemplateTest : public test::WeaponTest {
 protected:
  CreatureTemplateTest() { RegisterWeapons(); }
  // A sleeping storey block whose base stands at `at`.
  BuildingBlock* Block(const Vector3& at) {
    SceneObject* storey = Instantiate(test::TestStorey(), at, {});
    return storey->GetComponentInChildren<BuildingBlock>();
  }
  // Steps until `done` or `limit` frames; the frames taken.
  template <class Done>
  int StepUntil(Done done, int limit) {
    // The condition is tested before each frame, so one that already holds costs 0 frames. A
    // result equal to `limit` may mean it never held, which is why callers that need proof compare
    // strictly or check the condition again.
    int n = 0;
    while (!done() && n < limit) Frame(), ++n;
    return n;
  }
};

TEST_F(CreatureTemplateTest, TheMonstersPlantedFootStaysPutWhileItWalks) {
  auto* m = Fire<Monster>(WeaponTemplates::Monster(), Screen({-10, 5, 0}));
  Transform* foot = m->transform()->Find(paths::Foot(0));
  ASSERT_NE(foot, nullptr);
  Step(30);  // into its stride
  int planted = 0;
  // NAN means the foot was not down in the frame before, so a new footfall is never compared with
  // the place of the last one.
  float previous = NAN;
  for (int i = 0; i < 160; ++i) {
    Frame();
    Vector3 p = foot->position();
    // Height of the sole above the street: the foot's origin sits at the ankle, so the scaled
    // ankle height comes off as well.
    float sole = p.y - MonsterRig::kAnkleHeight * MonsterRig::kScale - 14.2f;
    if (sole < 0.05f) {
      if (!std::isnan(previous)) {
        EXPECT_LT(std::fabs(p.x - previous), 0.02f) << "frame " << i;  // it walks 0.066 a frame
        ++planted;
      }
      previous = p.x;
    } else {
      previous = NAN;
    }
  }
  EXPECT_GT(planted, 60);  // down for more than half of each stride
  EXPECT_GE(Played(sounds::FootstepThud), 3);
}

TEST_F(CreatureTemplateTest, TheMonsterArrivesRoarsBreathesItsBeamAndWalksOn) {
  auto* m = Fire<Monster>(WeaponTemplates::Monster(), Screen({0, 5, 0}));
  m->transform()->SetPosition({21, 14.2f, 6.2f});
  // One unit ahead of the monster at x 21, which walks towards lower x, so the beam is due well
  // within 200 frames.
  m->_target.x = 20;
  Animator* a = m->_animator.Get();
  int frames = StepUntil([&] { return a->IsInState("Beam"); }, 200);
  ASSERT_LT(frames, 200);
  EXPECT_EQ(Played(sounds::MonsterBeam), 1);
  EXPECT_FALSE(m->_beamFiring);
  // The cast drops part of a frame, so two spare frames carry the run past the moment the beam
  // comes on.
  Step(static_cast<int>(MonsterClips::kBeamOn / 0.02f) + 2);
  EXPECT_TRUE(m->_beamFiring);
  EXPECT_TRUE(m->_beam->isPlaying());
  EXPECT_GT(m->_mat->GetFloat("_EmissionAmount"), 1);
  // Both casts together lose less than two frames, so the two spare ones above still put the total
  // past kBeamOff.
  Step(static_cast<int>((MonsterClips::kBeamOff - MonsterClips::kBeamOn) / 0.02f));
  EXPECT_FALSE(m->_beamFiring);  // on and off once: ready for the next appearance
  // A negative x shows that the target has moved on from the 20 set above.
  StepUntil([&] { return m->_target.x < 0; }, 100);
  EXPECT_EQ(m->_target.x, -39);
  EXPECT_FALSE(a->GetBool("FireBeam"));
  Step(30);
  EXPECT_TRUE(a->IsInState("Walk"));
  EXPECT_LT(m->transform()->position().x, 19.8f);
  EXPECT_EQ(Played(sounds::MonsterBeam), 1);
}

TEST_F(CreatureTemplateTest, TheMonsterTramplesABlockOnItsStreet) {
  BuildingBlock* block = Block({24, 14.2f, 6.2f});
  Frame();
  Fire<Monster>(WeaponTemplates::Monster(), Screen({0, 5, 0}));
  StepUntil([&] { return block->_shattered; }, 250);
  EXPECT_TRUE(block->_shattered);
}

TEST_F(CreatureTemplateTest, TheSandwormBreaksOutDivesBackAndGoesBackToThePool) {
  auto* worm = Fire<Sandworm>(WeaponTemplates::Sandworm(), Screen({0, 5, 0}));
  Transform* head = worm->transform()->Find(paths::kWormHead);
  ASSERT_NE(head, nullptr);
  const float front = WormRig::kHeadFront;
  // -1 stands for not seen yet; a breach or dive that never comes keeps it and fails its
  // comparison below.
  float breach = -1, dive = -1, lowest = 1e9f, highest = -1e9f;
  bool wasUp = false;
  int frames = 0;
  while (worm->sceneObject()->activeSelf() && frames < 400) {
    Frame(), ++frames;
    float t = 0.02f * static_cast<float>(frames);
    Vector3 tip = head->position() + head->forward() * front;
    bool up = tip.y > 14.2f;
    // The first rise through the street counts as the breach, while each later fall overwrites the
    // dive, leaving the last one.
    if (up && !wasUp && breach < 0) breach = t;
    if (!up && wasUp) dive = t;
    wasUp = up;
    lowest = std::min(lowest, head->position().y);
    highest = std::max(highest, head->position().y);
  }
  EXPECT_NEAR(breach, SandwormClips::kBreach, 0.08f);
  EXPECT_NEAR(dive, SandwormClips::kDive, 0.1f);
  // The loop ends when the worm switches itself off, so the frame count gives its whole lifetime,
  // within two and a half frames.
  EXPECT_NEAR(0.02f * static_cast<float>(frames), SandwormClips::kEmerge, 0.05f);
  EXPECT_FALSE(worm->sceneObject()->activeSelf());
  // High enough to read above the street, never as deep as the kill volume.
  EXPECT_GT(highest, 14.2f + 13);
  EXPECT_LT(highest, 14.2f + 19);
  EXPECT_GE(lowest, 14.2f - 26.01f);
}

TEST_F(CreatureTemplateTest, TheSandwormsBodyShattersTheBlockItBurstsThrough) {
  BuildingBlock* above = Block({-1, 14.2f, 0});
  // Nine units to the side of the tap, this block must survive, which shows that the worm breaks
  // only what is near its path.
  BuildingBlock* aside = Block({9, 14.2f, 0});
  Frame();
  Fire<Sandworm>(WeaponTemplates::Sandworm(), Screen({0, 5, 0}));
  Step(40);
  EXPECT_TRUE(above->_shattered);
  EXPECT_FALSE(aside->_shattered);
}

TEST_F(CreatureTemplateTest, TheTentaclesSmashWhatStandsUnderThem) {
  BuildingBlock* under = Block({2, 22, 0});
  Frame();
  auto* t = Fire<Tentacles>(WeaponTemplates::Tentacles(), Screen({0, 5, 0}));
  StepUntil([&] { return under->_shattered; }, 300);
  EXPECT_TRUE(under->_shattered);
  // Still active at this point, so the block fell during the attack and not after the tentacles
  // had gone.
  EXPECT_TRUE(t->sceneObject()->activeSelf());
}

}  // namespace
}  // namespace rubble
