#include "content/city/storey_templates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "city/building_block.h"
#include "city/crumble.h"
#include "city/debris_collisions.h"
#include "city/piece_rigidbody.h"
#include "city/start_asleep.h"
#include "content/city/city_materials.h"
#include "content/city/roof_templates.h"
#include "content/effects/effects.h"
#include "content/fracture/fracture.h"
#include "content/meshes/palette.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "pool/disable_on_start.h"
#include "pool/gfx_effect.h"

namespace rubble {
namespace {

// The shared fracture of a kind: the pieces every copy of its twin uses.
struct StoreyPieces {
  std::shared_ptr<Mesh> intact;
  FractureResult fracture;
  std::vector<std::shared_ptr<Mesh>> hulls;  // one per piece, the hull points as positions
};

struct StoreyKindDesc {
  const char* name;
  Vector3 size;
  StoreyLook look;
  uint32_t seed;
};

// Widths are whole numbers of window columns (facade.h) so the pattern ends
// evenly at the corners; heights are whole floors of the pattern.
const std::array<StoreyKindDesc, kStoreyKindCount>& Kinds() {
  static const std::array<StoreyKindDesc, kStoreyKindCount> kinds{{
      {"Office", {5, 3, 5}, {{86, 146, 214, 255}, {70, 92, 120, 255}, Palette::Concrete, 0}, 11},
      {"Tower", {3, 3, 3}, {{236, 232, 220, 255}, {150, 150, 146, 255}, Palette::Concrete, 3}, 12},
      {"Shop", {6, 3, 4}, {Palette::Brick, {120, 70, 56, 255}, {170, 140, 120, 255}, 1}, 13},
      {"Sunny", {5, 3, 3}, {{246, 194, 60, 255}, {150, 120, 60, 255}, Palette::Concrete, 3}, 14},
      {"Slate", {3, 3, 3}, {{112, 150, 136, 255}, {70, 86, 80, 255}, Palette::DarkConcrete, 0}, 15},
      {"HarbourTeal", {3, 3, 3}, {Palette::Teal, {40, 90, 90, 255}, Palette::Concrete, 0}, 16},
      {"HarbourRust",
       {3, 3, 3},
       {{214, 104, 52, 255}, {110, 60, 40, 255}, Palette::Concrete, 3},
       17},
      {"OldTownRose",
       {3.75f, 4, 3.75f},
       {{232, 150, 160, 255}, {140, 96, 96, 255}, {190, 176, 160, 255}, 2},
       18},
      {"OldTownCream",
       {6.25f, 4, 3.75f},
       {{242, 218, 150, 255}, {150, 130, 96, 255}, {190, 176, 160, 255}, 2},
       19},
      {"OldTownBlue",
       {3.75f, 4, 3.75f},
       {{124, 168, 214, 255}, {80, 100, 130, 255}, {190, 176, 160, 255}, 2},
       20},
      {"MoonModule",
       {5, 2, 5},
       {{214, 218, 228, 255}, {150, 154, 166, 255}, Palette::MoonDust, 3},
       21},
      {"MoonLab", {3, 2, 3}, {{236, 160, 64, 255}, {150, 154, 166, 255}, Palette::MoonDust, 3}, 22},
      {"Apartment",
       {4, 3, 4},
       {{240, 170, 130, 255}, {140, 100, 86, 255}, Palette::Concrete, 0},
       23},
  }};
  return kinds;
}

constexpr float kHullScale = 0.9f;

const StoreyKindDesc& Desc(StoreyKind kind) {
  return Kinds()[static_cast<size_t>(kind)];
}

StoreyPieces Fracture(StoreyKind kind) {
  const StoreyKindDesc& d = Desc(kind);
  StoreyPieces p;
  p.intact = BuildStoreyMesh(d.size, d.look);
  FractureSettings settings;
  settings.size = d.size;
  settings.look = d.look;
  settings.pieceCount = SuggestedPieceCount(d.size);
  settings.seed = d.seed;
  p.fracture = FractureBox(settings);
  for (const FracturePiece& piece : p.fracture.pieces) {
    auto hull = std::make_shared<Mesh>();
    // Hulls a little smaller than the chunks: the fresh heap has room to
    // settle, so it slumps and the storeys above drop onto it.
    for (const Vector3& point : piece.hullPoints) hull->positions.push_back(point * kHullScale);
    hull->RecalculateBounds();
    p.hulls.push_back(hull);
  }
  return p;
}

std::array<std::unique_ptr<StoreyPieces>, kStoreyKindCount>& Fractured() {
  static std::array<std::unique_ptr<StoreyPieces>, kStoreyKindCount> made;
  return made;
}

// Fractured the first time a copy is built.
const StoreyPieces& StoreyPiecesOf(StoreyKind kind) {
  auto& slot = Fractured()[static_cast<size_t>(kind)];
  if (!slot) slot = std::make_unique<StoreyPieces>(Fracture(kind));
  return *slot;
}

// Large pieces keep their hull, so heaps pile up as they look. A small piece
// collides as a box of its own volume along its bounds, which is far cheaper
// and looks the same at its size.
void AddPieceCollider(SceneObject* piece, const FracturePiece& cell,
                      const std::shared_ptr<Mesh>& hull) {
  if (DebrisCollisions::IsLarge(piece)) {
    auto* c = piece->AddComponent<MeshCollider>();
    c->SetConvex(true);
    c->SetSharedMesh(hull);
    return;
  }
  const Bounds& b = cell.mesh->bounds();
  Vector3 size = b.Size();
  float boxVolume = size.x * size.y * size.z;
  float fit = boxVolume > 0 ? std::cbrt(cell.volume / boxVolume) : 1.0f;
  auto* box = piece->AddComponent<BoxCollider>();
  box->SetCenter(b.center);
  box->SetSize(size * (fit * kHullScale));
}

void AddPieces(SceneObject* twin, const StoreyPieces& pieces) {
  const auto& cells = pieces.fracture.pieces;
  for (size_t i = 0; i < cells.size(); ++i) {
    auto* piece = SceneObject::Create("piece", twin->transform());
    piece->SetLayer(Layers::Piece);
    piece->transform()->SetLocalPosition(cells[i].centroid);
    auto* rb = piece->AddComponent<Rigidbody>();
    rb->SetMass(std::max(cells[i].volume * kPieceDensity, 0.05f));
    // A little damping so rubble settles (and merges) soon after it lands.
    rb->SetDrag(0.05f);
    rb->SetAngularDrag(0.4f);
    piece->AddComponent<MeshFilter>()->SetMesh(cells[i].mesh);
    AddPieceCollider(piece, cells[i], pieces.hulls[i]);
    piece->AddComponent<MeshRenderer>()->sharedMaterial = CityMaterials::Facade();
    piece->AddComponent<PieceRigidbody>();
  }
}

SceneObject* BuildStorey(StoreyKind kind) {
  const StoreyKindDesc& d = Desc(kind);
  const StoreyPieces& pieces = StoreyPiecesOf(kind);
  auto* storey = SceneObject::Create("storey");

  auto* block = SceneObject::Create("Block", storey->transform());
  block->SetLayer(Layers::Block);
  block->AddComponent<MeshFilter>()->SetMesh(pieces.intact);
  block->AddComponent<MeshRenderer>()->sharedMaterial = CityMaterials::Facade();
  auto* box = block->AddComponent<BoxCollider>();
  box->SetSize(d.size);
  box->SetCenter({0, 0.5f * d.size.y, 0});
  block->AddComponent<Rigidbody>()->SetMass(kBlockMass);
  block->AddComponent<StartAsleep>();

  auto* next = SceneObject::Create("NextSection", storey->transform());
  next->transform()->SetLocalPosition({0, d.size.y, 0});

  auto* twin = SceneObject::Create("Shattered", storey->transform());
  AddPieces(twin, pieces);
  // The heap slumps onto its own plot rather than spreading into the next
  // building, and its top heaves hard into the storey above, which breaks.
  auto* crumble = twin->AddComponent<Crumble>();
  crumble->_heaveAbove = 0.6f * d.size.y;
  crumble->_outwardSpeed = 1.0f;
  crumble->_heaveSpeed = 5.0f;
  twin->AddComponent<DisableOnStart>();

  auto* bb = block->AddComponent<BuildingBlock>();
  bb->_shatteredBlock = twin;
  bb->_forceRequiredToShatter = kShatterImpulse;
  bb->_nextSection = next->transform();
  bb->_damagedPSPrefab = Effects::Dust().Get<GfxEffect>();
  bb->_firePSPrefab = Effects::Fire().Get<GfxEffect>();
  bb->_roofPrefab = &RoofTemplate(kind);
  return storey;
}

}  // namespace

std::shared_ptr<const Mesh> FracturedHullOf(const Mesh* pieceMesh) {
  for (const auto& kind : Fractured()) {
    if (!kind) continue;
    const auto& cells = kind->fracture.pieces;
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i].mesh.get() == pieceMesh) return kind->hulls[i];
  }
  return nullptr;
}

Vector3 StoreySize(StoreyKind kind) {
  return Desc(kind).size;
}

const Template& StoreyTemplate(StoreyKind kind) {
  static const std::array<std::unique_ptr<Template>, kStoreyKindCount> templates = [] {
    std::array<std::unique_ptr<Template>, kStoreyKindCount> t;
    for (int k = 0; k < kStoreyKindCount; ++k) {
      auto each = static_cast<StoreyKind>(k);
      t[static_cast<size_t>(k)] = std::make_unique<Template>(
          std::string(Desc(each).name) + "Storey", [each] { return BuildStorey(each); });
    }
    return t;
  }();
  return *templates[static_cast<size_t>(kind)];
}

}  // namespace rubble
