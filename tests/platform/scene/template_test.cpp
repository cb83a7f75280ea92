/*
 * Checks templates, scene loading and transform parenting. A Template holds a function that builds
 * a hierarchy; its prototype stays asleep, and Instantiate makes live copies with the authored
 * values, given either the template or one of its copies. The scene tests register a builder under
 * a name, load it at once or at the frame's end, and look at what survives and who is told. The
 * parenting test compares world and local poses worked out by hand.
 */
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace rubble {
namespace {

class Authored : public Behaviour {
 public:
  float _explosionForce = 5;  // construction value; the template authors 42
  int awakeCalls = 0;
  bool childSeenOnAwake = false;
  void Awake() override {
    ++awakeCalls;
    // The whole hierarchy exists by the time Awake runs.
    childSeenOnAwake = transform()->Find("Barrel/Tip") != nullptr;
  }
};

class Counter : public Behaviour {
 public:
  static int statics;
  void Awake() override { ++statics; }
};
int Counter::statics = 0;

const Template& Cannon() {
  // Built on first use and kept, so each call gives the same template, and a copy's sourceTemplate
  // can be compared with its address.
  static Template t("Cannon", [] {
    auto* root = SceneObject::Create("ignored name");
    root->AddComponent<Authored>()->_explosionForce = 42;
    auto* barrel = SceneObject::Create("Barrel", root->transform());
    barrel->transform()->SetLocalPosition({0, 1, 0});
    auto* tip = SceneObject::Create("Tip", barrel->transform());
    tip->transform()->SetLocalPosition({0, 0, 2});
    tip->SetLayer(9);
    return root;
  });
  return t;
}

using TemplateTest = test::EngineTest;

TEST_F(TemplateTest, InstantiateBuildsHierarchyWithAuthoredValuesInPlace) {
  auto* copy = Instantiate(Cannon(), {10, 0, 0}, Quaternion::Euler(0, 90, 0));
  ASSERT_NE(copy, nullptr);
  // The name comes from the template, not from the root that the builder created.
  EXPECT_EQ(copy->name(), "Cannon");
  EXPECT_EQ(copy->sourceTemplate(), &Cannon());
  auto* a = copy->GetComponent<Authored>();
  EXPECT_FLOAT_EQ(a->_explosionForce, 42);
  EXPECT_EQ(a->awakeCalls, 1);
  EXPECT_TRUE(a->childSeenOnAwake);
  Transform* tip = copy->transform()->Find("Barrel/Tip");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->sceneObject()->layer(), 9);
  // Local (0,1,2) turned 90 degrees about y: forward becomes right.
  Vector3 p = tip->position();
  // Turned, the offset (0, 1, 2) becomes (2, 1, 0); added to (10, 0, 0) it gives (12, 1, 0).
  EXPECT_NEAR(p.x, 12, 1e-4);
  EXPECT_NEAR(p.y, 1, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
}

TEST_F(TemplateTest, PrototypeIsInactiveNeverWakesAndIsNotFound) {
  SceneObject* proto = Cannon().Prototype();
  EXPECT_EQ(proto, Cannon().Prototype());
  EXPECT_FALSE(proto->activeInHierarchy());
  EXPECT_TRUE(proto->IsTemplatePrototype());
  EXPECT_EQ(Cannon().Get<Authored>()->awakeCalls, 0);
  EXPECT_FLOAT_EQ(Cannon().Get<Authored>()->_explosionForce, 42);
  // Even a search that includes inactive objects leaves the prototype out, while ForEachObject
  // below does visit it: the one object on layer 9 is its Tip.
  EXPECT_TRUE(engine->scene().FindObjectsOfType<Authored>(true).empty());
  int seen = 0;
  engine->scene().ForEachObject([&](SceneObject* o) { seen += o->layer() == 9; }, true);
  EXPECT_EQ(seen, 1);
  proto->Destroy();  // prototypes stay for the engine's life
  Step(1);
  EXPECT_EQ(Cannon().Prototype(), proto);
}

TEST_F(TemplateTest, CopyOfACopyUsesTheTemplate) {
  auto* first = Instantiate(Cannon());
  first->GetComponent<Authored>()->_explosionForce = 1;
  // The copy serves just to lead to its template, so the 1 set on it is not passed on.
  auto* second = Instantiate(first, {0, 5, 0}, {});
  EXPECT_FLOAT_EQ(second->GetComponent<Authored>()->_explosionForce, 42);
  EXPECT_EQ(second->transform()->position(), Vector3(0, 5, 0));
  auto* byHand = SceneObject::Create("hand");
  EXPECT_EQ(Instantiate(byHand, {}, {}), nullptr);
}

TEST_F(TemplateTest, InstantiateUnderParentKeepsWorldPlacement) {
  auto* parent = SceneObject::Create("parent");
  parent->transform()->SetPosition({0, 10, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  // The position is a world one: under a parent at y 10 with scale 2, the local position has to
  // come out as (0.5, -4, 1.5).
  auto* copy = Instantiate(Cannon(), {1, 2, 3}, {}, parent->transform());
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  Vector3 p = copy->transform()->position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(p.z, 3, 1e-5);
}

TEST_F(TemplateTest, SceneReloadRebuildsAllButPersistentAndKeepsStatics) {
  int builds = 0;
  SceneManager::Register("Main", [&] {
    ++builds;
    SceneObject::Create("level")->AddComponent<Counter>();
  });
  std::vector<std::string> loaded;
  int token =
      SceneManager::SubscribeSceneLoaded([&](const std::string& n) { loaded.push_back(n); });
  Counter::statics = 0;
  ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
  auto* keeper = SceneObject::Create("keeper");
  keeper->MarkPersistent();
  Ref<SceneObject> keeperRef(keeper);
  Ref<SceneObject> levelRef(engine->scene().Find("level"));
  ASSERT_TRUE(levelRef);
  SceneManager::LoadScene("Main");  // deferred to the end of the frame
  EXPECT_TRUE(levelRef);
  Step(1);
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(levelRef);
  EXPECT_TRUE(keeperRef);
  EXPECT_NE(engine->scene().Find("level"), nullptr);
  // The first load wakes one Counter and the reload another, taking the count from 0 to 2.
  EXPECT_EQ(Counter::statics, 2);  // class statics survive
  EXPECT_EQ(loaded, (std::vector<std::string>{"Main", "Main"}));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
  // The subscriber writes to a local of this test, so it must be gone before the test returns.
  SceneManager::UnsubscribeSceneLoaded(token);
  EXPECT_FALSE(SceneManager::LoadSceneNow("Nowhere"));
}

TEST_F(TemplateTest, SubscriberMayUnsubscribeItselfWhileNotified) {
  SceneManager::Register("S", [] {});
  int calls = 0, token = 0;
  // The lambda holds token by reference and reads it when called, by which time the assignment has
  // been made.
  token = SceneManager::SubscribeSceneLoaded([&](const std::string&) {
    ++calls;
    SceneManager::UnsubscribeSceneLoaded(token);
  });
  SceneManager::LoadSceneNow("S");
  SceneManager::LoadSceneNow("S");
  EXPECT_EQ(calls, 1);
}

TEST_F(TemplateTest, TransformParentingAndWorldPose) {
  auto* a = SceneObject::Create("a");
  auto* b = SceneObject::Create("b");
  a->transform()->SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 90, 0));
  b->transform()->SetPosition({5, 0, 1});
  b->transform()->SetParent(a->transform(), true);
  EXPECT_NEAR(b->transform()->position().z, 1, 1e-5);
  Vector3 lp = b->transform()->localPosition();
  EXPECT_NEAR(lp.x, -1, 1e-5);  // a's right is world -z... its forward is world +x
  // The offset (0, 0, 1) goes along with a, taking b from (5, 0, 1) to (0, 0, 1).
  a->transform()->SetPosition({0, 0, 0});
  EXPECT_NEAR(b->transform()->position().x, 0, 1e-5);
  EXPECT_NEAR(b->transform()->position().z, 1, 1e-5);
  // False keeps the local values instead, so (-1, 0, 0) now counts as the world position, and b
  // joins the roots at the end.
  b->transform()->SetParent(nullptr, false);
  EXPECT_EQ(b->transform()->position(), lp);
  EXPECT_EQ(engine->scene().Roots().back(), b);
}

}  // namespace
}  // namespace rubble
