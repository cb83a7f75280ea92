/*
 * Pins down when a behaviour's callbacks run and in which order, through creation, activation,
 * disabling and destruction. Recorder writes the calls it gets to one global log as id and
 * callback name; a test acts, runs frames with Step and compares the log, often clearing it
 * between phases so that just the next calls show. Waking happens at the time of the act, Start
 * waits for the next frame, and destruction waits for the frame's end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace rubble {
namespace {

std::vector<std::string> gLog;

class Recorder : public Behaviour {
 public:
  // The id can be given through AddComponent, which puts it in place before Awake logs it.
  explicit Recorder(std::string i = "r") : id(std::move(i)) {}
  std::string id;
  void Awake() override { gLog.push_back(id + ".Awake"); }
  void OnEnable() override { gLog.push_back(id + ".OnEnable"); }
  void Start() override { gLog.push_back(id + ".Start"); }
  void FixedUpdate() override { gLog.push_back(id + ".FixedUpdate"); }
  void Update() override { gLog.push_back(id + ".Update"); }
  void LateUpdate() override { gLog.push_back(id + ".LateUpdate"); }
  void OnDisable() override { gLog.push_back(id + ".OnDisable"); }
  void OnDestroy() override { gLog.push_back(id + ".OnDestroy"); }
};

// Only Update: must never be asked for the other per-frame callbacks' work.
class Spawner : public Behaviour {
 public:
  bool spawned = false;
  void Update() override {
    gLog.push_back("spawner.Update");
    if (spawned) return;
    spawned = true;
    SceneObject::Create("late")->AddComponent<Recorder>("late");
  }
};

class CallbacksTest : public test::EngineTest {
 protected:
  // The log outlives a test, so what one leaves behind must not reach the next.
  void SetUp() override { gLog.clear(); }
};

TEST_F(CallbacksTest, FrameOrderIsStartFixedUpdateLate) {
  auto* r = SceneObject::Create("a")->AddComponent<Recorder>();
  // Created outside any batch: Awake and OnEnable run at once.
  EXPECT_EQ(gLog, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  gLog.clear();
  // The frame lengths here bring out the physics step: 0.02 seconds gives one FixedUpdate, 0.04
  // gives two and 0.01 none.
  Step(1, 0.02f);
  EXPECT_EQ(gLog,
            (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
  gLog.clear();
  Step(1, 0.04f);  // two physics steps this frame
  EXPECT_EQ(gLog, (std::vector<std::string>{"r.FixedUpdate", "r.FixedUpdate", "r.Update",
                                            "r.LateUpdate"}));
  gLog.clear();
  Step(1, 0.01f);  // not enough for a physics step yet
  EXPECT_EQ(gLog, (std::vector<std::string>{"r.Update", "r.LateUpdate"}));
  (void)r;
}

TEST_F(CallbacksTest, BehaviourCreatedDuringFrameStartsBeforeItsFirstUpdate) {
  SceneObject::Create("s")->AddComponent<Spawner>();
  Step(1);
  // The new behaviour woke inside Update but gets no Update in that frame.
  EXPECT_EQ(gLog, (std::vector<std::string>{"spawner.Update", "late.Awake", "late.OnEnable"}));
  gLog.clear();
  Step(1);
  // Start comes first, even ahead of FixedUpdate, and the spawner, created earlier, updates before
  // what it made.
  EXPECT_EQ(gLog, (std::vector<std::string>{"late.Start", "late.FixedUpdate", "spawner.Update",
                                            "late.Update", "late.LateUpdate"}));
}

TEST_F(CallbacksTest, InactiveObjectGetsNoCallsUntilActivated) {
  SceneObject* o;
  {
    // The scope holds back waking until it closes. Without it AddComponent would run Awake at
    // once, before SetActive(false) is reached.
    SceneGraph::CreationScope scope;
    o = SceneObject::Create("inactive");
    o->AddComponent<Recorder>();
    o->SetActive(false);
  }
  Step(3);
  EXPECT_TRUE(gLog.empty());
  o->SetActive(true);
  EXPECT_EQ(gLog, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  gLog.clear();
  Step(1);
  EXPECT_EQ(gLog.front(), "r.Start");
}

TEST_F(CallbacksTest, ChildOfInactiveParentWakesWithParent) {
  SceneObject *parent, *child;
  {
    SceneGraph::CreationScope scope;
    parent = SceneObject::Create("p");
    child = SceneObject::Create("c", parent->transform());
    // Setting the id after AddComponent is early enough here, because Awake is held back by the
    // scope and then by the inactive parent.
    child->AddComponent<Recorder>()->id = "c";
    parent->SetActive(false);
  }
  // The child's own flag stays on; it is the parent's that keeps it asleep.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  Step(1);
  EXPECT_TRUE(gLog.empty());
  parent->SetActive(true);
  EXPECT_EQ(gLog, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(CallbacksTest, DisableAndReenableBehaviour) {
  auto* r = SceneObject::Create("a")->AddComponent<Recorder>();
  Step(1);
  gLog.clear();
  r->SetEnabled(false);
  Step(1);
  EXPECT_EQ(gLog, (std::vector<std::string>{"r.OnDisable"}));
  gLog.clear();
  r->SetEnabled(true);
  Step(1);
  // Start runs only once in a behaviour's life.
  EXPECT_EQ(gLog,
            (std::vector<std::string>{"r.OnEnable", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(CallbacksTest, DestroyedObjectAnswersUntilFrameEndThenReadsNull) {
  auto* o = SceneObject::Create("doomed");
  auto* r = o->AddComponent<Recorder>();
  Ref<SceneObject> ref(o);
  Ref<Recorder> rref(r);
  Step(1);
  gLog.clear();
  // Destroy marks the object but leaves it in the scene; Find and the Refs lose it at the frame's
  // end.
  o->Destroy();
  EXPECT_TRUE(ref);  // still there during the frame
  EXPECT_EQ(engine->scene().Find("doomed"), o);
  EXPECT_TRUE(o->IsDestroying());
  Step(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(rref);
  EXPECT_EQ(engine->scene().Find("doomed"), nullptr);
  // The destroyed object still ran its frame, then said goodbye.
  EXPECT_EQ(gLog, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate",
                                            "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(CallbacksTest, DestroyingParentDestroysChildrenAndSingleComponentsGoAlone) {
  auto* parent = SceneObject::Create("p");
  auto* child = SceneObject::Create("c", parent->transform());
  Ref<SceneObject> childRef(child);
  auto* keep = parent->AddComponent<Recorder>();
  auto* drop = parent->AddComponent<Recorder>();
  Ref<Recorder> keepRef(keep), dropRef(drop);
  // The free function takes a single component, while its owner and siblings live on. Destroy on
  // the object, further down, takes the children too.
  Destroy(drop);
  Step(1);
  EXPECT_TRUE(keepRef);
  EXPECT_FALSE(dropRef);
  EXPECT_EQ(parent->GetComponent<Recorder>(), keep);
  parent->Destroy();
  Step(1);
  EXPECT_FALSE(childRef);
}

TEST_F(CallbacksTest, DestroyInsideOnDestroyIsFlushedTheSameFrame) {
  struct Chain : Behaviour {
    Ref<SceneObject> next;
    void OnDestroy() override {
      // This runs while destroyed objects are being cleared at the frame's end, so the clearing
      // must also take up requests made during it: a brings down b within the one Step.
      if (next) next->Destroy();
    }
  };
  auto* a = SceneObject::Create("a");
  auto* b = SceneObject::Create("b");
  a->AddComponent<Chain>()->next = b;
  Ref<SceneObject> bref(b);
  a->Destroy();
  Step(1);
  EXPECT_FALSE(bref);
}

TEST_F(CallbacksTest, FindObjectsOfTypeActiveOnlyOrIncludingInactive) {
  auto* a = SceneObject::Create("a");
  a->AddComponent<Recorder>();
  auto* b = SceneObject::Create("b");
  b->AddComponent<Recorder>();
  b->SetActive(false);
  // The plain search skips b's recorder, though it has already woken; passing true brings it in.
  EXPECT_EQ(engine->scene().FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(engine->scene().FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(a->GetComponentInChildren<Recorder>(), a->GetComponent<Recorder>());
  auto* c = SceneObject::Create("c", b->transform());
  c->AddComponent<Recorder>();
  // The upward search starts at the object itself. c is switched on but lies under the inactive b,
  // so its own recorder counts as inactive too.
  EXPECT_EQ(c->GetComponentInParent<Recorder>(), nullptr);  // all inactive
  EXPECT_EQ(c->GetComponentInParent<Recorder>(true), c->GetComponent<Recorder>());
  // One from b itself and one from c.
  EXPECT_EQ(b->GetComponentsInChildren<Recorder>(true).size(), 2u);
}

}  // namespace
}  // namespace rubble
