/*
 * Each frame works out the depth afresh from the time and position Start recorded, so uneven
 * frames add no drift.
 */
#include "city/rubble_fade.h"

#include <algorithm>

#include "platform/time.h"

namespace rubble {

void RubbleFade::Start() {
  _startedAt = Time::time();
  _from = transform()->position();
}

void RubbleFade::Update() {
  // The floor under the duration keeps a zero from dividing.
  const float t =
      std::min(1.0f, static_cast<float>(Time::time() - _startedAt) / std::max(_duration, 1e-3f));
  transform()->SetPosition(_from - Vector3(0, _depth * t * t, 0));
  if (t >= 1) sceneObject()->Destroy();
}

}  // namespace rubble
