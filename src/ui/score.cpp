/*
 * Publishes both score behaviours through static references when they wake.
 */
#include "ui/score.h"

#include "platform/ui.h"

namespace rubble {

Ref<UIScoreTotal> UIScoreTotal::_instance;
Ref<UIScoreHotSpotManager> UIScoreHotSpotManager::_instance;

void UIScoreTotal::Awake() {
  _instance = this;
  _text = sceneObject()->GetComponent<Text>();
  _canvas = sceneObject()->GetComponentInParent<rubble::Canvas>(true);
}

void UIScoreHotSpotManager::Awake() {
  // The first live instance wins: a later duplicate destroys its own scene object and returns
  // before it can replace the reference.
  if (UIScoreHotSpotManager* live = _instance.Get(); live && live != this) {
    sceneObject()->Destroy();
    return;
  }
  _instance = this;
}

}  // namespace rubble
