#pragma once
#include <cstddef>
#include <deque>

#include "platform/scene.h"

namespace rubble {

class BuildingBlock;

// Spreads a mass of breaks over a few frames. Pieces that break loose join
// the simulation in the next physics step, and a step that takes in
// thousands at once (every block of a city, a nuke) makes one long frame.
// So each step takes in at most `PiecesPerStep` pieces: a block whose
// pieces would go over that waits, standing and whole, and breaks on a
// following frame, in the order the breaks were asked for. While nothing
// waits, the first block asked in a step always breaks at once, however
// many pieces it has, so a single block or a normal bomb breaks as before.
// A waiting block that is destroyed drops out; one switched off by other
// means is let go unbroken (it may be asked again). The queue lives for its
// scene; a hidden object of its own drains it every frame while blocks wait.
class ShatterQueue : public Behaviour {
 public:
  static constexpr int kDefaultPiecesPerStep = 300;
  static int PiecesPerStep;

  // Whether `block`, asked to break, may break now; if not it joins the
  // back of the queue. The caller asks once per block.
  static bool Admit(BuildingBlock& block);
  // Breaks waiting blocks, first asked first, as far as this step's budget
  // allows. The queue's own object calls it every frame; calling it again
  // within a step, or from a break it is making, does nothing more.
  static void Drain();
  static size_t Waiting() { return _waiting.size(); }

  void Update() override;

 private:
  static void OpenStep();
  static void Reset();
  static void WakePump();

  static std::deque<Ref<BuildingBlock>> _waiting;
  static int _used;         // pieces broken loose for the coming step
  static double _stepTime;  // the physics clock when `_used` was counted
  static bool _draining;
  static Ref<ShatterQueue> _pump;
  static const bool _resets;
};

}  // namespace rubble
