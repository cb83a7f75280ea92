#pragma once
#include "platform/scene.h"

namespace rubble {

class BuildingBlock;

// A roof passes a hard knock on to the storey it caps. The roof rests on
// its storey from the start, so a blow from above never begins a new
// contact between the two: without this a roof would shield its building
// from everything that falls on it.
class RoofKnock : public Behaviour {
 public:
  Ref<BuildingBlock> _block;

  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace rubble
