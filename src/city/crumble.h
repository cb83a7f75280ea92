#pragma once
#include "platform/scene.h"

namespace rubble {

// On a pre-broken twin: once the twin has taken its block's place, its
// pieces are set moving a little outwards and turning, so the heap slumps
// instead of standing as a perfect box. The storeys above then drop onto it
// hard enough to break (the contact rule), and buildings come down without
// a blast having scattered the pieces. Works once, in the first physics step
// after the switch-on (when the pieces are in the world), then switches off.
class Crumble : public Behaviour {
 public:
  float _outwardSpeed = 3.0f;  // at most, outwards from the block's axis
  float _jitterSpeed = 1.0f;
  float _spin = 2.5f;        // radians per second, at most
  float _heaveAbove = 1.8f;  // pieces whose centre lies higher (block-local) heave upwards...
  float _heaveSpeed = 2.0f;  // ...at least this fast
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  void Burst();
  // The twin is built active (so its block finds its bodies) and is switched
  // off before the first frame; that first switch-on is not a shatter.
  int _enables = 0;
  bool _armed = false;
};

}  // namespace rubble
