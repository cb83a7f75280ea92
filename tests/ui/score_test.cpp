/*
 * Exercises the score label and the hot spot manager, two components reached through a static
 * Instance. They treat duplicates in opposite ways: the newest label takes over as the instance,
 * while a second manager destroys itself and the first stays. BuildScene makes one of each, and
 * the tests call it again or load it as a scene to see which one survives.
 */
#include <gtest/gtest.h>

#include "city/building_block.h"
#include "city/combine_shatter_mesh.h"
#include "pool/pool_manager.h"
#include "support/city_fixture.h"
#include "support/play_fixture.h"
#include "ui/score.h"

namespace rubble {
namespace {

class ScoreTest : public test::PlayTest {
 protected:
  static void BuildScene(Canvas* canvas) {
    SceneGraph::CreationScope scope;
    auto* label = CreateUiObject("Score", canvas ? canvas->transform() : nullptr);
    label->AddComponent<Text>()->SetText("Score");
    label->AddComponent<UIScoreTotal>();
    SceneObject::Create("HotSpots")->AddComponent<UIScoreHotSpotManager>();
  }
};

TEST_F(ScoreTest, TheLabelKeepsItsAuthoredTextWhateverIsDestroyed) {
  SceneObject::Create("Pool")->AddComponent<PoolManager>();
  test::MakeGround();
  std::vector<BuildingBlock*> blocks;
  for (int i = 0; i < 3; ++i) {
    SceneObject* s = Instantiate(test::TestStorey(), {6.0f * static_cast<float>(i), 0, 0});
    blocks.push_back(s->GetComponentInChildren<BuildingBlock>());
  }
  BuildScene(canvas);
  UIScoreTotal* score = UIScoreTotal::Instance();
  ASSERT_NE(score, nullptr);
  ASSERT_NE(score->_text.Get(), nullptr);
  EXPECT_EQ(score->Canvas(), canvas);
  Step(5);
  for (BuildingBlock* b : blocks) b->Shatter(0);
  Step(50);
  // Three blocks have shattered and 50 steps have passed, yet the label must not have been
  // rewritten with a number.
  EXPECT_EQ(score->_text->text(), "Score");
}

TEST_F(ScoreTest, TheLastLabelCreatedIsTheInstance) {
  BuildScene(canvas);
  UIScoreTotal* first = UIScoreTotal::Instance();
  BuildScene(nullptr);  // outside any canvas
  EXPECT_NE(UIScoreTotal::Instance(), first);
  EXPECT_EQ(UIScoreTotal::Instance()->Canvas(), nullptr);
}

TEST_F(ScoreTest, ASecondManagerRemovesItself) {
  BuildScene(canvas);
  UIScoreHotSpotManager* first = UIScoreHotSpotManager::Instance();
  // A Ref turns false once its object is destroyed, where a raw pointer would dangle. The removal
  // is checked after one step.
  Ref<SceneObject> second = SceneObject::Create("HotSpots 2");
  second->AddComponent<UIScoreHotSpotManager>();
  Step(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(UIScoreHotSpotManager::Instance(), first);
}

TEST_F(ScoreTest, ReloadingTheSceneLeavesExactlyOneManager) {
  SceneManager::Register("ScoreScene", [] { BuildScene(nullptr); });
  ASSERT_TRUE(SceneManager::LoadSceneNow("ScoreScene"));
  Step(1);
  UIScoreHotSpotManager* first = UIScoreHotSpotManager::Instance();
  ASSERT_NE(first, nullptr);
  // The outgoing manager must give up the instance on each reload. If it still held it, the
  // incoming one would remove itself as a duplicate and the scene would end with none.
  for (int load = 0; load < 2; ++load) {
    SceneManager::LoadScene("ScoreScene");
    Step(2);
    auto managers = SceneGraph::Current().FindObjectsOfType<UIScoreHotSpotManager>();
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(UIScoreHotSpotManager::Instance(), managers[0]);
  }
}

}  // namespace
}  // namespace rubble
