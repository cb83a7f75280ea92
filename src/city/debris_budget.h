#pragma once
#include "platform/scene.h"

namespace rubble {

class PieceRigidbody;
class Rigidbody;

// Keeps the number of live pieces (broken loose and not yet merged) within
// what a frame can carry. Twice a second, while more than `_maxLivePieces`
// are live, it takes the oldest first, each at least `_grace` seconds after
// its block broke and at most `_maxPerPass` per pass: a piece out of every
// camera's view leaves; a piece in view that has come to rest is put to
// sleep, so the next merge pass bakes it where it lies. A piece in view that
// still moves is never taken, so nothing the player is watching vanishes.
// Whatever the count, a piece still creeping `_settleAfter` seconds after its
// block broke (one trembling on the edge of two slabs, say) is put to rest.
class DebrisBudget : public Behaviour {
 public:
  int _maxLivePieces = 3000;
  float _grace = 2;
  int _maxPerPass = 400;
  // Slower than this (units per second), a piece counts as resting.
  float _restingSpeed = 0.5f;
  float _settleAfter = 8;
  float _repeatDelay = 0.5f;

  void Awake() override;
  void Enforce();
  // Whether the budget may take this piece now, and how.
  enum class Verdict { Keep, Leave, Merge };
  Verdict Judge(const PieceRigidbody& piece, double now) const;

 private:
  static bool Slow(const Rigidbody& rb, float speed);
};

}  // namespace rubble
