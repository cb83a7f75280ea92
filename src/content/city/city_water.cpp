#include "content/city/city_water.h"

#include <algorithm>
#include <cmath>

#include "content/city/city_templates.h"
#include "content/effects/disaster_effects.h"
#include "content/meshes/water_meshes.h"
#include "content/sounds/sound_library.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "weapons/water/water.h"
#include "weapons/water/water_deform.h"

namespace rubble {
namespace {

// Every water object stands at this height: its rest surface then lies
// between 3 and 18 below the zero of its wave space, and drained water (15
// lower) below -18, where the drained-water curve takes over.
constexpr float kObjectY = 11;
constexpr float kWaterLayer = 4;

float SmoothStep(float a, float b, float v) {
  float t = std::clamp((v - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// The wave's profile over the 55 units ahead of its front (0 at the front,
// 1 at the leading edge): a long back slope, the crest where the wave's
// search runs (0.6) and a steep face.
AnimationCurve WaveCurve() {
  return AnimationCurve({{0, 0, 0, 0.3f},
                         {0.3f, 0.22f, 1.67f, 1.67f},
                         {0.6f, 1, 0, 0},
                         {0.72f, 0.45f, -3.5f, -3.5f},
                         {0.86f, 0.08f, -1.6f, -1.6f},
                         {1, 0, -0.3f, 0}});
}

// Over drained water: the same wave behind a wall that holds the water at its
// drained depth (-15 at the authored intensity 6) until the wave refills it.
AnimationCurve DrainedWaveCurve() {
  return AnimationCurve({{0, 0, 0, 0.3f},
                         {0.3f, 0.22f, 1.67f, 1.67f},
                         {0.6f, 1, 0, 0},
                         {0.65f, 0.7f, -6, -6},
                         {0.7f, -2.5f, 0, 0},
                         {1, -2.5f, 0, 0}});
}

struct CityWater {
  WaterSurfaceDesc surface;
  Bounds trigger;         // world box of the trigger volume
  float restTop = 0;      // world height of the calm surface where it is highest
  bool standing = false;  // water things can fall into (splashes, drag)
};

WaterSurfaceDesc FloodStrip(float rest, float frontZ, float backZ) {
  WaterSurfaceDesc d;
  d.rows = {frontZ, backZ};
  d.restY = [rest](float, float) { return rest; };
  d.surface = {52, 126, 176, 235};
  d.deep = {0, 50, 105, 235};
  // The skirt stands just behind the ground's front face, which hides it but
  // for the wave rising above the street.
  d.skirt = true;
  d.skirtZ = frontZ;
  d.skirtBottom = rest - 3;
  return d;
}

CityWater WaterOf(int cityNumber) {
  CityWater w;
  const float ground = GroundTop(cityNumber);
  switch (std::clamp(cityNumber, 0, kCityCount - 1)) {
    case 1: {  // the harbour's sea, in front of the quay
      w.restTop = ground - 1.3f;
      w.surface.rows = {-30, -21, -12, -7.6f};  // up to the quay road
      w.surface.restY = [rest = w.restTop](float, float) { return rest; };
      w.surface.surface = {38, 118, 186, 225};
      w.surface.deep = {0, 52, 110, 245};
      w.surface.skirt = true;
      w.surface.skirtZ = -30;
      w.surface.skirtBottom = 0;
      w.trigger = Bounds::FromMinMax({-100, 0, -30}, {100, w.restTop, -7.6f});
      w.standing = true;
      break;
    }
    case 3: {  // the 3D city: under every street, deepest along the middle
      w.restTop = ground - 0.3f;
      w.surface.x0 = -90;
      w.surface.x1 = 96;
      w.surface.dx = 1.5f;
      for (float z = -40; z <= 40.01f; z += 2) w.surface.rows.push_back(z);
      w.surface.restY = [rest = w.restTop](float, float z) {
        return rest - 4 * SmoothStep(8, 36, std::fabs(z));
      };
      w.surface.surface = {52, 126, 176, 235};
      w.trigger = Bounds::FromMinMax({-36, ground, -36}, {36, ground + 2.5f, 36});
      break;
    }
    case 4:  // the moon: a strip in front of the domes
      w.restTop = ground - 0.2f;
      w.surface = FloodStrip(w.restTop, -11.95f, -9);
      w.trigger = Bounds::FromMinMax({-100, ground, -12}, {100, ground + 2.5f, -4});
      break;
    default:  // downtown and the old town: under the street
      w.restTop = ground - 0.35f;
      w.surface = FloodStrip(w.restTop, -11.95f, -4.6f);
      w.trigger = Bounds::FromMinMax({-100, ground, -12}, {100, ground + 2.5f, -4.6f});
      break;
  }
  return w;
}

std::shared_ptr<Material> WaterMaterial(float foamAt) {
  auto m = std::make_shared<Material>("Water");
  m->SetColor("_Color", Color(1, 1, 1, 0.92f));
  m->SetColor("_SpecularColor", Color(0.7f, 0.75f, 0.8f, 1));
  m->SetFloat("_Glossiness", 30);
  m->SetFloat("_FoamHeight", foamAt);
  m->SetFloat("_FoamSoftness", 1.2f);
  return m;
}

}  // namespace

WaterDeform* BuildCityWater(int cityNumber) {
  CityWater w = WaterOf(cityNumber);
  // The description is in world heights; the mesh lives in the object's space.
  const Vector3 origin{0, kObjectY, 0};
  WaterSurfaceDesc local = w.surface;
  local.restY = [rest = w.surface.restY](float x, float z) { return rest(x, z) - kObjectY; };
  local.skirtBottom -= kObjectY;

  auto* o = SceneObject::Create("Water");
  o->SetLayer(kWaterLayer);
  o->transform()->SetPosition(origin);
  o->AddComponent<MeshFilter>()->SetMesh(BuildWaterSurfaceMesh(local));
  auto* renderer = o->AddComponent<MeshRenderer>();
  // Foam where the water stands more than 3 above its calm surface.
  renderer->sharedMaterial = WaterMaterial(w.restTop + 3 - kObjectY);
  auto* box = o->AddComponent<BoxCollider>();
  box->SetCenter(w.trigger.center - origin);
  box->SetSize(w.trigger.Size());
  box->SetIsTrigger(true);

  auto* water = o->AddComponent<WaterDeform>();
  water->_force = 10;
  water->_intensity = 6;
  water->_effectRadius = 3;
  water->_effectLayerMask =
      LayerMask::Of({Layers::Default, Layers::Piece, Layers::Block, Layers::Car});
  water->_curve = WaveCurve();
  water->_curveNuke = DrainedWaveCurve();

  if (w.standing) {
    auto* standing = o->AddComponent<Water>();
    auto fallback = std::make_shared<Material>("Lit");
    fallback->SetMainColor(Color(0.55f, 0.75f, 0.95f, 1));
    standing->_fallbackWaterMaterial = fallback;
    SceneObject* splash = Instantiate(Effects::WaterSplash(), {}, {}, o->transform());
    standing->_splash = splash->GetComponent<ParticleSystem>();
    standing->_splashSounds = {SoundLibrary::Get(sounds::Splash1),
                               SoundLibrary::Get(sounds::Splash2)};
  }
  return water;
}

}  // namespace rubble
