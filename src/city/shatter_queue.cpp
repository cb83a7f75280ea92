#include "city/shatter_queue.h"

#include "city/building_block.h"
#include "platform/time.h"

namespace rubble {

int ShatterQueue::PiecesPerStep = ShatterQueue::kDefaultPiecesPerStep;
std::deque<Ref<BuildingBlock>> ShatterQueue::_waiting;
int ShatterQueue::_used = 0;
double ShatterQueue::_stepTime = -1;
bool ShatterQueue::_draining = false;
Ref<ShatterQueue> ShatterQueue::_pump;

// The waiting list belongs to its scene; the budget to the run (tests set it).
const bool ShatterQueue::_resets =
    Statics::Register(StaticLifetime::Scene, [] { ShatterQueue::Reset(); }) &&
    Statics::Register(StaticLifetime::Run,
                      [] { ShatterQueue::PiecesPerStep = ShatterQueue::kDefaultPiecesPerStep; });

void ShatterQueue::Reset() {
  _waiting.clear();
  _used = 0;
  _stepTime = -1;
  _draining = false;
}

// Pieces set loose now join the simulation in the next physics step, so the
// budget is counted per step: a frame without a step breaks nothing more.
void ShatterQueue::OpenStep() {
  double now = TimeState::Get().fixedTime;
  if (now == _stepTime) return;
  _stepTime = now;
  _used = 0;
}

bool ShatterQueue::Admit(BuildingBlock& block) {
  Drain();  // those asked earlier go first
  OpenStep();
  int pieces = block.PieceCount();
  if (_waiting.empty() && (_used == 0 || _used + pieces <= PiecesPerStep)) {
    _used += pieces;
    return true;
  }
  _waiting.push_back(&block);
  WakePump();
  return false;
}

void ShatterQueue::Drain() {
  if (_draining || _waiting.empty()) return;
  OpenStep();
  _draining = true;
  while (!_waiting.empty()) {
    BuildingBlock* block = _waiting.front().Get();
    bool gone = !block || block->IsDestroying() || block->sceneObject()->IsDestroying();
    if (!gone && !block->sceneObject()->activeInHierarchy()) {
      block->_waiting = false;  // switched off by something else: let go, unbroken
      gone = true;
    }
    if (gone) {
      _waiting.pop_front();
      continue;
    }
    int pieces = block->PieceCount();
    if (_used > 0 && _used + pieces > PiecesPerStep) break;
    _used += pieces;
    _waiting.pop_front();  // first: the break may ask for more (charges going off)
    block->Break();
  }
  _draining = false;
}

void ShatterQueue::WakePump() {
  ShatterQueue* pump = _pump.Get();
  if (!pump || pump->IsDestroying()) {
    pump = SceneObject::Create("shatter queue")->AddComponent<ShatterQueue>();
    _pump = pump;
  }
  pump->SetEnabled(true);
}

void ShatterQueue::Update() {
  Drain();
  if (_waiting.empty()) SetEnabled(false);
}

}  // namespace rubble
