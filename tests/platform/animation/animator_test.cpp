/*
 * Tests the animation state machine, clip sampling and clip events by building small controllers
 * in code and running them through engine frames. A controller holds parameters, states and
 * transitions; an Animator plays it, and the current state's clip poses transforms or calls
 * methods by name, which a probe on the same object records. The fixture puts the animation system
 * into the engine and Spawn builds the creature; the fixture's Step then moves time by 0.02 s a
 * frame unless a test passes its own frame time. An animator starts in the first state added, so
 * the order of the AddState calls matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/physics.h"
#include "support/engine_fixture.h"

namespace rubble {
namespace {

// Receives animation events and records them as "Name" or "Name(arg)".
class EventProbe : public Behaviour {
 public:
  std::vector<std::string> calls;
  // Filled in step with calls, so times[i] belongs to calls[i]; a test that clears only one of the
  // two loses that pairing.
  std::vector<float> times;  // the animator's normalized time at each call
  bool deactivateOnEnd = false;
  // Looks the Animator up on the probe's own object at the moment of the call, so Spawn may add
  // the probe before the animator, but both have to sit on the same object.
  void Mark(const std::string& call) {
    calls.push_back(call);
    times.push_back(sceneObject()->GetComponent<Animator>()->normalizedTime());
  }
  void Step() { Mark("Step"); }
  void WalkShake(int foot) { Mark("WalkShake(" + std::to_string(foot) + ")"); }
  void EndAnimation() {
    Mark("EndAnimation");
    // The call is recorded before the object goes inactive, so the log still shows the event that
    // caused it.
    if (deactivateOnEnd) sceneObject()->SetActive(false);
  }
};

// Clip events name their method as a string, so the names have to be registered before a test
// plays a clip. The initializer of this constant does that once, ahead of the tests; a new probe
// method used by an event needs its own line here.
const bool kRegistered = [] {
  MethodRegistry::Register<EventProbe>("Step", &EventProbe::Step);
  MethodRegistry::Register<EventProbe>("WalkShake", &EventProbe::WalkShake);
  MethodRegistry::Register<EventProbe>("EndAnimation", &EventProbe::EndAnimation);
  return true;
}();

std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop) {
  return std::make_shared<AnimationClip>(name, length, loop);
}

// Each Spawn overwrites root, arm and probe, so after a second call they point at the newest
// creature only. A test with two creatures must keep its own pointers to the first.
class AnimatorTest : public test::EngineTest {
 protected:
  AnimatorTest() { engine->AddSystem<AnimationSystem>(); }

  // A creature: root with an "Arm" child, an animator and an event probe.
  Animator* Spawn(AnimatorControllerPtr controller) {
    SceneGraph::CreationScope scope;
    root = SceneObject::Create("creature");
    arm = SceneObject::Create("Arm", root->transform());
    probe = root->AddComponent<EventProbe>();
    return root->AddComponent<Animator>(std::move(controller));
  }
  SceneObject* root = nullptr;
  SceneObject* arm = nullptr;
  EventProbe* probe = nullptr;
};

TEST_F(AnimatorTest, ParametersSwitchStates) {
  auto c = std::make_shared<AnimatorController>("monster");
  c->AddBool("FireBeam");
  c->AddState("Walk", Clip("walk", 1, true));
  c->AddState("Beam", Clip("beam", 1, true));
  c->AddTransition("Walk", "Beam", {AnimatorCondition::If("FireBeam")});
  c->AddTransition("Beam", "Walk", {AnimatorCondition::IfNot("FireBeam")});
  Animator* a = Spawn(c);

  // The parameter has not been set yet, so its default of false must hold the animator in Walk.
  Step(3);
  EXPECT_EQ(a->currentStateName(), "Walk");
  a->SetBool("FireBeam", true);
  EXPECT_TRUE(a->GetBool("FireBeam"));
  Step();
  EXPECT_EQ(a->currentStateName(), "Beam");
  // Ten more frames with the bool still true: the state must stay put, since the only way out of
  // Beam asks for false.
  Step(10);
  EXPECT_EQ(a->currentStateName(), "Beam");
  a->SetBool("FireBeam", false);
  Step();
  EXPECT_EQ(a->currentStateName(), "Walk");
}

// Transitions from any state let a window open straight from another one, with no way back through
// Closed. The default value 0 matches Closed, which is also the starting state.
TEST_F(AnimatorTest, IntegerParameterOpensAndClosesWindowsFromAnyState) {
  auto c = std::make_shared<AnimatorController>("menu");
  c->AddInteger("WindowShow");
  c->AddState("Closed", Clip("closed", 0.3f, false));
  for (int i = 1; i <= 3; ++i) {
    std::string name = "Window" + std::to_string(i);
    c->AddState(name, Clip(name.c_str(), 0.3f, false));
    c->AddAnyStateTransition(name, {AnimatorCondition::Equals("WindowShow", i)});
  }
  c->AddAnyStateTransition("Closed", {AnimatorCondition::Equals("WindowShow", 0)});
  Animator* a = Spawn(c);

  // The list covers a direct change from window 2 to 3, closing, and setting the same value twice
  // in a row, which must leave Window1 showing.
  const std::vector<std::pair<int, std::string>> steps = {
      {2, "Window2"}, {3, "Window3"}, {0, "Closed"}, {1, "Window1"}, {1, "Window1"}, {0, "Closed"}};
  for (const auto& [value, state] : steps) {
    a->SetInteger("WindowShow", value);
    EXPECT_EQ(a->GetInteger("WindowShow"), value);
    Step(2);
    EXPECT_EQ(a->currentStateName(), state) << "WindowShow " << value;
  }
  // Holding a value does not restart its state over and over.
  a->SetInteger("WindowShow", 2);
  // Twenty frames are 0.4 s of a 0.3 s clip, so normalized time ends near 1.3. If the transition,
  // whose condition stays true, re-entered its own state each frame, the time would stay at about
  // 0.02 / 0.3 = 0.07. It also shows that normalized time runs on past 1 for a clip that does not
  // loop.
  Step(20);
  EXPECT_GT(a->normalizedTime(), 1.0f);
}

// Conditions see every parameter as an int, with a bool passed as 1 or 0. The rows at the
// threshold itself show that Greater and Less are strict: 3 is neither greater nor less than 3.
TEST(AnimatorConditionTest, ModesCompareWithTheThreshold) {
  struct Case {
    AnimatorCondition condition;
    int value;
    bool holds;
  };
  const std::vector<Case> cases = {
      {AnimatorCondition::If("b"), 1, true},
      {AnimatorCondition::If("b"), 0, false},
      {AnimatorCondition::IfNot("b"), 0, true},
      {AnimatorCondition::IfNot("b"), 1, false},
      {AnimatorCondition::Equals("i", 3), 3, true},
      {AnimatorCondition::Equals("i", 3), 4, false},
      {AnimatorCondition::NotEquals("i", 3), 4, true},
      {AnimatorCondition::NotEquals("i", 3), 3, false},
      {AnimatorCondition::Greater("i", 3), 4, true},
      {AnimatorCondition::Greater("i", 3), 3, false},
      {AnimatorCondition::Less("i", 3), 2, true},
      {AnimatorCondition::Less("i", 3), 3, false},
  };
  // The message prints the zero-based row, since the loop gives a failure no other hint of which
  // case it was.
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(cases[i].condition.Holds(cases[i].value), cases[i].holds) << "case " << i;
}

TEST_F(AnimatorTest, ConditionsOnSeveralParametersMustAllHold) {
  auto c = std::make_shared<AnimatorController>("c");
  c->AddBool("Armed");
  c->AddInteger("Level");
  c->AddState("Idle", Clip("idle", 1, true));
  c->AddState("Rage", Clip("rage", 1, true));
  c->AddTransition("Idle", "Rage",
                   {AnimatorCondition::If("Armed"), AnimatorCondition::Greater("Level", 2)});
  Animator* a = Spawn(c);
  // Level 5 passes the test for more than 2 while Armed is still false, so one condition out of
  // two must not be enough.
  a->SetInteger("Level", 5);
  Step();
  EXPECT_EQ(a->currentStateName(), "Idle");
  a->SetBool("Armed", true);
  Step();
  EXPECT_EQ(a->currentStateName(), "Rage");
}

// A refused transition returns false and leaves nothing behind in the controller. The second
// attempt names a valid target, so only the missing parameter can be the reason for its refusal.
TEST_F(AnimatorTest, UnknownTransitionTargetsAndParametersAreRefused) {
  AnimatorController c("c");
  c.AddState("Idle", Clip("idle", 1, true));
  EXPECT_FALSE(c.AddTransition("Idle", "Nowhere", {}));
  EXPECT_FALSE(c.AddTransition("Idle", "Idle", {AnimatorCondition::If("Missing")}));
  EXPECT_TRUE(c.transitions().empty());
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipToPlayThrough) {
  auto c = std::make_shared<AnimatorController>("c");
  c->AddState("Open", Clip("open", 0.5f, false));
  c->AddState("Shown", Clip("shown", 1, true));
  // With no conditions, the exit time alone triggers the change. It is in normalized time: 1.0 of
  // a 0.5 s clip is 25 frames of 0.02 s.
  c->AddTransition("Open", "Shown", {}, {.exitTime = 1.0f});
  Animator* a = Spawn(c);
  Step(20);  // 0.4 s
  EXPECT_EQ(a->currentStateName(), "Open");
  // That makes 26 frames, 0.52 s: one more than the exact count, so rounding in the summed frame
  // times cannot decide the result.
  Step(6);
  EXPECT_EQ(a->currentStateName(), "Shown");
}

// Keys address a transform by its path below the animator's object, and the empty path means that
// object itself. At 0.5 s of a 1 s clip each value is half way between its two keys: position (1,
// 2, 0), a turn of 45 degrees and a scale of 2.
TEST_F(AnimatorTest, ClipsPoseChildTransformsByPath) {
  auto clip = Clip("swing", 1, false);
  clip->AddPositionKey("Arm", 0, {0, 0, 0}).AddPositionKey("Arm", 1, {2, 4, 0});
  clip->AddEulerKey("Arm", 0, {0, 0, 0}).AddEulerKey("Arm", 1, {0, 90, 0});
  clip->AddScaleKey("", 0, {1, 1, 1}).AddScaleKey("", 1, {3, 3, 3});
  auto c = std::make_shared<AnimatorController>("c");
  c->AddState("Swing", clip);
  Spawn(c);
  Step(25);  // 0.5 s
  Vector3 p = arm->transform()->localPosition();
  EXPECT_NEAR(p.x, 1.0f, 1e-3f);
  EXPECT_NEAR(p.y, 2.0f, 1e-3f);
  // Rotations are compared by the angle between them, because a quaternion and its negative stand
  // for the same rotation and comparing components could fail on equal poses.
  EXPECT_NEAR(Quaternion::Angle(arm->transform()->localRotation(), Quaternion::Euler(0, 45, 0)), 0,
              0.1f);
  EXPECT_NEAR(root->transform()->localScale().x, 2.0f, 1e-3f);
  Step(50);  // past the end of a one-pass clip: holds the last key
  EXPECT_NEAR(arm->transform()->localPosition().x, 2.0f, 1e-4f);
}

// Each clip has a single key and so holds one constant pose, 0 or 10 in y. The arm's height then
// reads directly as ten times the weight of the new state.
TEST_F(AnimatorTest, TransitionWithDurationBlendsThePoses) {
  auto low = Clip("low", 1, true);
  low->AddPositionKey("Arm", 0, {0, 0, 0});
  auto high = Clip("high", 1, true);
  high->AddPositionKey("Arm", 0, {0, 10, 0});
  auto c = std::make_shared<AnimatorController>("c");
  c->AddBool("Up");
  c->AddState("Low", low);
  c->AddState("High", high);
  c->AddTransition("Low", "High", {AnimatorCondition::If("Up")}, {.duration = 0.2f});
  Animator* a = Spawn(c);
  Step();
  a->SetBool("Up", true);
  // Five frames are 0.1 s of the 0.2 s blend, giving 5 of 10. The frame that starts the transition
  // counts toward the blend; otherwise the height would be 4.
  Step(5);  // half way through the blend
  EXPECT_TRUE(a->IsInTransition());
  EXPECT_NEAR(arm->transform()->localPosition().y, 5.0f, 0.01f);
  // Eleven frames make 0.22 s, past the end of the blend, so only the new pose may be left.
  Step(6);
  EXPECT_FALSE(a->IsInTransition());
  EXPECT_NEAR(arm->transform()->localPosition().y, 10.0f, 1e-5f);
}

TEST_F(AnimatorTest, EventsFireOnceAtTheirMarkedTimes) {
  auto clip = Clip("walk", 1, false);
  clip->AddEvent(0.25f, "Step").AddEvent(0.5f, "Step").AddEvent(1.0f, "EndAnimation");
  auto c = std::make_shared<AnimatorController>("c");
  c->AddState("Walk", clip);
  Spawn(c);
  Step(100);  // two seconds: well past the end
  ASSERT_EQ(probe->calls, (std::vector<std::string>{"Step", "Step", "EndAnimation"}));
  // An event fires in the first frame that reaches its time, so 0.25 is seen at 0.26. The marks at
  // 0.5 and 1.0 fall on frame boundaries, where float rounding may delay them by a frame; the
  // tolerances accept either frame.
  EXPECT_NEAR(probe->times[0], 0.26f, 0.011f);
  EXPECT_NEAR(probe->times[1], 0.51f, 0.011f);
  EXPECT_NEAR(probe->times[2], 1.0f, 0.021f);
}

TEST_F(AnimatorTest, EventsFireWhenAFrameSkipsPastThem) {
  auto clip = Clip("walk", 1, false);
  clip->AddEvent(0.1f, "WalkShake", 0).AddEvent(0.2f, "WalkShake", 1).AddEvent(0.5f, "Step");
  auto c = std::make_shared<AnimatorController>("c");
  c->AddState("Walk", clip);
  Spawn(c);
  Step(1, 0.3f);  // one long frame over both footsteps
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"WalkShake(0)", "WalkShake(1)"}));
  // From 0.3 to 0.6 s only the event at 0.5 is crossed. The frames after that run far past the end
  // of the clip and must not fire anything again.
  Step(1, 0.3f);
  EXPECT_EQ(probe->calls.size(), 3u);
  Step(10, 0.3f);
  EXPECT_EQ(probe->calls.size(), 3u);
}

// An event at time 0 fires in the first frame of playback as well as on each wrap, so the start of
// a pass counts as crossed.
TEST_F(AnimatorTest, LoopingEventsFireOncePerPassAcrossWraps) {
  auto clip = Clip("walk", 0.5f, true);
  clip->AddEvent(0.0f, "WalkShake", 0).AddEvent(0.3f, "WalkShake", 1);
  auto c = std::make_shared<AnimatorController>("c");
  c->AddState("Walk", clip);
  Animator* a = Spawn(c);
  // Frames that straddle the wrap: 0.48 -> 0.51 crosses both the end and time 0.
  Step(1, 0.16f);  // 0.16
  Step(1, 0.16f);  // 0.32: foot 1
  Step(1, 0.19f);  // 0.51: wraps, foot 0 of the second pass
  EXPECT_EQ(probe->calls,
            (std::vector<std::string>{"WalkShake(0)", "WalkShake(1)", "WalkShake(0)"}));

  // One call spanning several passes replays each pass's events in order.
  probe->calls.clear();
  // Update is called directly because an engine frame is capped at a third of a second and could
  // not span several passes.
  a->Update(1.3f);  // 0.51 -> 1.81: passes at 0.5..1.0, 1.0..1.5, 1.5..
  // On the running clock, foot 1 falls at 0.8, 1.3 and 1.8 s and foot 0 at 1.0 and 1.5 s, which
  // gives these five calls in this order.
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"WalkShake(1)", "WalkShake(0)", "WalkShake(1)",
                                                    "WalkShake(0)", "WalkShake(1)"}));
}

// An event placed exactly at the clip's length must neither get lost in the wrap nor fire twice.
// 1.1 s / 0.25 s is 4.4, so four ends are passed.
TEST_F(AnimatorTest, EventAtTheEndOfALoopFiresEachPass) {
  auto clip = Clip("spin", 0.25f, true);
  clip->AddEvent(0.25f, "Step");
  auto c = std::make_shared<AnimatorController>("c");
  c->AddState("Spin", clip);
  Spawn(c);
  Step(55);  // 1.1 s: four passes completed
  EXPECT_EQ(probe->calls.size(), 4u);
}

TEST_F(AnimatorTest, AnEventThatDeactivatesTheObjectStopsTheRest) {
  auto clip = Clip("worm", 1, false);
  clip->AddEvent(0.1f, "EndAnimation").AddEvent(0.2f, "Step");
  auto c = std::make_shared<AnimatorController>("c");
  c->AddState("Rise", clip);
  Spawn(c);
  probe->deactivateOnEnd = true;
  // The single frame crosses both events. The first switches the object off, so the second must be
  // dropped although its time was reached in the same frame.
  Step(1, 0.3f);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"EndAnimation"}));
  EXPECT_FALSE(root->activeSelf());
}

TEST_F(AnimatorTest, ReactivationRestartsTheDefaultStateWithDefaultParameters) {
  auto c = std::make_shared<AnimatorController>("c");
  c->AddBool("FireBeam");
  c->AddState("Walk", Clip("walk", 1, true));
  c->AddState("Beam", Clip("beam", 1, true));
  c->AddTransition("Walk", "Beam", {AnimatorCondition::If("FireBeam")});
  Animator* a = Spawn(c);
  a->SetBool("FireBeam", true);
  Step(5);
  ASSERT_EQ(a->currentStateName(), "Beam");
  // No frame runs between these calls and the checks, so the reset has to happen in the activation
  // itself. FireBeam must be cleared too, or the next frame would leave Walk again.
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_EQ(a->currentStateName(), "Walk");
  EXPECT_FALSE(a->GetBool("FireBeam"));
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, InactiveAnimatorsDoNotAdvance) {
  auto c = std::make_shared<AnimatorController>("c");
  c->AddState("Walk", Clip("walk", 1, true));
  Animator* a = Spawn(c);
  Step(10);
  float t = a->normalizedTime();
  a->SetEnabled(false);
  Step(10);
  // Re-enabling is not covered here; the check is only that ten frames leave the time where it
  // was.
  EXPECT_FLOAT_EQ(a->normalizedTime(), t);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalizedTime) {
  auto c = std::make_shared<AnimatorController>("c");
  c->AddState("Idle", Clip("idle", 1, true));
  c->AddState("Roar", Clip("roar", 2, false));
  Animator* a = Spawn(c);
  // Play takes effect at once, without a frame in between. The second argument is a share of the
  // clip, so 0.5 of this 2 s clip is 1 s in.
  a->Play("Roar", 0.5f);
  EXPECT_EQ(a->currentStateName(), "Roar");
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
}

// Both creatures share one controller, yet each animator keeps its own time and update mode.
TEST_F(AnimatorTest, ThePhysicsModeAdvancesOncePerPhysicsStepByTheStepTime) {
  auto clip = Clip("walk", 1, false);
  clip->AddEvent(0.05f, "Step");
  auto c = std::make_shared<AnimatorController>("c");
  c->AddState("Walk", clip);
  Animator* framed = Spawn(c);
  Animator* stepped = Spawn(c);
  stepped->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
  // The second Spawn has replaced the fixture's probe, so this is the one on the physics-driven
  // creature.
  EventProbe* steppedProbe = probe;
  Step(3, 1.0f / 60);  // 0.05 s of frames: two physics steps of 0.02 s
  EXPECT_NEAR(framed->normalizedTime(), 0.05f, 1e-4f);
  EXPECT_NEAR(stepped->normalizedTime(), 0.04f, 1e-4f);
  EXPECT_TRUE(steppedProbe->calls.empty());
  // The fourth frame brings the total to about 0.067 s, enough for a third physics step. The clip
  // goes from 0.04 to 0.06 s and crosses the event at 0.05.
  Step(1, 1.0f / 60);
  EXPECT_NEAR(stepped->normalizedTime(), 0.06f, 1e-4f);
  EXPECT_EQ(steppedProbe->calls, (std::vector<std::string>{"Step"}));
}

// An animated arm with a sweeping kinematic body swings into a sleeping
// block: the contact carries the clip's own speed.
TEST_F(AnimatorTest, AClipInThePhysicsModeStrikesWithItsOwnSpeed) {
  // The fixture's constructor has already added the animation system, so physics is placed
  // relative to it here.
  engine->AddSystemBefore<PhysicsWorld, AnimationSystem>();
  // Without gravity the block stays at its height and the contact with the arm is the only thing
  // that moves it.
  Physics::SetGravity({0, 0, 0});
  struct EnterLog : Behaviour {
    std::vector<float> impulses;
    void OnCollisionEnter(const Collision& c) override { impulses.push_back(c.impulseMagnitude()); }
  };
  auto* block = SceneObject::Create("block");
  block->transform()->SetPosition({3, 0, 0});
  block->AddComponent<BoxCollider>();
  auto* rb = block->AddComponent<Rigidbody>();
  rb->SetMass(2);
  rb->Sleep();
  auto* log = block->AddComponent<EnterLog>();

  auto clip = Clip("punch", 1, false);
  clip->AddPositionKey("Arm", 0, {0, 0, 0}).AddPositionKey("Arm", 1, {4, 0, 0});  // 4 units/s
  auto c = std::make_shared<AnimatorController>("c");
  c->AddState("Punch", clip);
  Animator* a = Spawn(c);
  a->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
  arm->AddComponent<BoxCollider>();
  auto* fist = arm->AddComponent<Rigidbody>();
  fist->SetIsKinematic(true);
  fist->SetKinematicSweep(true);
  // Forty frames are 0.667 s, or 33 physics steps, in which the clip carries the arm about 2.6
  // units toward the block centred at 3.
  Step(40, 1.0f / 60);
  ASSERT_FALSE(log->impulses.empty());
  // The expected impulse is the block's mass times the clip's speed, 2 * 4 = 8. Only the first
  // contact counts, since later ones meet a block that is already moving.
  EXPECT_NEAR(log->impulses[0], 2 * 4.0f, 0.2f);
}

}  // namespace
}  // namespace rubble
