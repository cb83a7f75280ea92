#pragma once

namespace rubble {

class CarManager;

// A car as the traffic manager sees it. Cars explode with the weapons' blast
// model, so their class lives in the weapons folder above this one and
// implements this; the manager hands out pooled copies of car templates and
// tells each which street it drives on.
class TrafficCar {
 public:
  // The car now drives for `manager`, with its full hit points.
  virtual void Spawn(CarManager* manager) = 0;

 protected:
  ~TrafficCar() = default;
};

}  // namespace rubble
