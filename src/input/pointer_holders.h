#pragma once

namespace rubble {

// What holds the pointer besides the interface: a held beam works on the
// city for as long as the pointer stays down, and the camera must not pan
// meanwhile. The beams live in a folder above this one, so each registers
// a query at start-up; the input handler's IsProcessing asks them all.
class PointerHolders {
 public:
  using Query = bool (*)();

  PointerHolders() = delete;
  // Registering the same query again changes nothing.
  static void Register(Query query);
  // True while any registered query says it holds the pointer.
  static bool AnyHolding();
};

}  // namespace rubble
