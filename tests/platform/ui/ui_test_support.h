#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/application.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace rubble::test {

// Feeds scripted pointer actions into Input at the start of the next frame,
// before the UI system reads it.
class PointerScript final : public EngineSystem {
 public:
  enum class Kind { Down, Move, Up };
  void Queue(Kind kind, Vector2 p) { _queued.push_back({kind, p}); }
  void BeginFrame() override {
    for (const auto& [kind, p] : _queued) {
      if (kind == Kind::Down) Input::PointerDown(p);
      if (kind == Kind::Move) Input::SetPointerPosition(p);
      if (kind == Kind::Up) Input::PointerUp(p);
    }
    _queued.clear();
  }

 private:
  std::vector<std::pair<Kind, Vector2>> _queued;
};

// An engine with the pointer script and the UI system, on a screen of the
// given size, with one canvas at scale 1 (reference = screen).
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    Input::Reset();
    Input::SetInjected(true);
    Screen::SetSize(1080, 1920);
    engine = std::make_unique<Engine>();
    pointer = &engine->AddSystem<PointerScript>();
    ui = &engine->AddSystem<UiSystem>();
    canvas = CreateCanvas("Canvas");
    canvas->SetReferenceResolution({1080, 1920});
  }
  ~UiTest() override {
    engine.reset();
    Input::Reset();
  }
  Transform* root() { return canvas->transform(); }
  // A UI object with an image, placed by anchor point, size and offset.
  Image* MakeImage(const char* name, Transform* parent, Vector2 anchor, Vector2 size,
                   Vector2 position = {}) {
    SceneObject* o = CreateUiObject(name, parent);
    o->GetComponent<RectTransform>()->Place(anchor, size, position);
    return o->AddComponent<Image>();
  }
  Button* MakeButton(const char* name, Transform* parent, Vector2 anchor, Vector2 size,
                     Vector2 position = {}) {
    Image* image = MakeImage(name, parent, anchor, size, position);
    return image->sceneObject()->AddComponent<Button>();
  }
  void Frame() { engine->Frame(1.0f / 60); }
  void Down(Vector2 p) { pointer->Queue(PointerScript::Kind::Down, p), Frame(); }
  void Move(Vector2 p) { pointer->Queue(PointerScript::Kind::Move, p), Frame(); }
  void Up(Vector2 p) { pointer->Queue(PointerScript::Kind::Up, p), Frame(); }
  EventSystem& events() { return ui->eventSystem(); }

  std::unique_ptr<Engine> engine;
  PointerScript* pointer = nullptr;
  UiSystem* ui = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace rubble::test
