#include "weapons/c4/c4_manager.h"

#include "platform/scene.h"

namespace rubble {

bool C4Manager::_detonateC4 = false;
static const bool kC4Reset =
    Statics::Register(StaticLifetime::Run, [] { C4Manager::_detonateC4 = false; });

}  // namespace rubble
