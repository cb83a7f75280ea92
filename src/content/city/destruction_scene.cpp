#include "content/city/destruction_scene.h"

#include "city/debris_manager.h"
#include "content/city/city_templates.h"
#include "content/city/layer_collisions.h"
#include "content/city/merge_pass.h"
#include "game/city_controller.h"
#include "platform/render.h"
#include "pool/pool_manager.h"

namespace rubble {
namespace {

void AddCamera(const CameraSetup& setup) {
  auto* o = SceneObject::Create("Main Camera");
  o->SetTag("MainCamera");
  o->transform()->SetPosition(setup.position);
  o->transform()->SetEulerAngles(setup.eulerAngles);
  auto* camera = o->AddComponent<Camera>();
  camera->orthographic = setup.orthographic;
  camera->orthographicSize = setup.orthographicSize;
  camera->fieldOfView = setup.fieldOfView;
  camera->backgroundColor = setup.background;
  camera->farClipPlane = 400;
  RenderSettings::fog = setup.fog;
  RenderSettings::fogColor = setup.background;
  RenderSettings::fogStartDistance = setup.fogStart;
  RenderSettings::fogEndDistance = setup.fogEnd;
}

void AddSun() {
  auto* sun = SceneObject::Create("Sun");
  // From the upper left, in front of the city, so the facades facing the
  // side-view camera are lit and the sides fall into soft shade.
  sun->transform()->SetForward(Vector3{0.45f, -0.7f, 0.55f}.Normalized());
  auto* light = sun->AddComponent<Light>();
  light->color = Color(1.0f, 0.96f, 0.88f);
  light->intensity = 0.85f;
  RenderSettings::ambientLight = Color(0.42f, 0.45f, 0.52f);
  // Daylight: only a few windows glow (the sky controller sets this in the game).
  Shader::SetGlobalFloat("_LightIntensity", 1);
}

}  // namespace

void BuildDestructionScene(int cityValue, int copies) {
  const int number = CityController::CityNumber(cityValue);
  CityController::_currentCity = cityValue;
  ConfigureLayerCollisions();
  AddCamera(CitySetup(number));
  AddSun();
  SceneObject::Create("PoolManager")->AddComponent<PoolManager>();
  AddMergePass();
  // The ground stands before the city, as the city controller does it.
  const Template& ground = CityGround(number);
  Instantiate(ground, ground.Prototype()->transform()->position(),
              ground.Prototype()->transform()->rotation());
  const Template& city = CityTemplate(number);
  for (int i = 0; i < copies; ++i)
    Instantiate(city, city.Prototype()->transform()->position() + Vector3(0, 0, 75.0f * i),
                city.Prototype()->transform()->rotation());
  // After the city, so every piece of every building is in the map.
  SceneObject::Create("DebrisManager")->AddComponent<DebrisManager>();
}

}  // namespace rubble
