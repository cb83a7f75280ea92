#include "game/city_controller.h"

#include <algorithm>

#include "game/game.h"
#include "platform/preferences.h"
#include "platform/random.h"

namespace rubble {

int CityController::_currentCity = 0;
static const bool kCityReset =
    Statics::Register(StaticLifetime::Run, [] { CityController::_currentCity = 0; });
int CityController::_subscription = 0;

void CityController::Awake() {
  sceneObject()->MarkPersistent();
}

void CityController::Start() {
  // A stored value with no city behind it (a damaged file, a hand edit) starts
  // city 0 and is mended in the store.
  const Game* game = SceneGraph::Current().FindObjectOfType<Game>();
  int cities = game ? std::max(static_cast<int>(game->_cities.size()), 1) : 1;
  _currentCity = Preferences::GetIntInRange("City", 0, cities * 3 - 1, 0);
  _subscription =
      SceneManager::SubscribeSceneLoaded([](const std::string& scene) { SetCity(scene, 0); });
  SetCity(SceneManager::ActiveSceneName(), 0);
}

void CityController::SetCity(const std::string& /*scene*/, int /*mode*/) {
  Game* game = SceneGraph::Current().FindObjectOfType<Game>();
  if (game) {
    size_t n = static_cast<size_t>(CityNumber(_currentCity));
    if (n < game->_ground.size())
      if (SceneObject* ground = game->_ground[n].Get()) ground->SetActive(true);
    if (n < game->_cities.size() && game->_cities[n]) {
      SceneObject* proto = game->_cities[n]->Prototype();
      // A fresh draw for the layout, so that whatever the scene built before
      // the city (effects seed themselves from the shared generator) does not
      // move its buildings: a run with a fixed seed keeps its city as content
      // is added.
      Random::ReseedFromClock();
      Instantiate(*game->_cities[n], proto->transform()->position(),
                  proto->transform()->rotation());
    }
  }
  SceneManager::UnsubscribeSceneLoaded(_subscription);
}

}  // namespace rubble
