#pragma once

namespace rubble {

class InputProcess;
class Recyclable;

// A weapon of the menu as the input handler sees it. The weapons folder sits
// above the input folder and implements this (FireWeaponBase), so the input
// handler can hold the selected template and fire its pooled copies without
// knowing any weapon class.
class SelectableWeapon {
 public:
  // The template itself, handed to the pool for a copy.
  virtual Recyclable* PoolTemplate() = 0;
  // Fires on the release of a drag (aimed) rather than on the press.
  virtual bool GetReleaseToFire() const = 0;
  virtual float GetFireCoolDownTime() const = 0;
  // The firing entry, called on a pooled copy.
  virtual void FireWeapon(InputProcess* inputProcess) = 0;

 protected:
  ~SelectableWeapon() = default;
};

}  // namespace rubble
