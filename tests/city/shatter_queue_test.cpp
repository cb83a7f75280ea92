/*
 * Drives building blocks through ShatterQueue, which limits how many pieces are set loose per
 * physics step. Each test sets the static PiecesPerStep before it asks blocks to Shatter, then
 * advances frames with Step. What fits the budget breaks inside the Shatter call itself; the rest
 * wait and break in later steps. Results are read from the blocks' own flags, from static
 * counters, and from CombineShatterMesh::_pieceRigidbodies, whose order tells which block broke
 * first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "city/building_block.h"
#include "city/combine_shatter_mesh.h"
#include "city/piece_rigidbody.h"
#include "city/shatter_queue.h"
#include "platform/physics.h"
#include "pool/pool_manager.h"
#include "support/city_fixture.h"
#include "support/game_fixture.h"

namespace rubble {
namespace {

class ShatterQueueTest : public test::GameTest {
 protected:
  // The pool must be in the scene before a block breaks, because breaking hands out dust from it.
  ShatterQueueTest() { SceneObject::Create("Pool")->AddComponent<PoolManager>(); }

  // Test storeys of four pieces each, standing apart, past their first frame.
  std::vector<BuildingBlock*> Row(int n, test::StoreyOptions o = {}, float z = 0) {
    std::vector<BuildingBlock*> blocks;
    for (int i = 0; i < n; ++i) {
      SceneObject* storey =
          Instantiate(test::TestStorey(o), {10.0f * static_cast<float>(i), 0, z}, {});
      // Index i is the storey at x = 10 * i. The tests name blocks by this index, so the order
      // must be kept.
      blocks.push_back(storey->GetComponentInChildren<BuildingBlock>());
    }
    Step(1);
    return blocks;
  }

  // The blocks in the order their pieces were set loose, one entry per block.
  static std::vector<int> BreakOrder(const std::vector<BuildingBlock*>& blocks) {
    std::vector<int> order;
    SceneObject* last = nullptr;
    // A piece's parent is the shattered twin of its block, and a run of pieces with the same
    // parent counts once. If two blocks' pieces were mixed in the list, a block would show up
    // twice and the comparison would fail.
    for (const Ref<PieceRigidbody>& ref : CombineShatterMesh::_pieceRigidbodies) {
      SceneObject* twin = ref->transform()->parent()->sceneObject();
      if (twin == last) continue;
      last = twin;
      for (size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i]->ShatteredBlock() == twin) order.push_back(static_cast<int>(i));
    }
    return order;
  }

  static int Broken(const std::vector<BuildingBlock*>& blocks) {
    int n = 0;
    for (BuildingBlock* b : blocks) n += b->_shattered ? 1 : 0;
    return n;
  }
};

TEST_F(ShatterQueueTest, AStepTakesInAsManyPiecesAsItsBudgetAndAtLeastOneBlock) {
  struct Case {
    int budget;
    int asked;
    std::vector<int> brokenEachFrame;  // the frame of the asking, then each following step
  };
  for (const Case& c : {
           Case{ShatterQueue::kDefaultPiecesPerStep, 1, {1}},  // a single block, as before
           Case{2, 2, {1, 2}},      // bigger than the budget: breaks alone, at once
           Case{8, 5, {2, 4, 5}},   // exactly the budget fits
           Case{10, 5, {2, 4, 5}},  // a third would go over
           Case{12, 7, {3, 6, 7}},
       }) {
    SCOPED_TRACE(c.budget);
    ShatterQueue::PiecesPerStep = c.budget;
    // Rows of earlier cases are still standing, so each case gets its own z from its budget: 20
    // for a budget of 2, 80 for 8.
    std::vector<BuildingBlock*> blocks = Row(c.asked, {}, 10.0f * static_cast<float>(c.budget));
    // Shatter(0) asks for the break outright: an undamaged block breaks or is queued on the first
    // call.
    for (BuildingBlock* b : blocks) b->Shatter(0);
    // The first entry is taken before any Step, so it counts what broke during the calls. With a
    // budget of 8 and four pieces a block, that is two blocks; the steps after it bring 4 and then
    // 5.
    std::vector<int> seen = {Broken(blocks)};
    // The cap of ten entries ends the loop if the queue stalls, and the comparison below then
    // reports it.
    while (seen.back() < c.asked && seen.size() < 10) {
      Step(1);
      seen.push_back(Broken(blocks));
    }
    EXPECT_EQ(seen, c.brokenEachFrame);
    EXPECT_EQ(ShatterQueue::Waiting(), 0u);
  }
}

TEST_F(ShatterQueueTest, WaitingBlocksStandWholeAndBreakInTheOrderAsked) {
  ShatterQueue::PiecesPerStep = 8;
  std::vector<BuildingBlock*> blocks = Row(5);
  // The order asked differs from the order of creation, so a queue that went by position would be
  // caught. Blocks 3 and 0 use up the 8 pieces at once.
  for (int i : {3, 0, 4, 1, 2}) blocks[static_cast<size_t>(i)]->Shatter(0);
  EXPECT_EQ(BreakOrder(blocks), (std::vector<int>{3, 0}));
  for (int i : {4, 1, 2}) {
    BuildingBlock* b = blocks[static_cast<size_t>(i)];
    EXPECT_TRUE(b->IsWaiting());
    EXPECT_FALSE(b->_shattered);
    EXPECT_TRUE(b->sceneObject()->activeSelf());
    EXPECT_FALSE(b->ShatteredBlock()->activeSelf());
  }
  EXPECT_EQ(BuildingBlock::IntactCount(), 3);
  EXPECT_EQ(BuildingBlock::ShatteredCount(), 2);
  EXPECT_EQ(ShatterQueue::Waiting(), 3u);
  // Three blocks are left at two per step: 4 and 1 go in the first step, 2 in the second.
  Step(2);
  EXPECT_EQ(BreakOrder(blocks), (std::vector<int>{3, 0, 4, 1, 2}));
  EXPECT_EQ(CombineShatterMesh::_pieceRigidbodies.size(), 20u);
  EXPECT_EQ(BuildingBlock::PiecesReleased(), 20);
  EXPECT_EQ(BuildingBlock::IntactCount(), 0);
  EXPECT_EQ(BuildingBlock::ShatteredCount(), 5);
  for (BuildingBlock* b : blocks) {
    EXPECT_FALSE(b->IsWaiting());
    EXPECT_FALSE(b->sceneObject()->activeSelf());
    EXPECT_TRUE(b->ShatteredBlock()->activeSelf());
  }
}

TEST_F(ShatterQueueTest, ABlockAskedAgainWhileWaitingBreaksOnceAndTakesNoMoreDamage) {
  ShatterQueue::PiecesPerStep = 4;
  std::vector<BuildingBlock*> blocks = Row(2);
  BuildingBlock* waiting = blocks[1];
  // This block's four pieces spend the whole budget, so the next one to wear out has to wait.
  blocks[0]->Shatter(0);
  waiting->Shatter(60);
  waiting->Shatter(60);  // worn out: it is queued
  ASSERT_TRUE(waiting->IsWaiting());
  // Two hits of 60 from a starting 100 leave -20. The value must stay there through the hits and
  // the knock that follow.
  EXPECT_EQ(waiting->_HP, -20);
  waiting->Shatter(60);
  waiting->Shatter(0);
  Collision knock;
  knock.impulse = {0, 5, 0};
  waiting->OnCollisionEnter(knock);
  EXPECT_EQ(waiting->_HP, -20);
  EXPECT_EQ(ShatterQueue::Waiting(), 1u);
  EXPECT_EQ(PoolManager::Waiting("TestDust"), 9u);  // one dust handed out so far
  // One step is enough to break the waiting block. The further ones would show a second queue
  // entry, as more than 8 pieces or a second dust taken for it.
  Step(3);
  EXPECT_TRUE(waiting->_shattered);
  EXPECT_EQ(BreakOrder(blocks), (std::vector<int>{0, 1}));
  EXPECT_EQ(CombineShatterMesh::_pieceRigidbodies.size(), 8u);
  EXPECT_EQ(BuildingBlock::ShatteredCount(), 2);
  EXPECT_EQ(PoolManager::Waiting("TestDust"), 8u);
}

TEST_F(ShatterQueueTest, AWaitingBlockDestroyedOrSwitchedOffIsLetGoUnbroken) {
  ShatterQueue::PiecesPerStep = 4;
  std::vector<BuildingBlock*> blocks = Row(4);
  // Block 0 breaks at once, which leaves 1, 2 and 3 waiting when two of them are taken away.
  for (BuildingBlock* b : blocks) b->Shatter(0);
  // Only the block goes: its twin stands beside it, as the building spawner lays them out.
  SceneObject* destroyedTwin = blocks[1]->ShatteredBlock();
  // The Ref is taken before Destroy because it can be tested afterwards, whereas the raw pointer
  // must not be used once the block is gone.
  Ref<BuildingBlock> destroyed = blocks[1];
  blocks[1]->sceneObject()->Destroy();
  BuildingBlock* off = blocks[2];
  off->sceneObject()->SetActive(false);
  Step(4);
  EXPECT_FALSE(destroyed);
  EXPECT_FALSE(destroyedTwin->activeSelf());
  EXPECT_FALSE(off->_shattered);
  EXPECT_FALSE(off->IsWaiting());
  EXPECT_FALSE(off->ShatteredBlock()->activeSelf());
  // Block 3 stood behind both lost blocks, so its breaking shows that they do not hold up the
  // queue.
  EXPECT_TRUE(blocks[3]->_shattered);
  EXPECT_EQ(ShatterQueue::Waiting(), 0u);
  EXPECT_EQ(BuildingBlock::IntactCount(), 1);  // the one switched off
  // Blocks 0 and 3. The destroyed block is in neither count.
  EXPECT_EQ(BuildingBlock::ShatteredCount(), 2);
  // Back in the world it can be asked again.
  off->sceneObject()->SetActive(true);
  Step(1);
  off->Shatter(0);
  // With the queue empty again the block breaks within the call, without a Step.
  EXPECT_TRUE(off->_shattered);
}

TEST_F(ShatterQueueTest, ASceneLoadWhileBlocksWaitStartsAfresh) {
  SceneManager::Register("QueueTown", [] {
    for (int i = 0; i < 3; ++i)
      Instantiate(test::TestStorey(), {10.0f * static_cast<float>(i), 0, 0}, {});
  });
  ASSERT_TRUE(SceneManager::LoadSceneNow("QueueTown"));
  Step(1);
  ShatterQueue::PiecesPerStep = 4;
  for (BuildingBlock* b : SceneGraph::Current().FindObjectsOfType<BuildingBlock>()) b->Shatter(0);
  ASSERT_EQ(ShatterQueue::Waiting(), 2u);
  ASSERT_TRUE(SceneManager::LoadSceneNow("QueueTown"));
  EXPECT_EQ(ShatterQueue::Waiting(), 0u);
  Step(5);
  // The blocks are looked up again because pointers from before the load belong to the replaced
  // scene.
  std::vector<BuildingBlock*> fresh = SceneGraph::Current().FindObjectsOfType<BuildingBlock>();
  ASSERT_EQ(fresh.size(), 3u);
  for (BuildingBlock* b : fresh) {
    EXPECT_FALSE(b->_shattered);
    EXPECT_FALSE(b->IsWaiting());
  }
  EXPECT_EQ(BuildingBlock::ShatteredCount(), 0);
  // The new scene's queue works as the first one did.
  for (BuildingBlock* b : fresh) b->Shatter(0);
  // At least one block breaks per step, so the calls and three steps are enough for three blocks.
  Step(3);
  EXPECT_EQ(BuildingBlock::ShatteredCount(), 3);
}

TEST_F(ShatterQueueTest, AFrameWithoutAPhysicsStepBreaksNothingMore) {
  ShatterQueue::PiecesPerStep = 4;
  std::vector<BuildingBlock*> blocks = Row(2);
  for (BuildingBlock* b : blocks) b->Shatter(0);
  Step(1, 0.01f);  // half a step: no physics step, and the pieces have not joined yet
  EXPECT_EQ(Broken(blocks), 1);
  // The second 0.01 s completes a 0.02 s physics step, which renews the budget and lets the other
  // block go.
  Step(1, 0.01f);
  EXPECT_EQ(Broken(blocks), 2);
}

TEST_F(ShatterQueueTest, AWaitingBlockKeepsWhatMovesItUntilItsPiecesJoin) {
  ShatterQueue::PiecesPerStep = 4;
  test::StoreyOptions awake;
  awake.asleep = false;
  test::MakeGround();
  std::vector<BuildingBlock*> blocks = Row(3, awake);
  for (BuildingBlock* b : blocks) b->Shatter(0);
  // One knocked sideways while it waits; one blown at from beside it.
  BuildingBlock* knocked = blocks[1];
  // The push goes to the block's own Rigidbody, while the check below reads its child bodies, so
  // the speed has to carry over when the block breaks.
  knocked->sceneObject()->GetComponent<Rigidbody>()->SetVelocity({4, 0, 0});
  BuildingBlock* blown = blocks[2];
  // Here the force goes to the child bodies while their block still waits. The blast is centred 6
  // to the left, so it drives them towards +x.
  for (auto& ref : blown->_childRigidbodies)
    ref->AddExplosionForce(2000, blown->transform()->position() + Vector3(-6, 1, 0), 20, 0,
                           ForceMode::Force);
  Step(4);
  ASSERT_EQ(Broken(blocks), 3);
  auto average = [](BuildingBlock* b) {
    Vector3 sum;
    for (auto& ref : b->_childRigidbodies) sum += ref->velocity();
    return sum / static_cast<float>(b->_childRigidbodies.size());
  };
  // The first block broke before anything was pushed and serves as the control: speed along x in
  // the other two comes from their pushes.
  EXPECT_NEAR(average(blocks[0]).x, 0, 0.3f);
  EXPECT_GT(average(knocked).x, 2.5f);
  EXPECT_GT(average(blown).x, 2.5f);
}

}  // namespace
}  // namespace rubble
