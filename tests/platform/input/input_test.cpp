/*
 * Plays scripted pointer events into the engine and records what a behaviour reads back from Input
 * in each frame. Injector hands one entry of its list to Input per BeginFrame, and PointerWatcher
 * samples the buttons and the position in Update. The parameterised test compares the button
 * samples with a table of expected states, and the last test checks the positions. Injection is
 * switched on before the first step and off after the last.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/input.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace rubble::test {
namespace {

// What a script does to the pointer in one frame, in order.
enum class Act { Down, Up, Move };
struct Event {
  Act act;
  Vector2 at;
};
// One frame's answers for button 0. Down and up tell what happened during the frame, held tells
// how it ended, so a tap inside one frame gives down and up without held.
struct Seen {
  bool down, held, up;
  bool operator==(const Seen&) const = default;
};

// Feeds one frame's events after the engine has cleared last frame's edges.
class Injector final : public EngineSystem {
 public:
  std::vector<std::vector<Event>> frames;
  size_t next = 0;
  void BeginFrame() override {
    // Once the script has run out, no more events are sent and the pointer keeps its last state.
    if (next >= frames.size()) return;
    // The order within a frame counts: up then down leaves the button held, down then up leaves it
    // free.
    for (const Event& e : frames[next]) {
      if (e.act == Act::Down) Input::PointerDown(e.at);
      if (e.act == Act::Up) Input::PointerUp(e.at);
      if (e.act == Act::Move) Input::SetPointerPosition(e.at);
    }
    ++next;
  }
};

class PointerWatcher final : public Behaviour {
 public:
  std::vector<Seen> seen;
  std::vector<Vector2> positions;
  void Update() override {
    seen.push_back(
        {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)});
    positions.push_back(Input::mousePosition());
    // Only the primary pointer exists.
    EXPECT_FALSE(Input::GetMouseButton(1) || Input::GetMouseButtonDown(1) ||
                 Input::GetMouseButtonUp(1));
  }
};

// Entry i of frames produces entry i of expected. The length of expected sets how many frames are
// run.
struct Sequence {
  const char* name;
  std::vector<std::vector<Event>> frames;
  std::vector<Seen> expected;
};

class InjectedPointer : public EngineTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(InjectedPointer, GivesPressedHeldReleasedPerFrame) {
  const Sequence& s = GetParam();
  Input::SetInjected(true);
  auto& injector = engine->AddSystem<Injector>();
  injector.frames = s.frames;
  auto* watcher = SceneObject::Create("Watcher")->AddComponent<PointerWatcher>();
  Step(static_cast<int>(s.expected.size()));
  // A failing ASSERT leaves the test at once, so injection is switched off before the first one.
  Input::SetInjected(false);
  ASSERT_EQ(watcher->seen.size(), s.expected.size());
  for (size_t i = 0; i < s.expected.size(); ++i) {
    EXPECT_EQ(watcher->seen[i].down, s.expected[i].down) << "frame " << i;
    EXPECT_EQ(watcher->seen[i].held, s.expected[i].held) << "frame " << i;
    EXPECT_EQ(watcher->seen[i].up, s.expected[i].up) << "frame " << i;
  }
}

const Vector2 kP{100, 50};
// Each inner list is one frame, and an empty one sends nothing. In the last case the second frame
// holds a release and a new press, so all three answers are true. The names become part of the
// test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sequences, InjectedPointer,
    ::testing::Values(Sequence{"PressHoldRelease",
                               {{{Act::Down, kP}}, {}, {}, {{Act::Up, kP}}, {}},
                               {{true, true, false},
                                {false, true, false},
                                {false, true, false},
                                {false, false, true},
                                {false, false, false}}},
                      Sequence{"TapWithinOneFrame",
                               {{{Act::Down, kP}, {Act::Up, kP}}, {}},
                               {{true, false, true}, {false, false, false}}},
                      Sequence{"SecondPressWhileHeldIsNoNewPress",
                               {{{Act::Down, kP}}, {{Act::Down, kP}}, {{Act::Up, kP}}},
                               {{true, true, false}, {false, true, false}, {false, false, true}}},
                      Sequence{"ReleaseWithoutPressIsNothing",
                               {{{Act::Up, kP}}, {{Act::Move, kP}}},
                               {{false, false, false}, {false, false, false}}},
                      Sequence{"ReleaseAndPressAgainInOneFrame",
                               {{{Act::Down, kP}}, {{Act::Up, kP}, {Act::Down, kP}}, {}},
                               {{true, true, false}, {true, true, true}, {false, true, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, InjectedPositionsAreScreenPixelsWithYUp) {
  Input::SetInjected(true);
  auto& injector = engine->AddSystem<Injector>();
  // The heights differ from frame to frame and must come back unchanged, which a flip of the y
  // axis would break.
  injector.frames = {{{Act::Down, {10, 700}}}, {{Act::Move, {30, 650}}}, {{Act::Up, {40, 20}}}};
  auto* watcher = SceneObject::Create("Watcher")->AddComponent<PointerWatcher>();
  Step(3);
  Input::SetInjected(false);
  ASSERT_EQ(watcher->positions.size(), 3u);
  EXPECT_EQ(watcher->positions[0], (Vector2{10, 700}));
  EXPECT_EQ(watcher->positions[1], (Vector2{30, 650}));
  EXPECT_EQ(watcher->positions[2], (Vector2{40, 20}));
}

}  // namespace
}  // namespace rubble::test
