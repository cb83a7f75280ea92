#pragma once

namespace rubble {

// General options, saved under "GameData".
class GameSettings {
 public:
  bool CarExplosionCauseDamage = false;
};

}  // namespace rubble
