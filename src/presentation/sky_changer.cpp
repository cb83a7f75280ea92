/*
 * Drives the sky material and scene light towards the chosen weather, with temporary nuke,
 * lightning and weapon light on top. SetScene applies a weather entry and stores its light as the
 * resting values. Weapons raise static flags or call LightUpdate, and Update consumes these, moves
 * the light towards rest plus additions, and fades the additions. FlashSky paints the material
 * directly and relies on Update to bring the colours back.
 */
#include "presentation/sky_changer.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/render.h"
#include "platform/time.h"
#include "presentation/flash_limiter.h"

namespace rubble {

bool SkyChanger::_nukeSky = false;
bool SkyChanger::_lightningFlash = false;
float SkyChanger::_nukeTimer = 0;
float SkyChanger::_lightIntensityAdd = 0;
Color SkyChanger::_lightColourAdd{0, 0, 0, 0};
Ref<SkyChanger> SkyChanger::_instance;
// The nuke and lightning flags and the nuke timer live for the whole run;
// the weapons' added light starts afresh with each sky.
static const bool kSkyRunReset = Statics::Register(StaticLifetime::Run, [] {
  SkyChanger::_nukeSky = false;
  SkyChanger::_lightningFlash = false;
  SkyChanger::_nukeTimer = 0;
});
static const bool kSkySceneReset = Statics::Register(StaticLifetime::Scene, [] {
  SkyChanger::_lightIntensityAdd = 0;
  SkyChanger::_lightColourAdd = Color(0, 0, 0, 0);
});

void SkyChanger::Awake() {
  _lightIntensityAdd = 0;
  _lightColourAdd = Color::Clear();
  if (auto* r = sceneObject()->GetComponent<MeshRenderer>()) {
    r->material();  // the sky's own instance, so colour changes leave the shared asset alone
    _skyMat = r->sharedMaterial;
  }
  // Comes after the material is fetched, because SetScene writes the weather's colours into
  // `_skyMat` straight away.
  SetScene(Preferences::GetIntInRange("Weather", 0, WeatherChoices - 1, 0));
  _instance = this;
}

void SkyChanger::SetScene(int index) {
  // The stored city is checked against the table and the sum is taken in 64
  // bits, so neither a damaged file nor a caller's index can overflow it.
  const long long entries = static_cast<long long>(_weatherTypes.size());
  const int lastEntry = static_cast<int>(std::max(entries, 1LL)) - 1;
  // A stored city of 3 and a weather choice of 1 give entry 4.
  const long long target =
      static_cast<long long>(Preferences::GetIntInRange("City", 0, lastEntry, 0)) + index;
  // `_applied` matters on the first call: `_weatherIndex` starts at 3, so without it a first
  // request for entry 3 would be taken as already done.
  if (_applied && target == _weatherIndex) return;
  if (target < 0 || target >= entries) {
    Log::Once(
        LogLevel::Error, "weather-table",
        "the weather table has no entry " + std::to_string(target) + "; the sky keeps its weather");
    return;
  }
  // The old effects go off before the new ones come on, so two entries that share an effects
  // object still end with it active.
  if (_weatherIndex >= 0 && _weatherIndex < static_cast<int>(_weatherTypes.size()))
    if (SceneObject* fx = _weatherTypes[static_cast<size_t>(_weatherIndex)]._effects.Get())
      fx->SetActive(false);
  _weatherIndex = static_cast<int>(target);
  const WeatherType& w = _weatherTypes[static_cast<size_t>(target)];
  if (SceneObject* fx = w._effects.Get()) fx->SetActive(true);
  // Update eases the light back to these two values, so they must change together with the light
  // itself.
  _sceneIntensity = w._lightIntensity;
  _sceneLightColour = w._lightColour;
  if (Light* light = _sceneLight.Get()) {
    light->color = w._lightColour;
    light->intensity = w._lightIntensity;
  }
  if (_skyMat) {
    _skyMat->SetColor("_Color1", w._topColour);
    _skyMat->SetColor("_Color2", w._bottomColour);
  }
  _applied = true;
}

void SkyChanger::Update() {
  float dt = Time::deltaTime();
  Light* light = _sceneLight.Get();
  const WeatherType* w =
      _weatherIndex >= 0 && _weatherIndex < static_cast<int>(_weatherTypes.size())
          ? &_weatherTypes[static_cast<size_t>(_weatherIndex)]
          : nullptr;
  // The flag is a one-time request: it is cleared here and `_skyTimer` then holds the nuke sky for
  // 15 seconds. The low `_lerpTime` makes added light linger.
  if (_nukeSky) {
    _nukeSky = false;
    _skyTimer = 15;
    if (_skyMat) {
      _skyMat->SetColor("_Color1", _nukeSkyColour1);
      _skyMat->SetColor("_Color2", _nukeSkyColour2);
    }
    if (SceneObject* clouds = _clouds.Get()) clouds->SetActive(false);
    if (light) light->color = _nukeLightColour;
    _lerpTime = 0.2f;
  }
  if (_skyTimer > 0) {
    // Written again every frame of the nuke sky, so a weather change or other recolouring in the
    // meantime does not last.
    if (_skyMat) {
      _skyMat->SetColor("_Color1", _nukeSkyColour1);
      _skyMat->SetColor("_Color2", _nukeSkyColour2);
    }
    _skyTimer -= dt;
    if (light) light->color = _nukeLightColour;
  } else {
    // Each frame closes a share of the remaining gap: at a dt of 0.02 that is 4 %, so the change
    // is quick at first and then slows.
    if (_skyMat && w) {
      _skyMat->SetColor("_Color1",
                        Color::Lerp(_skyMat->GetColor("_Color1"), w->_topColour, 2 * dt));
      _skyMat->SetColor("_Color2",
                        Color::Lerp(_skyMat->GetColor("_Color2"), w->_bottomColour, 2 * dt));
    }
    if (light)
      light->color = Color::Lerp(light->color, _sceneLightColour + _lightColourAdd, dt * _lerpTime);
  }
  // Set after the nuke branch, so a lightning flash fades its light fast even when a nuke has just
  // asked for slow fading.
  if (_lightningFlash) _lerpTime = 10;
  // The light follows the additions before they fade below, so a burst acts at full strength for
  // at least one frame. At a dt of 0.02 it closes 40 % of the gap.
  if (light)
    light->intensity = Mathf::Lerp(light->intensity, _sceneIntensity + _lightIntensityAdd, 20 * dt);
  _lightIntensityAdd = Mathf::Lerp(_lightIntensityAdd, 0, dt * _lerpTime);
  _lightColourAdd = Color::Lerp(_lightColourAdd, Color::Clear(), dt * _lerpTime);
  // The flash counts as over once its added light has nearly gone; the normal fading rate then
  // returns.
  if (_lightningFlash && _lightIntensityAdd < 0.1f) {
    _lightningFlash = false;
    _lerpTime = 4;
  }
  if (_nukeTimer > 0) {
    _nukeTimer -= dt;
    if (_nukeTimer <= 0) _lerpTime = 4;
  }
  // Published last, so shaders get the intensity eased in this frame, or 0 when there is no scene
  // light.
  Shader::SetGlobalFloat("_LightIntensity", light ? light->intensity : 0);
}

void SkyChanger::SetReduceFlashes(bool on) {
  FlashLimiter::_reduceFlashes = on;
}

void SkyChanger::FlashSky() {
  SkyChanger* sky = Instance();
  if (!sky || !sky->_skyMat || sky->_skyTimer > 0) return;
  // Fewer flashes asked for: a soft glow instead of a white-out.
  const float amount = sky->_flashSkyAmount * (FlashLimiter::_reduceFlashes ? 0.35f : 1.0f);
  // With the default amount of 0.75 each colour moves three quarters of the way to the flash
  // colour; with fewer flashes on, 0.2625 of the way.
  for (const char* name : {"_Color1", "_Color2"})
    sky->_skyMat->SetColor(name,
                           Color::Lerp(sky->_skyMat->GetColor(name), sky->_flashSkyColour, amount));
}

void SkyChanger::LightUpdate(float intensity, const Color& colour, float maxIntensity) {
  Color c = colour;
  if (FlashLimiter::_reduceFlashes) {
    // Fewer flashes asked for: half as bright, and never a white-out.
    intensity *= 0.5f;
    maxIntensity *= 0.5f;
    c = Color(c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a);
  }
  // An addition that would reach the maximum is dropped whole, not trimmed: 0.8 plus 0.5 against
  // 1.2 stays 0.8. The colour is replaced either way.
  if (_lightIntensityAdd + intensity < maxIntensity) _lightIntensityAdd += intensity;
  _lightColourAdd = c;
}

}  // namespace rubble
