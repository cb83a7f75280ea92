/*
 * Defines the static reference that the marker's Awake points at itself.
 */
#include "input/projectile_drop_position.h"

namespace rubble {

Ref<ProjectileDropPosition> ProjectileDropPosition::_instance;

}  // namespace rubble
