#include "content/city/city_templates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "city/building_spawner.h"
#include "city/car_manager.h"
#include "city/city_spawner.h"
#include "city/debris_edge.h"
#include "city/destroy_piece.h"
#include "content/city/building_templates.h"
#include "content/city/car_templates.h"
#include "content/city/city_materials.h"
#include "content/city/streets.h"
#include "content/effects/effects.h"
#include "content/meshes/mesh_builder.h"
#include "content/meshes/palette.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "pool/gfx_effect.h"

namespace rubble {
namespace {

constexpr float kStripGround = 14.2f;
constexpr float kSnowGround = 10.0f;
constexpr float kKillDepth = 30.0f;  // how far below the ground the kill volume starts
// The harbour's road runs along the quay's edge, between the warehouses and the water.
constexpr float kQuayRoadFront = -7.5f;
// The 3D city's east-west streets lie between its rows of 7-unit tiles.
constexpr float kGridRoadEnd = 46;
constexpr float kGridRoadOut = 160;
std::vector<float> GridStreetLines() {
  std::vector<float> z;
  for (int k = 0; k <= 10; ++k) z.push_back(-35.0f + 7.0f * static_cast<float>(k));
  return z;
}

// A side view's street: both lanes off the ends of the widest view, as near
// the buildings' plane (z = 0, where the bombs fall) as the storeys of the
// front row allow: a storey turned 45 degrees reaches 3.5 units out.
StreetLayout SideStreet(float road, float rightwardZ, float leftwardZ, int cityNumber) {
  StreetLayout l;
  l.leftY = l.rightY = road;
  l.rightwardZ = rightwardZ;
  l.leftwardZ = leftwardZ;
  l.cars = CityCars(cityNumber);
  return l;
}

int Clamp(int cityNumber) {
  return std::clamp(cityNumber, 0, kCityCount - 1);
}

// One ground slab: a static box collider on the ground layer and its mesh
// (top colour, side colour).
void AddSlab(SceneObject* ground, const char* name, const Vector3& min, const Vector3& max,
             Color32 top, Color32 sides, bool collide = true) {
  auto* slab = SceneObject::Create(name, ground->transform());
  slab->SetLayer(Layers::Ground);
  const Vector3 centre = (min + max) * 0.5f, size = max - min;
  slab->transform()->SetLocalPosition(centre);
  MeshBuilder b;
  const FaceStyle s{sides, {}}, t{top, {}};
  b.AddBoxFaces({}, size, BoxStyles{s, s, s, t, s, s});
  slab->AddComponent<MeshFilter>()->SetMesh(b.Build());
  slab->AddComponent<MeshRenderer>()->sharedMaterial = CityMaterials::Lit();
  if (collide) slab->AddComponent<BoxCollider>()->SetSize(size);
}

// A trigger far below the ground that removes whatever falls out of the world.
void AddKillVolume(SceneObject* ground, float groundTop) {
  auto* kill = SceneObject::Create("KillVolume", ground->transform());
  kill->transform()->SetLocalPosition({0, groundTop - kKillDepth - 20, 0});
  auto* box = kill->AddComponent<BoxCollider>();
  box->SetSize({800, 40, 800});
  box->SetIsTrigger(true);
  kill->AddComponent<DestroyPiece>();
}

SceneObject* DowntownGround() {
  auto* g = SceneObject::Create("DowntownGround");
  const float top = kStripGround;
  AddSlab(g, "Pavement", {-80, 0, -4.5f}, {80, top, 14}, Palette::Paving, Palette::Kerb);
  AddSlab(g, "Street", {-80, 0, -12}, {80, top - 0.15f, -4.5f}, Palette::Asphalt,
          {70, 72, 80, 255});
  AddKillVolume(g, top);
  return g;
}

SceneObject* HarbourGround() {
  auto* g = SceneObject::Create("HarbourGround");
  const float top = kStripGround;
  // The quay and its road go down to the harbour bed; the water itself is
  // the scene's wave-carrying surface (city_water.cpp).
  AddSlab(g, "Quay", {-100, -4, -3.5f}, {100, top, 14}, Palette::Paving, {150, 140, 126, 255});
  AddSlab(g, "QuayRoad", {-100, -4, kQuayRoadFront}, {100, top, -3.5f}, Palette::Asphalt,
          {150, 140, 126, 255});
  AddSlab(g, "HarbourBed", {-100, -4, -30}, {100, 3, kQuayRoadFront}, {150, 132, 96, 255},
          {120, 104, 76, 255});
  AddKillVolume(g, top);
  return g;
}

SceneObject* OldTownGround() {
  auto* g = SceneObject::Create("OldTownGround");
  const float top = kSnowGround;
  AddSlab(g, "Snow", {-80, -4, -4.5f}, {80, top, 16}, Palette::Snow, {214, 226, 240, 255});
  AddSlab(g, "Lane", {-80, -4, -12}, {80, top - 0.1f, -4.5f}, {226, 232, 240, 255},
          {184, 198, 216, 255});
  AddKillVolume(g, top);
  return g;
}

// The 3D city stands on a plain that runs out to the horizon, where the fog
// melts it into the sky. Rubble thrown past the edge of the play area goes
// in a puff of dust.
void AddDebrisEdge(SceneObject* ground, float groundTop, float reach) {
  const float thick = 20, high = 300;
  const Vector3 sides[4] = {{reach + thick / 2, 0, 0},
                            {-reach - thick / 2, 0, 0},
                            {0, 0, reach + thick / 2},
                            {0, 0, -reach - thick / 2}};
  for (int i = 0; i < 4; ++i) {
    auto* edge = SceneObject::Create("DebrisEdge", ground->transform());
    edge->transform()->SetLocalPosition(sides[i] + Vector3(0, groundTop + high / 2 - 40, 0));
    auto* box = edge->AddComponent<BoxCollider>();
    float across = 2 * reach + 2 * thick;
    box->SetSize(i < 2 ? Vector3(thick, high, across) : Vector3(across, high, thick));
    box->SetIsTrigger(true);
    edge->AddComponent<DebrisEdge>()->_dustPrefab = Effects::Dust().Get<GfxEffect>();
  }
}

SceneObject* BlockCityGround() {
  auto* g = SceneObject::Create("BlockCityGround");
  const float top = kStripGround;
  AddSlab(g, "Streets", {-36, top - 1, -36}, {36, top, 36}, Palette::Asphalt,
          Palette::DarkConcrete);
  AddSlab(g, "Fields", {-1500, top - 2, -1500}, {1500, top - 0.05f, 1500}, Palette::Meadow,
          Palette::Soil);
  // The east-west streets run on across the fields; their cars come and go
  // a little way out of town.
  for (float z : GridStreetLines())
    for (float side : {-1.0f, 1.0f}) {
      const float inner = side * 36, outer = side * kGridRoadOut;
      AddSlab(g, "Road", {std::min(inner, outer), top - 1, z - 1},
              {std::max(inner, outer), top, z + 1}, Palette::Asphalt, Palette::DarkConcrete);
    }
  AddDebrisEdge(g, top, 95);
  AddKillVolume(g, top);
  return g;
}

SceneObject* MoonGround() {
  auto* g = SceneObject::Create("MoonGround");
  const float top = kStripGround;
  AddSlab(g, "Regolith", {-80, 0, -12}, {80, top, 16}, Palette::MoonDust, {120, 120, 130, 255});
  // The rovers' track, packed darker by their wheels.
  AddSlab(g, "Track", {-80, top - 0.1f, -9}, {80, top + 0.02f, -5.6f}, {136, 136, 148, 255},
          {120, 120, 130, 255});
  AddKillVolume(g, top);
  return g;
}

CityType StripType(const std::vector<const Template*>& buildings) {
  CityType type;
  for (const Template* t : buildings) type._buildingsToSpawn.push_back(t->Get<BuildingToSpawn>());
  return type;
}

SceneObject* Downtown() {
  auto* root = SceneObject::Create("Downtown");
  CarManager* street =
      AddStreet(root->transform(), "Street", SideStreet(kStripGround - 0.15f, -7.9f, -6.3f, 0));
  auto* spawner = root->AddComponent<CitySpawner>();
  spawner->_cityTypes = {StripType(DowntownBuildings())};
  spawner->_carManager = street;
  return root;
}

SceneObject* Harbour() {
  auto* root = SceneObject::Create("Harbour");
  root->transform()->SetPosition({0, kStripGround + 0.01f, 0});
  auto* spawner = root->AddComponent<OrthoCitySpawner>();
  spawner->_buildingsToSpawn = HarbourBuildings();
  spawner->_numberToSpawn = 20;
  spawner->_spawnRange = {22.5f, 0, 1.2f};
  spawner->_carManager =
      AddStreet(root->transform(), "QuayRoad", SideStreet(kStripGround, -5.8f, -4.2f, 1));
  return root;
}

// Two staggered rows of houses; the back row stands a little taller so its
// gables show between the front ones.
SceneObject* OldTown() {
  auto* root = SceneObject::Create("OldTown");
  CarManager* street =
      AddStreet(root->transform(), "Lane", SideStreet(kSnowGround - 0.1f, -6.9f, -5.3f, 2));
  const std::vector<const Template*> houses = {&StoreyTemplate(StoreyKind::OldTownRose),
                                               &StoreyTemplate(StoreyKind::OldTownCream),
                                               &StoreyTemplate(StoreyKind::OldTownBlue)};
  int i = 0;
  for (float x = -23; x <= 20; x += 7.2f, ++i) {
    for (int row = 0; row < 2; ++row) {
      auto* spot = SceneObject::Create("House", root->transform());
      spot->transform()->SetLocalPosition({x + 3.6f * static_cast<float>(row), kSnowGround + 0.01f,
                                           7.5f * static_cast<float>(row)});
      auto* spawner = spot->AddComponent<BuildingSpawner>();
      spawner->_buildings = houses;
      spawner->_minStories = 1 + row;
      spawner->_maxStories = 3 + row;
      spawner->_carManager = street;
    }
  }
  return root;
}

SceneObject* BlockCity() {
  auto* root = SceneObject::Create("BlockCity");
  // Every east-west street, a lane each side of its middle line; cars come
  // in from the fields on the raycast to the road.
  std::vector<CarManager*> streets;
  for (float z : GridStreetLines()) {
    StreetLayout l;
    l.leftX = -kGridRoadEnd;
    l.rightX = kGridRoadEnd;
    l.leftY = l.rightY = kStripGround + 0.5f;
    // A storey turned 45 degrees reaches to 0.67 from the middle line.
    l.rightwardZ = z - 0.35f;
    l.leftwardZ = z + 0.35f;
    l.cars = CityCars(3);
    l.spawnMin = 2.5f;
    l.spawnMax = 5;
    l.maxCars = 8;
    l.raycastSpawn = true;
    streets.push_back(AddStreet(root->transform(), "Street", l));
  }
  for (int gz = 0; gz < 2; ++gz)
    for (int gx = 0; gx < 2; ++gx) {
      auto* grid = SceneObject::Create("Grid", root->transform());
      const float gridZ = 31.5f - 35.0f * static_cast<float>(gz);
      grid->transform()->SetLocalPosition(
          {-31.5f + 35.0f * static_cast<float>(gx), kStripGround, gridZ});
      auto* spawner = grid->AddComponent<CityBlockSpawner>();
      spawner->_nodes = CityBlockNodes();
      // Each row of tiles belongs to the street along its near (south) side.
      for (int row = 0; row < 5; ++row) {
        const float street = gridZ - 7.0f * static_cast<float>(row) - 3.5f;
        spawner->_carManagers.push_back(
            streets[static_cast<size_t>(std::lround((street + 35) / 7))]);
      }
    }
  return root;
}

SceneObject* MoonColony() {
  auto* root = SceneObject::Create("MoonColony");
  CarManager* track =
      AddStreet(root->transform(), "Track", SideStreet(kStripGround + 0.02f, -8, -6.4f, 4));
  // Flying cars cross the sky above the domes, one level each way.
  StreetLayout sky;
  sky.leftY = kStripGround + 9.5f;
  sky.rightY = kStripGround + 11.5f;
  sky.rightwardZ = -3;
  sky.leftwardZ = -3.8f;
  sky.cars = FlyingCars();
  sky.spawnMin = 2;
  sky.spawnMax = 4.5f;
  sky.maxCars = 6;
  AddStreet(root->transform(), "Skyway", sky);
  auto* spawner = root->AddComponent<CitySpawner>();
  spawner->_cityTypes = {StripType(MoonBuildings())};
  spawner->_carManager = track;
  return root;
}

}  // namespace

const Template& CityTemplate(int cityNumber) {
  static const std::array<Template, kCityCount> cities{{
      Template("Downtown", Downtown),
      Template("Harbour", Harbour),
      Template("OldTown", OldTown),
      Template("BlockCity", BlockCity),
      Template("MoonColony", MoonColony),
  }};
  return cities[static_cast<size_t>(Clamp(cityNumber))];
}

const Template& CityGround(int cityNumber) {
  static const std::array<Template, kCityCount> grounds{{
      Template("DowntownGround", DowntownGround),
      Template("HarbourGround", HarbourGround),
      Template("OldTownGround", OldTownGround),
      Template("BlockCityGround", BlockCityGround),
      Template("MoonGround", MoonGround),
  }};
  return grounds[static_cast<size_t>(Clamp(cityNumber))];
}

float GroundTop(int cityNumber) {
  return Clamp(cityNumber) == 2 ? kSnowGround : kStripGround;
}
float KillVolumeTop(int cityNumber) {
  return GroundTop(cityNumber) - kKillDepth;
}

CameraSetup CitySetup(int cityNumber) {
  CameraSetup s;
  const int n = Clamp(cityNumber);
  s.groundTop = GroundTop(n);
  if (n == 3) {
    // Looking north-east over the grids from their south side.
    s.orthographic = false;
    // Low enough over the city that the horizon shows above it.
    s.position = {0, kStripGround + 32, -82};
    s.eulerAngles = {18, 0, 0};
    s.fieldOfView = 52;
    s.background = {0.55f, 0.74f, 0.95f, 1};
    s.cameraBounds =
        Bounds::FromMinMax({-30, kStripGround + 20, -105}, {30, kStripGround + 60, -35});
    s.cityMinX = -35;
    s.cityMaxX = 35;
    s.fog = true;
    s.fogStart = 100;
    s.fogEnd = 1000;
    return s;
  }
  s.orthographic = true;
  s.eulerAngles = {0, 0, 0};
  s.orthographicSize = 12.5f;
  s.cityMinX = -28;
  s.cityMaxX = 23;
  // The frame shows x -25..20 (at 16:9) with the ground along its bottom.
  s.position = {-2.5f, s.groundTop + 8.3f, -50};
  s.cameraBounds = Bounds::FromMinMax({-20, s.groundTop + 6, -51}, {15, s.groundTop + 16, -49});
  // Wide enough that the tallest buildings (five storeys of towers
  // downtown, four at the harbour) clear the buttons along the top, and a
  // tall one at the left edge clears the time buttons below the title.
  switch (n) {
    case 0:
      s.background = {0.5f, 0.74f, 0.97f, 1};
      s.viewScale = 1.55f;
      break;
    case 1:
      s.background = {0.62f, 0.82f, 0.96f, 1};
      s.viewScale = 1.3f;
      // The quay stands higher, so the sea shows between it and the weapon bar.
      s.groundLine = 0.26f;
      break;
    case 2:
      s.background = {0.78f, 0.84f, 0.92f, 1};
      s.viewScale = 1.3f;
      break;
    default:
      s.background = {0.03f, 0.03f, 0.07f, 1};
      break;
  }
  return s;
}

}  // namespace rubble
