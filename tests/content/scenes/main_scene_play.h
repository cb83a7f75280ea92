/*
 * Runs the real main scene without a window and plays it as a user would, by queueing pointer
 * actions and stepping frames of 1/60 s. A test calls Load first, which sets up the systems and
 * the pointer feeder that the gestures use. It can then pick a weapon, find an interface object by
 * name and tap or drag; these gestures advance time themselves.
 */
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/systems.h"
#include "content/scenes/main_scene.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "support/play_fixture.h"
#include "ui/menu.h"

namespace rubble::test {

// The real main scene, headless, on a 1280 x 720 landscape screen, played
// through fed pointer actions.
class MainScenePlay : public EngineTest {
 protected:
  static constexpr float kDt = 1.0f / 60;

  void Load(int cityValue) {
    Screen::SetSize(1280, 720);
    feeder = &engine->AddSystem<PointerFeeder>();
    CommandLine cl;
    cl.headless = true;
    InstallSystems(*engine, cl, nullptr);
    Input::SetInjected(true);
    // Stored before the scene loads, so that the scene can find the chosen city from its first
    // frame.
    prefs->SetInt("City", cityValue);
    RegisterMainScene();
    ASSERT_TRUE(SceneManager::LoadSceneNow(kMainScene));
    Step(3, kDt);
  }
  // Seed and input mode are static and outlive the engine, so they are put back here or the next
  // test would inherit them.
  ~MainScenePlay() override {
    Random::ForceSeed(std::nullopt);
    Input::SetInjected(false);
    Input::Reset();
  }
  void Frames(int n) { Step(n, kDt); }
  // Takes two frames: the pointer arrives in one, then press and release share the next.
  void Tap(Vector2 p) {
    feeder->Queue(PointerFeeder::Kind::Move, p);
    Frames(1);
    feeder->Queue(PointerFeeder::Kind::Down, p);
    feeder->Queue(PointerFeeder::Kind::Up, p);
    Frames(1);
  }
  // Takes frames + 3 frames, so 13 for a drag of 10: arrive, press, the moves, release.
  void Drag(Vector2 from, Vector2 to, int frames) {
    feeder->Queue(PointerFeeder::Kind::Move, from);
    Frames(1);
    feeder->Queue(PointerFeeder::Kind::Down, from);
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
      // Runs from 1 / frames to exactly 1, so the last move is already at the end point before the
      // release.
      float t = static_cast<float>(i) / static_cast<float>(frames);
      feeder->Queue(PointerFeeder::Kind::Move, from + (to - from) * t);
      Frames(1);
    }
    feeder->Queue(PointerFeeder::Kind::Up, to);
    Frames(1);
  }
  Menu* TheMenu() const { return SceneGraph::Current().FindObjectOfType<Menu>(); }
  // Selects the weapon of that name on the strip; false if it is not there.
  bool Select(const std::string& name) {
    Menu* menu = TheMenu();
    if (!menu) return false;
    for (size_t i = 0; i < menu->_weaponIndex.size(); ++i)
      if (menu->_weaponIndex[i]->sceneObject()->name() == name) {
        // Calls the menu's handler directly, without a tap, so the button need not be within reach
        // on the screen.
        menu->OnWeaponSelected(static_cast<int>(i));
        Frames(2);
        return true;
      }
    return false;
  }
  // The screen centre of the interface object of that name (an active one).
  std::optional<Vector2> Centre(const std::string& name) const {
    SceneObject* o = SceneGraph::Current().Find(name);
    if (!o || !o->GetComponent<RectTransform>()) return std::nullopt;
    return o->GetComponent<RectTransform>()->GetWorldRect().center();
  }

  PointerFeeder* feeder = nullptr;
};

}  // namespace rubble::test
