/*
 * Builds a hidden text label and a separate holder whose behaviour toggles the label and fills it
 * with engine figures. AddStatsOverlay links the two through _text; Update then polls the key each
 * frame and, while shown, rewrites the text at most four times a second.
 */
#include "ui/stats_overlay.h"

#include <cstdio>

#include "city/building_block.h"
#include "city/combine_shatter_mesh.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace rubble {

void StatsOverlay::Update() {
  if (Input::GetKeyDown(Key::Tab)) {
    _shown = !_shown;
    if (Text* t = _text.Get()) t->sceneObject()->SetActive(_shown);
  }
  if (!_shown || !_text) return;
  // Unscaled time keeps the figures moving while the game is paused or slowed. The countdown
  // starts at 0, so the first showing fills the label in the same frame.
  _refresh -= Time::unscaledDeltaTime();
  if (_refresh > 0) return;
  _refresh = 0.25f;
  const FrameStats& s = Engine::Current().stats();
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "frame %.2f ms  physics %.2f  scripts %.2f  render %.2f\n"
                "bodies %d awake, %d asleep   particles %d\n"
                "rubble waiting %zu   merged meshes %d (%zu vertices)\n"
                "blocks %d intact, %d broken   draws %d, %lld triangles",
                s.frameMs, s.physicsMs, s.scriptsMs, s.renderMs, s.activeBodies, s.sleepingBodies,
                s.particles, CombineShatterMesh::_pieceRigidbodies.size(),
                CombineShatterMesh::CombinedMeshCount(), CombineShatterMesh::CombinedVertexCount(),
                BuildingBlock::IntactCount(), BuildingBlock::ShatteredCount(), s.drawCalls,
                static_cast<long long>(s.triangles));
  _text->SetText(buf);
}

void AddStatsOverlay(Transform* canvas) {
  // The behaviour needs an object that stays active: on the label itself it would get no Update
  // once hidden, and could not see the key press that shows it again.
  auto* holder = CreateUiObject("Stats", canvas);
  auto* label = CreateUiObject("StatsText", canvas);
  label->GetComponent<RectTransform>()->Place({0, 1}, {900, 170}, {36, -230});
  auto* text = label->AddComponent<Text>();
  text->SetFontSize(24);
  text->SetAlignment(TextAnchor::UpperLeft);
  text->SetColor(Color(1, 1, 0.85f, 1));
  text->SetRaycastTarget(false);
  // Matches the initial _shown = false, so the first key press shows the label.
  label->SetActive(false);
  holder->AddComponent<StatsOverlay>()->_text = text;
}

}  // namespace rubble
