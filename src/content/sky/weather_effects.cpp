#include "content/sky/weather_effects.h"

#include <algorithm>

#include "content/sky/sky_layers.h"
#include "content/sounds/sound_library.h"
#include "platform/audio.h"
#include "platform/particles.h"
#include "platform/render.h"
#include "presentation/ambient_sound.h"

namespace rubble {
namespace {

SceneObject* Root(const char* name, Camera* camera) {
  auto* root = SceneObject::Create(name, camera->transform());
  root->SetActive(false);
  return root;
}

struct Fall {
  float rate;              // particles a second
  float speed;             // world units a second
  float minSize, maxSize;  // world units
  Color color;
  float life;             // seconds
  Vector3 wind{0, 0, 0};  // added to the straight fall, as a direction
  bool streaks = false;   // rain: drawn along the motion
};

// A volume ahead of the camera filled with falling particles: wide enough
// for every pan of the camera, as deep as the city and, for the side views,
// as tall as the view, so a weather reads the moment it is chosen. Each
// particle fades in and out over its short life.
ParticleSystem* Falling(Transform* parent, Camera* camera, const Fall& f) {
  auto* o = SceneObject::Create("fall", parent);
  const bool side = camera->orthographic;
  // Side views: the city stands 46..60 units ahead; the 3D city lies below
  // and ahead of the camera.
  Vector3 centre = side ? Vector3(0, 0, 45) : Vector3(0, 5, 75);
  Vector3 size = side ? Vector3(110, 32, 24) : Vector3(190, 70, 170);  // across, up, deep
  o->transform()->SetLocalPosition(centre);
  // The system emits along its local +z: turned to fall, with the wind.
  Vector3 down = (Vector3(0, -1, 0) + f.wind).Normalized();
  o->transform()->SetRotation(Quaternion::LookRotation(down, Vector3::Forward()));
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->main.looping = true;
  ps->main.duration = 10;
  ps->main.startLifetime = MinMaxFloat(f.life * 0.8f, f.life);
  ps->main.startSpeed = MinMaxFloat(f.speed * 0.85f, f.speed);
  ps->main.startSize = MinMaxFloat(f.minSize, f.maxSize);
  ps->main.startColor = MinMaxColor(f.color);
  ps->main.maxParticles = static_cast<int>(f.rate * f.life) + 64;
  ps->main.simulationSpace = ParticleSimulationSpace::World;
  ps->emission.rateOverTime = f.rate;
  ps->shape.shapeType = ParticleShapeType::Box;
  // In the turned frame: x across, y along the view's depth, z the height.
  ps->shape.boxSize = {size.x, size.z, size.y};
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color =
      Gradient({{0, Color::White()}, {1, Color::White()}}, {{0, 0}, {0.15f, 1}, {0.8f, 1}, {1, 0}});
  ps->renderer.blendMode = ParticleBlendMode::Alpha;
  if (f.streaks) {
    ps->renderer.renderMode = ParticleRenderMode::Stretched;
    ps->renderer.lengthScale = 1;
    ps->renderer.velocityScale = side ? 0.03f : 0.05f;
  }
  return ps;
}

Fall Rain(bool side, float heaviness) {
  Fall f;
  f.rate = (side ? 3600.0f : 9000.0f) * heaviness;
  f.speed = 40;
  f.minSize = side ? 0.06f : 0.12f;
  f.maxSize = side ? 0.09f : 0.2f;
  f.color = Color(0.84f, 0.88f, 0.96f, 0.6f);
  f.life = 0.6f;
  f.wind = {0.12f * heaviness, 0, 0};
  f.streaks = true;
  return f;
}

Fall Snow(bool side, float heaviness) {
  Fall f;
  f.rate = (side ? 1100.0f : 2400.0f) * heaviness;
  f.speed = 2.5f;
  f.minSize = side ? 0.34f : 0.45f;
  f.maxSize = side ? 0.65f : 0.9f;
  f.color = Color(1, 1, 1, 0.95f);
  f.life = 5;
  f.wind = {0.35f, 0, 0};
  return f;
}

// The weather's ambient loop, quiet under the game's events.
void Ambient(Transform* parent, const char* sound, float volume) {
  auto* o = SceneObject::Create("ambience", parent);
  auto* source = o->AddComponent<AudioSource>();
  source->SetClip(SoundLibrary::Get(sound));
  source->SetLoop(true);
  source->SetVolume(volume);
  source->SetPlayOnAwake(true);
  o->AddComponent<AmbientSound>()->_source = source;
}

}  // namespace

WeatherEffects BuildWeatherEffects(int cityNumber, Camera* camera) {
  using namespace SkyLayers;
  WeatherEffects fx;
  const bool side = camera->orthographic;
  std::array<Transform*, 3> w{};
  static const char* kNames[5][3] = {{"Day", "Dusk", "Night"},
                                     {"Morning", "Rain", "Storm"},
                                     {"WinterSun", "Snowfall", "WinterNight"},
                                     {"Noon", "Haze", "Night"},
                                     {"Moon", "Earthrise", "Eclipse"}};
  const int city = std::clamp(cityNumber, 0, 4);
  for (int i = 0; i < 3; ++i) {
    SceneObject* root = Root(kNames[city][i], camera);
    fx.choice[static_cast<size_t>(i)] = root;
    w[static_cast<size_t>(i)] = root->transform();
  }
  switch (city) {
    case 0:  // downtown: day, dusk, night
    case 3:  // the 3D city: noon, haze, night
      Ambient(w[0], sounds::CityBed, 0.3f);
      Ambient(w[1], sounds::CityBed, 0.28f);
      if (city == 3) Clouds(camera, Haze, w[1]);
      Stars(camera, 0.3f, w[2]);
      Ambient(w[2], sounds::CityBed, 0.2f);
      break;
    case 1:  // harbour: morning, rain, storm
      Ambient(w[0], sounds::CityBed, 0.28f);
      Clouds(camera, Overcast, w[1]);
      Falling(w[1], camera, Rain(side, 1));
      Ambient(w[1], sounds::RainLoop, 0.45f);
      Clouds(camera, StormClouds, w[2]);
      Falling(w[2], camera, Rain(side, 1.8f));
      Ambient(w[2], sounds::RainLoop, 0.5f);
      Ambient(w[2], sounds::StormWind, 0.45f);
      break;
    case 2:  // old town: winter sun, snowfall, winter night
      Ambient(w[0], sounds::CityBed, 0.22f);
      Clouds(camera, Overcast, w[1]);
      Falling(w[1], camera, Snow(side, 1));
      Ambient(w[1], sounds::StormWind, 0.2f);
      Stars(camera, 0.3f, w[2]);
      Falling(w[2], camera, Snow(side, 0.6f));
      Ambient(w[2], sounds::StormWind, 0.12f);
      break;
    default:  // the moon: black sky, earthrise, eclipse
      Stars(camera, 0.5f, w[0]);
      Stars(camera, 0.45f, w[1]);
      Earth(camera, {0.3f, 0.62f}, 0.3f, w[1]);
      Stars(camera, 0.45f, w[2]);
      Eclipse(camera, {0.42f, 0.7f}, 0.15f, w[2]);
      for (Transform* t : w) Ambient(t, sounds::ColonyHum, 0.15f);
      break;
  }
  return fx;
}

}  // namespace rubble
