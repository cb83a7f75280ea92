#pragma once
#include "platform/scene.h"

namespace rubble {

class Text;

// The live destruction count beside the title: blocks destroyed out of the
// city's total and as a share of it, updated as blocks shatter (a rebuilt
// city starts again at 0). After each shot has settled (no block has broken
// for `_settleTime` seconds of game time) a short tally of that shot fades
// in under it, stays a moment and fades out.
class DestructionCount : public Behaviour {
 public:
  Ref<Text> _count;
  Ref<Text> _tally;
  float _settleTime = 1.5f;
  float _tallyShown = 3.5f;  // seconds on screen, fades included
  float _fade = 0.4f;

  void Update() override;

  // The count's text for `destroyed` of `total` blocks ("37 / 248 blocks · 15 %").
  static void Format(char* out, size_t size, int destroyed, int total);

 private:
  int _shownDestroyed = -1, _shownTotal = -1;
  bool _inShot = false;
  int _shotStartBlocks = 0;
  long long _shotStartPieces = 0;
  float _sinceLastBreak = 0;
  int _lastBroken = 0;
  long long _piecesBefore = 0;  // released before this frame
  float _tallyAge = -1;         // < 0: no tally showing
};

// Adds the count and its shot tally to a canvas, beside the title.
void AddDestructionCount(Transform* canvas);

}  // namespace rubble
