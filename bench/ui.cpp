// Times the user interface headless: a weapon menu's worth of elements (a
// strip of buttons with icons, cooldown overlays and labels, and a scrolled
// list of 40 rows), with the pointer dragging the list every frame. Prints
// ms per frame for event processing and for building the draw batch, and
// the batch's vertices and draw commands.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/application.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui.h"

using namespace rubble;

namespace {
using Clock = std::chrono::steady_clock;

// Places the rectangle before adding the Image, and returns the Image so that callers can chain a
// setter or reach the object through sceneObject().
Image* AddImage(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size,
                Vector2 position) {
  SceneObject* o = CreateUiObject(name, parent);
  o->GetComponent<RectTransform>()->Place(anchor, size, position);
  return o->AddComponent<Image>();
}

void BuildMenu(Canvas* canvas) {
  auto rounded = SpriteFactory::RoundedRect(16);
  auto icon = VectorIcon(96)
                  .Disc({0.5f, 0.5f}, 0.4f)
                  .Line({0.6f, 0.6f}, {0.8f, 0.85f}, 0.06f)
                  .Bake("bench.icon");
  Image* strip = AddImage("Strip", canvas->transform(), {0, 0}, {25 * 170.0f, 180}, {0, 0});
  strip->SetColor({0, 0, 0, 0.3f});
  for (int i = 0; i < 25; ++i) {
    // Buttons 150 wide at a step of 170 leave gaps of 20. Positions run from 90 to 90 + 170 * 24 =
    // 4170, inside the strip's 4250.
    Image* b = AddImage("Weapon", strip->transform(), {0, 0.5f}, {150, 150}, {90 + 170.0f * i, 0});
    b->SetSprite(rounded);
    b->SetType(Image::Type::Sliced);
    b->sceneObject()->AddComponent<Button>();
    AddImage("Icon", b->transform(), {0.5f, 0.5f}, {110, 110}, {})->SetSprite(icon);
    Image* cooldown = AddImage("Cooldown", b->transform(), {0.5f, 0.5f}, {150, 150}, {});
    cooldown->SetType(Image::Type::Filled);
    // Runs from 0.3 on the first button to 0.78 on the last, so each overlay has a different
    // partial fill.
    cooldown->SetFillAmount(0.3f + 0.02f * i);
    cooldown->SetColor({0, 0, 0, 0.5f});
  }
  Image* view = AddImage("List", canvas->transform(), {0.5f, 0.5f}, {800, 1000}, {0, 200});
  view->sceneObject()->AddComponent<RectMask>();
  auto* scroll = view->sceneObject()->AddComponent<ScrollRect>();
  SceneObject* content = CreateUiObject("Content", view->transform());
  auto* rt = content->GetComponent<RectTransform>();
  // Both anchors sit on the parent's top edge, so the content takes the parent's width with a
  // width delta of 0. Its height is 40 * 120 = 4800, far more than the view's 1000, which gives
  // the list room to scroll.
  rt->SetAnchors({0, 1}, {1, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({0, 40 * 120.0f});
  rt->SetAnchoredPosition({});
  content->AddComponent<Image>()->SetColor({1, 1, 1, 0.05f});
  scroll->SetContent(rt);
  scroll->SetHorizontal(false);
  for (int i = 0; i < 40; ++i) {
    // Rows are 100 high at a step of 120. The first lies at -60 and the last at -60 - 120 * 39 =
    // -4740, which leaves 60 to the content's end at both sides.
    Image* row =
        AddImage("Row", content->transform(), {0.5f, 1}, {760, 100}, {0, -60 - 120.0f * i});
    row->SetSprite(rounded);
    row->SetType(Image::Type::Sliced);
    SceneObject* label = CreateUiObject("Label", row->transform());
    label->GetComponent<RectTransform>()->Stretch({20, 0}, {-20, 0});
    auto* t = label->AddComponent<Text>();
    // The numbers mix whole and fractional values (0, 12.5, 25, up to 487.5), so the labels differ
    // in length and glyphs.
    t->SetText("Explosion force " + FormatGeneralNumber(12.5f * i));
    t->SetFontSize(40);
    t->SetAlignment(TextAnchor::MiddleLeft);
  }
}

// Drags the list up and down by feeding the pointer each frame.
class Dragger final : public EngineSystem {
 public:
  // The pointer goes down once, in frame 0, and is not released here, so the whole run is one long
  // drag. y swings between 660 and 1260, and a full swing takes about 126 frames (2 pi / 0.05).
  void BeginFrame() override {
    Vector2 p{540, 960 + 300 * std::sin(_frame * 0.05f)};
    if (_frame == 0) Input::PointerDown(p);
    Input::SetPointerPosition(p);
    ++_frame;
  }

 private:
  int _frame = 0;
};
}  // namespace

int main() {
  Input::SetInjected(true);
  Screen::SetSize(1080, 1920);
  Engine engine;
  // Added ahead of UiSystem so that the interface works with the pointer position of the same
  // frame.
  engine.AddSystem<Dragger>();
  auto& ui = engine.AddSystem<UiSystem>();
  Canvas* canvas = CreateCanvas("Canvas");
  BuildMenu(canvas);
  UiMesh mesh;
  const int frames = 600;
  double frameMs = 0, batchMs = 0;
  for (int i = 0; i < frames; ++i) {
    // The middle time stamp ends the first span and starts the second, so frame processing and
    // batch building are timed apart with no gap between them.
    auto t0 = Clock::now();
    engine.Frame(1.0f / 60);
    auto t1 = Clock::now();
    ui.BuildMesh(mesh);
    auto t2 = Clock::now();
    frameMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    batchMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  // The times are averages over all the frames, but the vertex and command counts are what the
  // mesh holds after the last build.
  std::printf(
      "ui: %.3f ms/frame (events, scroll), %.3f ms/batch, %zu vertices, %zu draw commands\n",
      frameMs / frames, batchMs / frames, mesh.vertices.size(), mesh.commands.size());
  return 0;
}
