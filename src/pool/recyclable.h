#pragma once
#include "platform/scene.h"

namespace rubble {

// A pooled behaviour. The pool calls Initialise on every hand-out; the owner
// calls Recycle once per hand-out to give the object back.
class Recyclable : public Behaviour {
 public:
  // Returns the object to the pool. Subclasses stop their work first and call
  // this at the end, at once or later.
  virtual void Recycle();
  // Resets the per-use state.
  virtual void Initialise() = 0;
};

}  // namespace rubble
