/*
 * Makes one gravity request to the current Game, if any, then stops.
 */
#include "game/apply_city_gravity.h"

#include "game/game.h"

namespace rubble {

void ApplyCityGravity::Update() {
  if (Game* game = Game::Instance()) game->SetGravity();
  SetEnabled(false);
}

}  // namespace rubble
