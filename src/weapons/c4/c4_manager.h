#pragma once

namespace rubble {

// The C4 charges' shared state. The weapon menu's detonate button raises
// `_detonateC4`; the weapons folder owns the flag.
struct C4Manager {
  static bool _detonateC4;
};

}  // namespace rubble
