#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace rubble {

class Light;
class Material;

// The sky and the scene light: applies the weather choice of the current
// city, holds the nuke sky, takes light added by weapons and lightning, and
// eases everything back every frame. Publishes "_LightIntensity". The
// presentation folder owns `Instance` and the flags the weapons raise
// (`_nukeSky`, `_nukeTimer`, `_lightningFlash`, the added light).
class SkyChanger : public Behaviour {
 public:
  struct WeatherType {
    std::string _weatherName;
    Color _topColour;
    Color _bottomColour;
    Color _lightColour;
    float _lightIntensity = 1;
    Ref<SceneObject> _effects;
  };

  Ref<Light> _sceneLight;
  Color _nukeSkyColour1;
  Color _nukeSkyColour2;
  Color _nukeLightColour;
  Ref<SceneObject> _clouds;
  std::vector<WeatherType> _weatherTypes;
  std::shared_ptr<Material> _skyMat;
  Color _sceneLightColour;
  static bool _nukeSky;
  static bool _lightningFlash;
  static float _nukeTimer;
  float _skyTimer = 0;
  float _sceneIntensity = 0;
  static float _lightIntensityAdd;
  static Color _lightColourAdd;
  float _lerpTime = 4;
  int _weatherIndex = 3;

  // Each city owns this many consecutive entries of the table: the weather
  // choices 0, 1 and 2.
  static constexpr int WeatherChoices = 3;

  static SkyChanger* Instance() { return _instance.Get(); }
  Color NukeTopSkyColour() const { return _nukeSkyColour1; }
  void SetNukeTopSkyColour(const Color& c) { _nukeSkyColour1 = c; }
  Color NukeBottomSkyColour() const { return _nukeSkyColour2; }
  void SetNukeBottomSkyColour(const Color& c) { _nukeSkyColour2 = c; }
  Color NukeLightColour() const { return _nukeLightColour; }
  void SetNukeLightColour(const Color& c) { _nukeLightColour = c; }

  void Awake() override;
  void Update() override;
  void SetScene(int index);
  static void LightUpdate(float intensity, const Color& colour, float maxIntensity);
  // A lightning flash lights the sky itself too: both sky colours jump most
  // of the way to `_flashSkyColour` and ease back like any other change.
  // Nothing happens under the nuke sky.
  static void FlashSky();
  // The player's "fewer flashes" choice (FlashLimiter), by name for the
  // settings page and scripted runs: "SetReduceFlashes".
  void SetReduceFlashes(bool on);
  Color _flashSkyColour{0.93f, 0.95f, 1, 1};
  float _flashSkyAmount = 0.75f;

 private:
  bool _applied = false;
  static Ref<SkyChanger> _instance;
};

}  // namespace rubble
