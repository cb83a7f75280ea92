/*
 * Checks how a building block breaks, working on storeys instantiated from the city fixture. A
 * test makes a block, damages it through Shatter or a contact, then reads the block's own fields
 * and two pieces of shared state: the static list of live pieces and the pool's waiting counts.
 * Those counts show an effect handed out without looking for it in the scene. The collapse test
 * instead lets physics break the upper storeys, and the charge test follows what is parented to a
 * block when it goes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/block_charge.h"
#include "city/building_block.h"
#include "city/combine_shatter_mesh.h"
#include "city/piece_rigidbody.h"
#include "city/shatter_queue.h"
#include "game/city_controller.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"
#include "support/city_fixture.h"
#include "support/game_fixture.h"

namespace rubble {
namespace {

// A charge as the block sees one: records what it was attached to when set off.
class RecordingCharge : public Behaviour, public BlockCharge {
 public:
  // Static, so that charges on different objects write into one list and their order can be
  // compared. It outlives a test, so a test clears it before use.
  static inline std::vector<std::string> log;
  void Detonate() override {
    // The parent is read at the moment of detonation: "free" proves the block let go of the charge
    // first, and the position shows that letting go did not move it.
    Transform* parent = transform()->parent();
    log.push_back(sceneObject()->name() + (parent ? " attached" : " free") + " at " +
                  std::to_string(transform()->position().x));
  }
};

class BuildingBlockTest : public test::GameTest {
 protected:
  // The pool is made before any storey because the tests count dust and fire through it.
  BuildingBlockTest() { SceneObject::Create("Pool")->AddComponent<PoolManager>(); }
  BuildingBlock* MakeBlock(Vector3 at = {0, 0, 0}, test::StoreyOptions o = {}) {
    SceneObject* storey = Instantiate(test::TestStorey(o), at, {});
    return storey->GetComponentInChildren<BuildingBlock>();
  }
  // The impulse lies along one axis, so its magnitude is exactly the number passed in and can be
  // held against the threshold directly.
  Collision Hit(float impulse) {
    Collision c;
    c.impulse = {0, impulse, 0};
    return c;
  }
};

TEST_F(BuildingBlockTest, ShatterSwapsTheBlockForItsPiecesOnce) {
  BuildingBlock* block = MakeBlock({3, 0, 0});
  Step(1);
  ASSERT_FALSE(block->ShatteredBlock()->activeSelf());
  EXPECT_EQ(block->_childRigidbodies.size(), 4u);
  // Moved after the first frame, so the twin can only match if it takes the block's place at the
  // moment of breaking, not the one it was created at.
  block->transform()->SetPosition({3, 0.5f, 1});
  block->Shatter(0);
  SceneObject* twin = block->ShatteredBlock();
  EXPECT_TRUE(twin->activeSelf());
  EXPECT_EQ(twin->transform()->position(), Vector3(3, 0.5f, 1));
  EXPECT_FALSE(block->sceneObject()->activeSelf());
  EXPECT_TRUE(block->_shattered);
  EXPECT_EQ(CombineShatterMesh::_pieceRigidbodies.size(), 4u);
  EXPECT_EQ(PoolManager::Waiting("TestDust"), 9u);  // one dust handed out
  // A second call on a broken block must do nothing: a repeat would list the four pieces twice,
  // making 8, and take another dust, leaving 8 waiting.
  block->Shatter(0);
  EXPECT_EQ(CombineShatterMesh::_pieceRigidbodies.size(), 4u);
  EXPECT_EQ(PoolManager::Waiting("TestDust"), 9u);
}

TEST_F(BuildingBlockTest, DamageWearsHitPointsDown) {
  BuildingBlock* block = MakeBlock();
  Step(1);
  block->Shatter(2);
  EXPECT_FALSE(block->_shattered);
  EXPECT_EQ(block->_HP, 98);
  // Forty-eight more hits of 2 take 98 down to 2, the last value at which the block still stands.
  for (int i = 0; i < 48; ++i) block->Shatter(2);
  EXPECT_FALSE(block->_shattered);
  block->Shatter(2);  // the fiftieth
  EXPECT_TRUE(block->_shattered);
  BuildingBlock* strong = MakeBlock({10, 0, 0});
  strong->Shatter(99);
  EXPECT_FALSE(strong->_shattered);
  // The block has 1 hit point left after the 99. A negative argument breaks it and must not add
  // hit points.
  strong->Shatter(-5);
  EXPECT_TRUE(strong->_shattered);
}

TEST_F(BuildingBlockTest, ContactImpulseThreshold) {
  BuildingBlock* a = MakeBlock();
  BuildingBlock* b = MakeBlock({10, 0, 0});
  Step(1);
  a->OnCollisionEnter(Hit(1.99f));
  EXPECT_FALSE(a->_shattered);
  // The threshold itself counts as breaking. A second block is used so that nothing from the first
  // contact can carry over.
  b->OnCollisionEnter(Hit(2.0f));
  EXPECT_TRUE(b->_shattered);
}

TEST_F(BuildingBlockTest, FireOnlyLowDownOutsideTheSnowTownAboutFourInTen) {
  struct Case {
    float height;
    int city;
    bool canBurn;
  };
  // A hundred blocks break within one frame here, all at once.
  ShatterQueue::PiecesPerStep = 1 << 20;
  // The first case is the one that burns; the next changes only the height, the others only the
  // city. Cities 6 and 8 never burn, while 9 does again.
  for (Case c : {Case{0, 0, true}, Case{20, 0, false}, Case{0, 6, false}, Case{0, 8, false},
                 Case{0, 9, true}}) {
    CityController::_currentCity = c.city;
    // The same seed for each case gives the same sequence of draws, so a different count comes
    // from the height or the city and not from luck.
    Random::InitState(11);
    size_t before = PoolManager::Waiting("TestFire");
    int fires = 0;
    for (int i = 0; i < 100; ++i) {
      test::StoreyOptions o;
      o.fire = true;
      BuildingBlock* b = MakeBlock({static_cast<float>(i) * 6, c.height, 0}, o);
      b->Shatter(0);
      // A fire handed out lowers the count, and a refill raises it. Testing for any change catches
      // both, where testing for a drop would miss the refills.
      size_t now = PoolManager::Waiting("TestFire");
      // A new batch of ten appears whenever the queue runs dry.
      if (now != before) ++fires;
      before = now;
    }
    if (c.canBurn) {
      // The expected forty in a hundred gets a wide margin, 26 to 54, so the test does not depend
      // on one exact random sequence.
      EXPECT_GT(fires, 25) << c.height << " " << c.city;
      EXPECT_LT(fires, 55);
    } else {
      EXPECT_EQ(fires, 0) << c.height << " " << c.city;
    }
  }
}

TEST_F(BuildingBlockTest, ShatterPlaysABreakSound) {
  auto* audio = SceneObject::Create("Audio");
  auto* src = audio->AddComponent<AudioSource>();
  auto* ctl = audio->AddComponent<AudioController>();
  ctl->_audioSource = src;
  // With a single clip to choose from, the sound played is known in advance.
  ctl->_buildingBreak = {AudioClip::Create("crumble", std::vector<float>(4800, 0.1f))};
  AudioMixer* mixer = AudioMixer::Current();
  size_t before = mixer->played().size();
  MakeBlock()->Shatter(0);
  ASSERT_EQ(mixer->played().size(), before + 1);
  EXPECT_EQ(mixer->played().back().clip, "crumble");
}

TEST_F(BuildingBlockTest, CollapseBringsTheUpperStoreysDownAndBreaksThem) {
  test::MakeGround();
  // Three storeys stacked as the building spawner stacks them.
  SceneObject* s1 = Instantiate(test::TestStorey(), {0, 0, 0}, {});
  // The position is a world position even with a parent: the third storey is given y 6 under one
  // at y 3, and its block is expected at 6, not 9.
  SceneObject* s2 = Instantiate(test::TestStorey(), {0, 3, 0}, {}, s1->transform());
  SceneObject* s3 = Instantiate(test::TestStorey(), {0, 6, 0}, {}, s2->transform());
  auto* b1 = s1->GetComponentInChildren<BuildingBlock>();
  auto* b2 = s2->GetComponentInChildren<BuildingBlock>();
  auto* b3 = s3->GetComponentInChildren<BuildingBlock>();
  Step(150);  // two seconds standing: nothing moves, nothing breaks
  EXPECT_FALSE(b2->_shattered);
  EXPECT_FALSE(b3->_shattered);
  EXPECT_NEAR(b3->transform()->position().y, 6, 0.05f);
  // Only the lowest block is broken by hand. The two above have to break through their own fall.
  b1->Shatter(0);
  Step(250);
  EXPECT_TRUE(b2->_shattered);
  EXPECT_TRUE(b3->_shattered);
}

TEST_F(BuildingBlockTest, ChargesStuckToTheBlockAreDetachedAndSetOffInOrder) {
  BuildingBlock* block = MakeBlock();
  BuildingBlock* other = MakeBlock({10, 0, 0});
  Step(1);
  RecordingCharge::log.clear();
  for (const char* name : {"first", "second"}) {
    auto* charge = SceneObject::Create(name, block->transform());
    // Different x values let each log entry be matched to its charge: "first" stands at 1,
    // "second" at -1.
    charge->transform()->SetPosition({name[0] == 'f' ? 1.0f : -1.0f, 1, -2});
    charge->AddComponent<RecordingCharge>();
  }
  auto* elsewhere = SceneObject::Create("elsewhere", other->transform());
  elsewhere->AddComponent<RecordingCharge>();
  block->Shatter(0);
  // Comparing the whole log checks the order and the detaching, and also that the charge on the
  // other block stayed silent.
  EXPECT_EQ(RecordingCharge::log,
            (std::vector<std::string>{"first free at 1.000000", "second free at -1.000000"}));
  EXPECT_EQ(elsewhere->transform()->parent(), other->transform());
}

}  // namespace
}  // namespace rubble
