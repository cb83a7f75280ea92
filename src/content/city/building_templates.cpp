/*
 * Turns short recipes of storey kinds and height ranges into building and city tile templates.
 * Each public list is made once, on its first call, and holds pointers into the store behind Keep;
 * the objects themselves are built later, when a template's builder runs. Strip and harbour
 * buildings go through BuildBuilding, while city tiles start from NodeBase and add either a
 * building spot or a decor mesh. The ground and decor meshes are cached and shared between tiles.
 */
#include "content/city/building_templates.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <string>

#include "city/building_spawner.h"
#include "city/city_spawner.h"
#include "content/city/city_materials.h"
#include "content/meshes/ground_meshes.h"
#include "content/meshes/palette.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace rubble {
namespace {

// With the upper bound left out, {3, 6} allows 3, 4 or 5 storeys.
struct Recipe {
  std::string name;
  std::vector<StoreyKind> kinds;
  int minStories, maxStories;  // drawn in [min, max)
};

// The pavement leaves (7 - 5) / 2 = 1 unit of street on each side of a tile, so two neighbours
// make a street two units wide.
constexpr float kNodeSize = 7;
constexpr float kPavementSize = 5;
constexpr float kKerb = 0.15f;

BuildingSpawner* AddSpawner(SceneObject* o, const Recipe& r) {
  auto* spawner = o->AddComponent<BuildingSpawner>();
  for (StoreyKind k : r.kinds) spawner->_buildings.push_back(&StoreyTemplate(k));
  spawner->_minStories = r.minStories;
  spawner->_maxStories = r.maxStories;
  return spawner;
}

// For the strip, the footprint is the largest half-size on each axis over all the recipe's kinds,
// so a mixed building such as MoonHab fits whichever of its storeys is the wider.
SceneObject* BuildBuilding(const Recipe& r, bool forStrip) {
  auto* root = SceneObject::Create("building");
  if (forStrip) {
    Vector2 half;
    for (StoreyKind k : r.kinds) {
      Vector2 h = FootprintHalfSize(StoreySize(k));
      half = {std::max(half.x, h.x), std::max(half.y, h.y)};
    }
    root->AddComponent<BuildingToSpawn>()->_dimensions = half;
  }
  AddSpawner(root, r);
  return root;
}

// Building and node templates live for the whole program.
const Template* Keep(Template t) {
  // A deque leaves its elements in place when it grows at the end, so pointers handed out earlier
  // stay valid; a vector could move them.
  static std::deque<Template> store;
  store.push_back(std::move(t));
  return &store.back();
}

std::vector<const Template*> MakeBuildings(const std::vector<Recipe>& recipes, bool forStrip) {
  std::vector<const Template*> out;
  out.reserve(recipes.size());
  for (const Recipe& r : recipes) {
    // The recipe is captured by value because the builder runs after the caller's temporary list
    // is gone.
    out.push_back(Keep(Template(r.name, [r, forStrip] { return BuildBuilding(r, forStrip); })));
  }
  return out;
}

// Dashed street edges along the four sides of a tile (half of each street's
// width belongs to each neighbour) and the pavement in the middle.
std::shared_ptr<Mesh> NodeGroundMesh() {
  static const std::shared_ptr<Mesh> mesh = [] {
    MeshBuilder b;
    const FaceStyle paint{Palette::LaneWhite, {}}, paving{Palette::Paving, {}},
        kerb{Palette::Kerb, {}};
    const float edge = 0.5f * kNodeSize - 0.1f;
    // The steps are -3, -1 and 1, which gives dashes from -3 to -2, -1 to 0 and 1 to 2 on each
    // side.
    for (float along = -3.0f; along < 3.0f; along += 2.0f)
      for (float s : {-1.0f, 1.0f}) {
        b.AddBox({along + 0.5f, 0.005f, s * edge}, {1.0f, 0.01f, 0.15f}, paint);
        b.AddBox({s * edge, 0.005f, along + 0.5f}, {0.15f, 0.01f, 1.0f}, paint);
      }
    b.AddBoxFaces({0, 0.5f * kKerb, 0}, {kPavementSize, kKerb, kPavementSize},
                  BoxStyles{kerb, kerb, kerb, paving, kerb, kerb});
    return b.Build();
  }();
  return mesh;
}

// The ground is drawn by the root, but the collider sits on a child in the ground layer. Its size
// and centre match the raised slab of NodeGroundMesh, so change them together.
SceneObject* NodeBase() {
  auto* node = SceneObject::Create("node");
  node->AddComponent<MeshFilter>()->SetMesh(NodeGroundMesh());
  node->AddComponent<MeshRenderer>()->sharedMaterial = CityMaterials::Lit();
  auto* pavement = SceneObject::Create("Pavement", node->transform());
  pavement->SetLayer(Layers::Ground);
  auto* box = pavement->AddComponent<BoxCollider>();
  box->SetSize({kPavementSize, kKerb, kPavementSize});
  box->SetCenter({0, 0.5f * kKerb, 0});
  return node;
}

SceneObject* BuildBuildingNode(const Recipe& r) {
  auto* node = NodeBase();
  auto* spot = SceneObject::Create("Building", node->transform());
  // Starts the building 0.01 above the pavement's top, clear of its collider.
  spot->transform()->SetLocalPosition({0, kKerb + 0.01f, 0});
  AddSpawner(spot, r);
  return node;
}

std::shared_ptr<Mesh> ParkMesh() {
  static const std::shared_ptr<Mesh> mesh = [] {
    MeshBuilder b;
    const FaceStyle grass{Palette::Grass, {}}, soil{Palette::Soil, {}};
    const FaceStyle leaves{{60, 140, 60, 255}, {}}, darkLeaves{{44, 112, 52, 255}, {}};
    // The lawn lies on the pavement from 0.15 to 0.21 and leaves a paved border 0.3 wide. The
    // trees stand at its top, hence the 0.06 added to their base.
    b.AddBoxFaces({0, kKerb + 0.03f, 0}, {4.4f, 0.06f, 4.4f},
                  BoxStyles{soil, soil, soil, grass, soil, soil});
    const Vector3 trees[] = {
        {-1.3f, 0, -1.2f}, {1.2f, 0, -1.4f}, {-1.1f, 0, 1.3f}, {1.4f, 0, 1.1f}, {0.1f, 0, 0.1f}};
    int i = 0;
    for (Vector3 t : trees) {
      Vector3 base = t + Vector3{0, kKerb + 0.06f, 0};
      // Trunk heights run 0.9, 1.15, 1.4, then repeat. The crown starts at 0.6 of the trunk, so
      // the two overlap without a gap.
      float h = 0.9f + 0.25f * static_cast<float>(i % 3);
      b.AddCylinder(base, {0, h, 0}, 0.12f, 5, soil, soil);
      b.AddFrustum(base + Vector3{0, h * 0.6f, 0}, {0, 1.6f, 0}, 0.75f, 0, 7,
                   i % 2 ? leaves : darkLeaves, i % 2 ? leaves : darkLeaves);
      ++i;
    }
    return b.Build();
  }();
  return mesh;
}

// The fountain is stacked from the pavement's top: a basin 0.4 high, a thin disc of water inside a
// rim 0.15 wide, then a column ending at 1.4, where the bowl begins. The four planters reach out
// to 2.2, within the pavement's edge at 2.5.
std::shared_ptr<Mesh> PlazaMesh() {
  static const std::shared_ptr<Mesh> mesh = [] {
    MeshBuilder b;
    const FaceStyle stone{Palette::Concrete, {}}, water{{60, 150, 220, 255}, {}},
        white{Palette::White, {}};
    const Vector3 base{0, kKerb, 0};
    b.AddCylinder(base, {0, 0.4f, 0}, 1.4f, 12, stone, stone);
    b.AddCylinder(base + Vector3{0, 0.4f, 0}, {0, 0.02f, 0}, 1.25f, 12, water, water);
    b.AddCylinder(base + Vector3{0, 0.4f, 0}, {0, 1.0f, 0}, 0.18f, 6, white, white);
    b.AddFrustum(base + Vector3{0, 1.4f, 0}, {0, 0.3f, 0}, 0.55f, 0.2f, 8, white, white);
    for (float s : {-1.0f, 1.0f}) {
      b.AddBox({s * 2.0f, kKerb + 0.25f, 0}, {0.4f, 0.5f, 1.2f}, {Palette::Soil, {}});
      b.AddBox({0, kKerb + 0.25f, s * 2.0f}, {1.2f, 0.5f, 0.4f}, {Palette::Soil, {}});
    }
    return b.Build();
  }();
  return mesh;
}

// The decor is only drawn; the pavement from NodeBase stays the tile's one collider.
SceneObject* BuildDecorNode(std::shared_ptr<Mesh> mesh) {
  auto* node = NodeBase();
  auto* decor = SceneObject::Create("Decor", node->transform());
  decor->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
  decor->AddComponent<MeshRenderer>()->sharedMaterial = CityMaterials::Lit();
  return node;
}

}  // namespace

Vector2 FootprintHalfSize(const Vector3& storeySize) {
  const float a = 0.5f * storeySize.x, b = 0.5f * storeySize.z;
  Vector2 half;
  // Takes the larger extent on each axis over yaws 0, 15, 30 and 45. A 2 x 2 storey has half-sizes
  // 1 and 1 unturned, but at 45 degrees it needs 0.71 + 0.71 = 1.41 on both.
  for (int yaw = 0; yaw <= 45; yaw += 15) {
    float c = std::cos(static_cast<float>(yaw) * Mathf::Deg2Rad);
    float s = std::sin(static_cast<float>(yaw) * Mathf::Deg2Rad);
    half = {std::max(half.x, a * c + b * s), std::max(half.y, a * s + b * c)};
  }
  return half;
}

const std::vector<const Template*>& DowntownBuildings() {
  static const std::vector<const Template*> t =
      MakeBuildings({{"DowntownOffice", {StoreyKind::Office}, 3, 6},
                     {"DowntownTower", {StoreyKind::Tower}, 4, 6},
                     {"DowntownShop", {StoreyKind::Shop}, 1, 3},
                     {"DowntownSunny", {StoreyKind::Sunny}, 2, 5},
                     {"DowntownSlate", {StoreyKind::Slate}, 2, 6}},
                    true);
  return t;
}

const std::vector<const Template*>& MoonBuildings() {
  static const std::vector<const Template*> t =
      MakeBuildings({{"MoonModule", {StoreyKind::MoonModule}, 1, 3},
                     {"MoonLab", {StoreyKind::MoonLab}, 1, 4},
                     {"MoonHab", {StoreyKind::MoonModule, StoreyKind::MoonLab}, 2, 4}},
                    true);
  return t;
}

// These carry no BuildingToSpawn, so nothing here measures a new storey kind: its size must be
// checked by hand against the spawner's limit.
const std::vector<const Template*>& HarbourBuildings() {
  static const std::vector<const Template*> t =
      MakeBuildings({{"HarbourWarehouse", {StoreyKind::HarbourTeal}, 1, 3},
                     {"HarbourStore", {StoreyKind::HarbourRust}, 1, 4},
                     {"HarbourTower", {StoreyKind::Tower, StoreyKind::Slate}, 2, 5}},
                    false);
  return t;
}

const std::vector<const Template*>& CityBlockNodes() {
  static const std::vector<const Template*> t = [] {
    const std::vector<Recipe> recipes = {
        {"NodeLow", {StoreyKind::Apartment, StoreyKind::Slate, StoreyKind::Tower}, 1, 3},
        {"NodeMid", {StoreyKind::Apartment, StoreyKind::Tower, StoreyKind::Slate}, 2, 5},
        {"NodeMidTowers", {StoreyKind::Tower, StoreyKind::HarbourTeal}, 3, 6},
        {"NodeTall", {StoreyKind::Tower, StoreyKind::Slate}, 4, 8},
    };
    std::vector<const Template*> nodes;
    // Two more than the recipes, for the park and the plaza added after them.
    nodes.reserve(recipes.size() + 2);
    for (const Recipe& r : recipes)
      nodes.push_back(Keep(Template(r.name, [r] { return BuildBuildingNode(r); })));
    nodes.push_back(Keep(Template("NodePark", [] { return BuildDecorNode(ParkMesh()); })));
    nodes.push_back(Keep(Template("NodePlaza", [] { return BuildDecorNode(PlazaMesh()); })));
    return nodes;
  }();
  return t;
}

}  // namespace rubble
