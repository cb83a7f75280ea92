/*
 * Polls the block totals every frame and turns them into a live count and a per-shot tally. A rise
 * in the broken count opens a shot, a quiet spell closes it, and closing it writes the tally and
 * starts its fade. Both totals are saved at the end of the shot logic, so the next frame can
 * compare against them.
 */
#include "ui/destruction_count.h"

#include <algorithm>
#include <cstdio>

#include "city/building_block.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace rubble {

void DestructionCount::Format(char* out, size_t size, int destroyed, int total) {
  // Adding half the total rounds to the nearest percent: 3 of 8 is (300 + 4) / 8 = 38. An empty
  // city shows 0 instead of dividing by zero.
  int percent = total > 0 ? (destroyed * 100 + total / 2) / total : 0;
  std::snprintf(out, size, "%d / %d blocks \u00b7 %d %%", destroyed, total, percent);
}

void DestructionCount::Update() {
  const int broken = BuildingBlock::ShatteredCount();
  const int total = broken + BuildingBlock::IntactCount();
  // The text changes only when the numbers do: no string work on quiet frames.
  if (Text* count = _count.Get(); count && (broken != _shownDestroyed || total != _shownTotal)) {
    char text[96];
    Format(text, sizeof text, broken, total);
    count->SetText(text);
    _shownDestroyed = broken;
    _shownTotal = total;
  }

  // A shot runs from its first break until the city has been still a while.
  if (broken > _lastBroken) {
    // The baseline is last frame's count: with 10 broken then and 14 now, the shot starts at 10
    // and its first four blocks are included.
    if (!_inShot) {
      _inShot = true;
      _shotStartBlocks = _lastBroken;
      // The pieces of this frame's breaks belong to the shot too.
      _shotStartPieces = _piecesBefore;
    }
    // Every new break restarts the wait, so with the default 1.5 seconds, breaks one second apart
    // belong to one shot.
    _sinceLastBreak = 0;
  } else if (_inShot) {
    _sinceLastBreak += Time::deltaTime();
    if (_sinceLastBreak >= _settleTime) {
      _inShot = false;
      if (Text* tally = _tally.Get()) {
        char text[96];
        int blocks = broken - _shotStartBlocks;
        long long pieces = BuildingBlock::PiecesReleased() - _shotStartPieces;
        std::snprintf(text, sizeof text, "Last shot: %d block%s, %lld piece%s", blocks,
                      blocks == 1 ? "" : "s", pieces, pieces == 1 ? "" : "s");
        tally->SetText(text);
        tally->sceneObject()->SetActive(true);
        _tallyAge = 0;
      }
    }
  }
  // Must follow the comparison above, or no break would ever be noticed.
  _lastBroken = broken;
  _piecesBefore = BuildingBlock::PiecesReleased();

  if (_tallyAge >= 0) {
    Text* tally = _tally.Get();
    // Unscaled time keeps the fade at its normal pace when game time is slowed.
    _tallyAge += Time::unscaledDeltaTime();
    // The smallest of full, fade-in and fade-out wins: with the defaults, alpha is 0.5 at 0.2
    // seconds, 1 in the middle and 0.5 again at 3.3.
    float alpha = std::min({1.0f, _tallyAge / _fade, (_tallyShown - _tallyAge) / _fade});
    if (!tally || _tallyAge >= _tallyShown) {
      if (tally) tally->sceneObject()->SetActive(false);
      _tallyAge = -1;
    } else {
      Color c = tally->color();
      c.a = std::max(alpha, 0.0f);
      tally->SetColor(c);
    }
  }
}

void AddDestructionCount(Transform* canvas) {
  auto make = [canvas](const char* name, int size, Vector2 at, float alpha) {
    auto* o = CreateUiObject(name, canvas);
    o->GetComponent<RectTransform>()->Place({0, 1}, {640, 50}, at);
    auto* t = o->AddComponent<Text>();
    t->SetFontSize(size);
    t->SetAlignment(TextAnchor::MiddleLeft);
    t->SetColor(Color(1, 1, 1, alpha));
    t->SetRaycastTarget(false);
    return t;
  };
  auto* counter = CreateUiObject("DestructionCount", canvas)->AddComponent<DestructionCount>();
  counter->_count = make("DestroyedBlocks", 30, {330, -42}, 0.92f);
  // Starts transparent and inactive; Update activates it when the first shot settles.
  counter->_tally = make("LastShot", 26, {330, -86}, 0);
  counter->_tally->sceneObject()->SetActive(false);
}

}  // namespace rubble
