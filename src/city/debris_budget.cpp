#include "city/debris_budget.h"

#include "city/combine_shatter_mesh.h"
#include "city/piece_rigidbody.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"

namespace rubble {

void DebrisBudget::Awake() {
  InvokeRepeating(&DebrisBudget::Enforce, _repeatDelay, _repeatDelay);
}

bool DebrisBudget::Slow(const Rigidbody& rb, float speed) {
  return rb.velocity().Magnitude() < speed && rb.angularVelocity().Magnitude() < speed;
}

DebrisBudget::Verdict DebrisBudget::Judge(const PieceRigidbody& piece, double now) const {
  Rigidbody* rb = piece._rigidbody.Get();
  if (!rb || rb->IsDestroying() || piece.IsDestroying()) return Verdict::Keep;
  if (now - piece._brokeAt < _grace) return Verdict::Keep;
  const auto* renderer = piece.sceneObject()->GetComponent<Renderer>();
  if (!renderer || !renderer->isVisible()) return Verdict::Leave;
  if (rb->IsSleeping()) return Verdict::Keep;  // the merge pass takes it anyway
  return Slow(*rb, _restingSpeed) ? Verdict::Merge : Verdict::Keep;
}

void DebrisBudget::Enforce() {
  // Pieces that left without merging (off screen, the merge pass off) no
  // longer count.
  CombineShatterMesh::ForgetGone();
  auto& live = CombineShatterMesh::_pieceRigidbodies;
  const double now = Time::time();
  // Stragglers first: the list holds the oldest at the front.
  for (const Ref<PieceRigidbody>& ref : live) {
    PieceRigidbody* piece = ref.Get();
    if (!piece) continue;
    if (now - piece->_brokeAt < _settleAfter) break;
    Rigidbody* rb = piece->_rigidbody.Get();
    if (rb && !rb->IsSleeping() && Slow(*rb, _restingSpeed)) rb->Sleep();
  }
  int excess = static_cast<int>(live.size()) - _maxLivePieces;
  if (excess <= 0) return;
  int taken = 0;
  // Oldest first: the list keeps the order in which blocks broke.
  for (size_t i = 0; i < live.size() && taken < excess && taken < _maxPerPass; ++i) {
    PieceRigidbody* piece = live[i].Get();
    if (!piece) continue;
    switch (Judge(*piece, now)) {
      case Verdict::Keep:
        continue;
      case Verdict::Leave:
        piece->sceneObject()->Destroy();
        break;
      case Verdict::Merge:
        piece->_rigidbody->Sleep();
        break;
    }
    ++taken;
  }
}

}  // namespace rubble
