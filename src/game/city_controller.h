#pragma once
#include <string>

#include "platform/scene.h"

namespace rubble {

// Remembers the chosen city across scene loads and, before the first frame of
// a scene, activates that city's ground and builds its city object. City
// number k is the city value 3k; each city owns three weather values. The game
// folder owns the static `_currentCity`; the folders above read it.
class CityController : public Behaviour {
 public:
  static int _currentCity;

  void Awake() override;
  void Start() override;
  static void SetCity(const std::string& scene, int mode);

  // City values 6 to 8 (the snowy town) start no fires and change a creature's height.
  static bool IsSnowCity(int cityValue) { return cityValue >= 6 && cityValue <= 8; }
  static int CityNumber(int cityValue) { return cityValue / 3; }

 private:
  static int _subscription;
};

}  // namespace rubble
