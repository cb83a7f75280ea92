/*
 * Leaves the object inactive after Start, whatever its state before.
 */
#include "pool/disable_on_start.h"

namespace rubble {

void DisableOnStart::Start() {
  sceneObject()->SetActive(true);
  sceneObject()->SetActive(false);
}

}  // namespace rubble
