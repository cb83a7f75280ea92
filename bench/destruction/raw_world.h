#pragma once
// Brute force, for comparison: a plain Bullet world holding copies of the
// game's bodies at one moment. Same shapes (every storey piece as the hull it
// was fractured with, even where the game collides it as a box), masses,
// damping, poses and velocities, the same gravity and fixed step, Bullet's
// default solver, and every pair colliding. A body calm for the game's time
// to sleep is put to sleep as the game does it, and nothing wakes it again:
// the most generous rule brute force can have.
#include <memory>
#include <vector>

namespace rubble {

class RawWorld {
 public:
  // Copies every active body and static collider of the running scene.
  RawWorld();
  ~RawWorld();
  RawWorld(const RawWorld&) = delete;
  RawWorld& operator=(const RawWorld&) = delete;

  // One fixed step of 0.02 s, with the sleep rule after it.
  void Step();
  int bodyCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace rubble
