#pragma once
#include "platform/scene.h"

namespace rubble {

class Canvas;
class Text;

// The score label: shows the text authored in the scene.
class UIScoreTotal : public Behaviour {
 public:
  static UIScoreTotal* Instance() { return _instance.Get(); }
  Ref<Text> _text;
  Ref<rubble::Canvas> _canvas;
  rubble::Canvas* Canvas() const { return _canvas.Get(); }
  void Awake() override;

 private:
  static Ref<UIScoreTotal> _instance;
};

// Keeps itself unique across scene loads.
class UIScoreHotSpotManager : public Behaviour {
 public:
  static UIScoreHotSpotManager* Instance() { return _instance.Get(); }
  void Awake() override;

 private:
  static Ref<UIScoreHotSpotManager> _instance;
};

}  // namespace rubble
