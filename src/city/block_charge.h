#pragma once

namespace rubble {

// A charge stuck to a storey block (a child of the block's object). The
// block sits below the weapons, so it knows its charges only through this:
// when it shatters it detaches each charge it carries, keeping its world
// position, and sets it off.
class BlockCharge {
 public:
  virtual void Detonate() = 0;

 protected:
  ~BlockCharge() = default;
};

}  // namespace rubble
