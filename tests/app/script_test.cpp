/*
 * Tests scripted input in two stages: ParseScript turns text into actions ordered by frame, and
 * ScriptRunner plays them into Input as the engine steps. Parsing catches malformed lines, while
 * names that nothing answers to are found when the action runs and counted as failures. The runner
 * reaches weapons, elements and world positions through hooks, which the tests replace with small
 * functions. Input and the log sink are shared by the whole process, so tests that change them put
 * them back.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/script.h"
#include "platform/input.h"
#include "platform/log.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace rubble {
namespace {

TEST(Script, ParsesEveryActionAndPointForm) {
  ParsedScript s = ParseScript(
      "# a comment line\n"
      "5 tap 640 360\n"
      "0 select bomb   # trailing comment\n"
      "10 drag 100 200 @1.5,2,-3 30\n"
      "12 call RestartLevel 9\n"
      "13 call GraphicsClicked\n"
      "20 press @0,0,0\n"
      "21 move 1 2\n"
      "22 release 3 4\n"
      "30 screenshot /tmp/x.png\n"
      "40 quit\n");
  ASSERT_EQ(s.error, "");
  // Eleven lines give ten actions, because the comment line produces none.
  ASSERT_EQ(s.actions.size(), 10u);
  // The select line stands after the tap in the text but belongs to frame 0, ahead of frame 5.
  EXPECT_EQ(s.actions[0].kind, ScriptAction::Kind::Select);  // sorted by frame
  EXPECT_EQ(s.actions[1].kind, ScriptAction::Kind::Tap);
  const ScriptAction& drag = s.actions[2];
  EXPECT_EQ(drag.kind, ScriptAction::Kind::Drag);
  // The drag mixes both point forms: two plain numbers are a screen position, and @ with three
  // numbers is a world position. The last number is its length in frames.
  EXPECT_FALSE(drag.a.world);
  EXPECT_TRUE(drag.b.world);
  EXPECT_EQ(drag.b.value, Vector3(1.5f, 2, -3));
  EXPECT_EQ(drag.frames, 30);
  EXPECT_EQ(s.actions[3].argument, 9);
  // An omitted call argument stays empty, so it can be told apart from a zero.
  EXPECT_FALSE(s.actions[4].argument.has_value());
}

TEST(Script, NamesAnInterfaceElementAsAPoint) {
  ParsedScript s = ParseScript("3 press ui:UpdateBlastRadius+\n9 drag ui:A 5 6 2\n");
  ASSERT_EQ(s.error, "");
  ASSERT_EQ(s.actions.size(), 2u);
  // The plus sign is part of the element's name.
  EXPECT_EQ(s.actions[0].a.element, "UpdateBlastRadius+");
  EXPECT_EQ(s.actions[1].a.element, "A");
  // A point given as numbers leaves the element name empty, which is how the two forms are told
  // apart.
  EXPECT_EQ(s.actions[1].b.element, "");
  EXPECT_EQ(s.actions[1].b.value, Vector3(5, 6, 0));
}

TEST(Script, ReportsTheBadLine) {
  // Covers missing, surplus and malformed words as well as numbers that parse but cannot be used:
  // nan and inf, 1e39, which is beyond a float, 99999999999, which is beyond 32 bits, and a drag
  // lasting 0 frames.
  for (const char* bad : {"x tap 1 2",
                          "1 tap 1",
                          "1 tap ui:",
                          "1 fly 1 2",
                          "1 drag 1 2 3 4",
                          "1 drag 1 2 3 4 0",
                          "1 call A b",
                          "1 press @1,2",
                          "1 select",
                          "1 quit now",
                          "-1 quit",
                          "1 tap nan 2",
                          "1 tap 1 inf",
                          "1 press @1,nan,2",
                          "1 move @1e39,0,0",
                          "99999999999 quit",
                          "1 call RestartLevel 99999999999",
                          "1 key",
                          "1 key Q",
                          "1 key T T",
                          "1 wheel",
                          "1 wheel up",
                          "1 wheel nan",
                          "1 finger 1",
                          "1 finger -1 2 3",
                          "1 finger x 2 3",
                          "1 lift",
                          "1 lift 1 2"}) {
    // The header puts the bad text on the second line, so the reported number shows that comment
    // lines are counted too.
    ParsedScript s = ParseScript(std::string("# header\n") + bad + "\n");
    // Finding the text at position 0 means the message starts with it.
    EXPECT_EQ(s.error.rfind("line 2:", 0), 0u) << bad << " -> " << s.error;
    EXPECT_TRUE(s.actions.empty());
  }
}

TEST(Script, ReadsKeysWheelNotchesAndFingers) {
  ParsedScript s = ParseScript("1 key space\n1 key 7\n2 wheel -1.5\n3 finger 2 10 20\n4 lift 2\n");
  ASSERT_EQ(s.error, "");
  ASSERT_EQ(s.actions.size(), 5u);
  EXPECT_EQ(s.actions[0].key, Key::Space);
  EXPECT_EQ(s.actions[1].key, Key::Num7);
  EXPECT_EQ(s.actions[2].amount, -1.5f);
  // For a finger the argument holds its number, and the point holds where it touches.
  EXPECT_EQ(s.actions[3].argument, 2);
  EXPECT_EQ(s.actions[3].a.value, Vector3(10, 20, 0));
  EXPECT_EQ(s.actions[4].kind, ScriptAction::Kind::Lift);
}

using ScriptRunnerTest = test::EngineTest;

TEST_F(ScriptRunnerTest, KeysAreDownForOneFrameAndFingersStayUntilLifted) {
  auto parsed = ParseScript(
      "1 key T\n1 key P\n2 wheel 2\n3 finger 4 10 20\n4 finger 5 30 40\n"
      "5 finger 4 11 21\n6 lift 4\n");
  ASSERT_EQ(parsed.error, "");
  engine->AddSystem<ScriptRunner>(parsed.actions, ScriptHooks{});
  // The first step plays frame 0, so two steps are needed to reach frame 1.
  Step(2);  // frame 1
  EXPECT_TRUE(Input::GetKeyDown(Key::T) && Input::GetKeyDown(Key::P));
  Step(1);  // frame 2
  EXPECT_FALSE(Input::GetKey(Key::T) || Input::GetKey(Key::P));
  EXPECT_EQ(Input::mouseScrollDelta(), 2);
  Step(1);
  EXPECT_EQ(Input::mouseScrollDelta(), 0) << "the wheel turns for one frame";
  Step(2);  // frame 5
  // Frame 5 mentions finger 4 again, which moves it instead of adding a third touch.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(11, 21));
  EXPECT_EQ(Input::gestureTouches(), 2);
  Step(1);
  ASSERT_EQ(Input::touchCount(), 1);
  // Lifting finger 4 brings finger 5 to index 0, and it keeps its own id.
  EXPECT_EQ(Input::GetTouch(0).id, 5);
  Input::SetInjected(false);
  Input::Reset();
}

TEST_F(ScriptRunnerTest, TapPressesThenReleasesNextFrameAndDragInterpolates) {
  std::vector<std::string> selected;
  ScriptHooks hooks;
  hooks.select = [&](const std::string& n) {
    selected.push_back(n);
    return true;
  };
  // Scales by ten, so the drag's world end (10, 0, 0) becomes the screen position (100, 0).
  hooks.worldToScreen = [](const Vector3& w) {
    return std::optional<Vector2>(Vector2{w.x * 10, w.y * 10});
  };
  auto parsed = ParseScript("0 select Nuke\n1 tap 10 20\n3 drag 0 0 @10,0,0 4\n");
  ASSERT_EQ(parsed.error, "");
  engine->AddSystem<ScriptRunner>(parsed.actions, hooks);
  struct Seen {
    bool down, held, up;
    Vector2 pos;
  };
  std::vector<Seen> seen;
  // Nine steps play frames 0 to 8, so seen[f] is the state during frame f.
  for (int f = 0; f < 9; ++f) {
    Step(1);
    seen.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                    Input::GetMouseButtonUp(0), Input::mousePosition()});
  }
  EXPECT_EQ(selected, std::vector<std::string>{"Nuke"});
  EXPECT_TRUE(seen[1].down && seen[1].held);
  EXPECT_TRUE(seen[2].up && !seen[2].held);
  EXPECT_EQ(seen[1].pos, Vector2(10, 20));
  // The drag presses in frame 3 and lasts 4 frames: it moves a quarter of the way in each, is
  // still held in frame 6 and releases at its end in frame 7.
  EXPECT_TRUE(seen[3].down);
  EXPECT_EQ(seen[4].pos, Vector2(25, 0));  // a quarter of the way to (100, 0)
  EXPECT_TRUE(seen[6].held && !seen[6].up);
  EXPECT_TRUE(seen[7].up);
  EXPECT_EQ(seen[7].pos, Vector2(100, 0));
  EXPECT_TRUE(engine->GetSystem<ScriptRunner>()->Finished());
  Input::SetInjected(false);
}

TEST_F(ScriptRunnerTest, AHugeNameIsEchoedShortAndOnOneLine) {
  ScriptHooks hooks;
  // Refuses every name, which the runner has to report as an unknown weapon.
  hooks.select = [](const std::string&) { return false; };
  auto parsed = ParseScript("0 select " + std::string(100 * 1024 * 1024, 'w') + "\n");
  // The parser accepts any weapon name; whether it exists is settled only when the action runs.
  ASSERT_EQ(parsed.error, "");
  engine->AddSystem<ScriptRunner>(std::move(parsed.actions), hooks);
  std::vector<std::string> logged;
  auto old = Log::SetSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
  Step(1);
  // Restored before the assertions, because a failing ASSERT leaves the function at once and the
  // sink refers to the local vector.
  Log::SetSink(old);
  Input::SetInjected(false);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_LT(logged[0].size(), 200u);
  EXPECT_NE(logged[0].find("no weapon button for 'www"), std::string::npos) << logged[0];
  EXPECT_EQ(engine->GetSystem<ScriptRunner>()->failures(), 1);
}

TEST(ScriptFile, ADirectoryOrAMissingFileIsAnErrorNotAnEmptyScript) {
  test::TempDir dir;
  // The directory exists but cannot be read as a script, and the second path does not exist; both
  // must end the same way.
  for (const std::string& path : {dir.path().string(), (dir.path() / "missing").string()}) {
    SCOPED_TRACE(path);
    CommandLine cl;
    ASSERT_EQ(cl.Parse({"--headless", "--frames", "2", "--config-dir", dir.path().string(),
                        "--script", path}),
              "");
    std::string error;
    // Keeps just the latest message, so the complaint about the script has to be the last thing
    // logged.
    auto old = Log::SetSink([&](LogLevel, std::string_view m) { error = m; });
    int rc = GameApp(cl).Run();
    Log::SetSink(old);
    EXPECT_EQ(rc, 2);
    EXPECT_NE(error.find("cannot read the script"), std::string::npos) << error;
  }
}

TEST_F(ScriptRunnerTest, AnElementPointPressesItsCentreAndAMissingOneFails) {
  ScriptHooks hooks;
  // Knows one element, so the second action's name finds nothing.
  hooks.elementToScreen = [](const std::string& name) {
    return name == "Here" ? std::optional<Vector2>(Vector2{30, 40}) : std::nullopt;
  };
  auto parsed = ParseScript("0 press ui:Here\n1 release ui:Gone\n");
  ASSERT_EQ(parsed.error, "");
  auto* runner = &engine->AddSystem<ScriptRunner>(parsed.actions, hooks);
  Step(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(30, 40));
  EXPECT_EQ(runner->failures(), 0);
  Step(1);
  // The unknown element passed the parser and is counted as a failure in the frame that uses it.
  EXPECT_EQ(runner->failures(), 1);
  Input::SetInjected(false);
}

}  // namespace
}  // namespace rubble
