/*
 * Flips the car-blast setting through Game and shows the result.
 */
#include "ui/car_blast_toggle.h"

#include "game/game.h"
#include "platform/ui.h"

namespace rubble {

void CarBlastToggle::Toggle() {
  if (Game* game = Game::Instance())
    game->SetCarExplosionCauseDamage(!Game::GameSettings().CarExplosionCauseDamage);
  // Reads the setting back instead of assuming the flip worked, so without a Game the switch keeps
  // showing the unchanged choice.
  Refresh();
}

void CarBlastToggle::Refresh() {
  const bool on = Game::GameSettings().CarExplosionCauseDamage;
  if (Text* label = _label.Get()) label->SetText(on ? "Car blasts: on" : "Car blasts: off");
  if (Image* background = _background.Get()) background->SetColor(on ? _onColour : _offColour);
}

}  // namespace rubble
