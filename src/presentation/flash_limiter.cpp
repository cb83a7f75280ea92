#include "presentation/flash_limiter.h"

#include "platform/scene.h"
#include "platform/time.h"

namespace rubble {

bool FlashLimiter::_reduceFlashes = false;
double FlashLimiter::_recent[kMaxFlashesPerSecond] = {};
int FlashLimiter::_next = 0;
int FlashLimiter::_count = 0;
// The switch is the player's for the run; the count starts afresh with each
// scene, whose clock may start again.
const bool FlashLimiter::kStatics =
    Statics::Register(StaticLifetime::Run, [] { _reduceFlashes = false; }) &&
    Statics::Register(StaticLifetime::Scene, [] {
      _next = 0;
      _count = 0;
    });

bool FlashLimiter::TryFlash() {
  const double now = Time::time();
  if (_reduceFlashes && _count == kMaxFlashesPerSecond && now - _recent[_next] < 1.0) return false;
  _recent[_next] = now;
  _next = (_next + 1) % kMaxFlashesPerSecond;
  if (_count < kMaxFlashesPerSecond) ++_count;
  return true;
}

}  // namespace rubble
