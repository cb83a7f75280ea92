/*
 * Builds the roof object that caps a storey, one template for each storey kind. A table maps the
 * kind to a style, colours and a billboard flag; from these a mesh and a collider height are made
 * and cached, and the builder puts them on an object with a rigid body. The style and billboard
 * queries read the same table, so they agree with what is built.
 */
#include "content/city/roof_templates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "city/billboard.h"
#include "city/roof_knock.h"
#include "city/start_asleep.h"
#include "content/city/billboard_templates.h"
#include "content/city/city_materials.h"
#include "content/meshes/palette.h"
#include "content/meshes/roof_meshes.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace rubble {
namespace {

constexpr float kRoofMass = 0.5f;

struct RoofDesc {
  RoofStyle style;
  RoofLook look;
  bool billboard;
};

// Shape building, the billboard step and both public queries read this table, so a change to a row
// reaches them all.
RoofDesc DescOf(StoreyKind kind) {
  const RoofLook grey{{128, 130, 134, 255}, {176, 176, 170, 255}, Palette::Steel};
  const RoofLook dark{{92, 96, 104, 255}, {150, 150, 146, 255}, {200, 204, 210, 255}};
  const RoofLook snowy{Palette::Snow, {220, 210, 196, 255}, Palette::Brick};
  const RoofLook tiles{Palette::RoofTile, {200, 160, 130, 255}, Palette::Brick};
  const RoofLook moon{{226, 230, 238, 255}, {150, 154, 166, 255}, Palette::Steel};
  switch (kind) {
    case StoreyKind::Office:
      return {RoofStyle::Antenna, dark, true};
    case StoreyKind::Tower:
      return {RoofStyle::WaterTank, grey, false};
    case StoreyKind::Shop:
      return {RoofStyle::Flat, grey, true};
    case StoreyKind::Sunny:
      return {RoofStyle::Flat, dark, true};
    case StoreyKind::Slate:
      return {RoofStyle::Antenna, grey, false};
    case StoreyKind::HarbourTeal:
      return {RoofStyle::Flat, grey, false};
    case StoreyKind::HarbourRust:
      return {RoofStyle::WaterTank, dark, false};
    case StoreyKind::OldTownRose:
    case StoreyKind::OldTownCream:
    case StoreyKind::OldTownBlue:
      return {RoofStyle::Pitched, snowy, false};
    case StoreyKind::MoonModule:
      return {RoofStyle::Dome, moon, false};
    case StoreyKind::MoonLab:
      return {RoofStyle::Antenna, moon, false};
    case StoreyKind::Apartment:
      return {RoofStyle::Pitched, tiles, false};
  }
  // A kind without a case of its own still gets a roof: flat, grey and without a billboard.
  return {RoofStyle::Flat, grey, false};
}

// A slab with a low-poly dome of three bands and a porthole ring.
std::shared_ptr<Mesh> BuildDomeRoof(Vector2 footprint, const RoofLook& look) {
  MeshBuilder b;
  const FaceStyle trim{look.trim, {}}, shell{look.roof, {}}, ring{Palette::Glass, {}};
  b.AddBox({0, 0.1f, 0}, {footprint.x, 0.2f, footprint.y}, trim);
  // The dome spans 90% of the shorter side. On a 4 by 6 footprint r is 1.8, so the bands meet at
  // heights 0.2, 1.1, 1.76 and 2.0, with the radius shrinking from 1.8 to practically zero at the
  // top.
  const float r = 0.45f * std::min(footprint.x, footprint.y);
  const float angles[] = {0, 30, 60, 90};
  for (int i = 0; i < 3; ++i) {
    float a0 = angles[i] * Mathf::Deg2Rad, a1 = angles[i + 1] * Mathf::Deg2Rad;
    float y0 = 0.2f + r * std::sin(a0), y1 = 0.2f + r * std::sin(a1);
    b.AddFrustum({0, y0, 0}, {0, y1 - y0, 0}, r * std::cos(a0), r * std::cos(a1), 10,
                 i == 0 ? ring : shell, shell);
  }
  return b.Build();
}

struct RoofShape {
  std::shared_ptr<Mesh> mesh;
  // Height of the collision box above the roof's base, chosen per style and not measured from the
  // mesh.
  float colliderHeight;
};

RoofShape BuildRoofShape(StoreyKind kind) {
  const Vector3 size = StoreySize(kind);
  const Vector2 footprint{size.x, size.z};
  const RoofDesc d = DescOf(kind);
  switch (d.style) {
    case RoofStyle::Flat:
      return {BuildFlatRoof(footprint, d.look), 0.65f};
    case RoofStyle::Pitched: {
      float ridge = 0.45f * std::min(footprint.x, footprint.y);
      // The box stops at 0.6 of the ridge value: a shorter side of 4 gives 1.8 and a box 1.08
      // high.
      return {BuildPitchedRoof(footprint, ridge, d.look), 0.6f * ridge};
    }
    case RoofStyle::Antenna:
      // The middle argument grows with the storey's width, 2.4 for a width of 4, while the box
      // keeps the flat roof's height.
      return {BuildAntennaRoof(footprint, 1.2f + 0.3f * size.x, d.look), 0.65f};
    case RoofStyle::WaterTank:
      return {BuildWaterTankRoof(footprint, d.look), 0.65f};
    case RoofStyle::Dome:
      // Lower than the dome itself: with a shorter side of 4 the mesh reaches 2.0 and the box 1.4.
      return {BuildDomeRoof(footprint, d.look), 0.2f + 0.3f * std::min(size.x, size.z)};
  }
  return {BuildFlatRoof(footprint, d.look), 0.65f};
}

// Builds a kind's shape on first use and keeps it, so later roofs of that kind reuse one mesh.
// Slots are never cleared, which keeps the returned reference valid. The kind must lie below
// kStoreyKindCount, as the index is unchecked.
const RoofShape& ShapeOf(StoreyKind kind) {
  static std::array<std::unique_ptr<RoofShape>, kStoreyKindCount> made;
  auto& slot = made[static_cast<size_t>(kind)];
  if (!slot) slot = std::make_unique<RoofShape>(BuildRoofShape(kind));
  return *slot;
}

SceneObject* BuildRoof(StoreyKind kind) {
  const RoofShape& shape = ShapeOf(kind);
  const Vector3 size = StoreySize(kind);
  auto* roof = SceneObject::Create("roof");
  roof->AddComponent<MeshFilter>()->SetMesh(shape.mesh);
  roof->AddComponent<MeshRenderer>()->sharedMaterial = CityMaterials::Lit();
  auto* box = roof->AddComponent<BoxCollider>();
  box->SetSize({size.x, shape.colliderHeight, size.z});
  // Raised by half its height so that the box's underside lies at the roof's origin.
  box->SetCenter({0, 0.5f * shape.colliderHeight, 0});
  roof->AddComponent<Rigidbody>()->SetMass(kRoofMass);
  roof->AddComponent<StartAsleep>();
  roof->AddComponent<RoofKnock>();  // the spawner tells it which storey it caps
  if (DescOf(kind).billboard) {
    // At the back of the slab, facing the side-view camera.
    auto* spot = SceneObject::Create("BillboardSpot", roof->transform());
    spot->transform()->SetLocalPosition({0, 0.2f, 0.3f * size.z});
    spot->AddComponent<BillboardSpawner>()->_billboards = BillboardTemplates();
  }
  return roof;
}

}  // namespace

RoofStyle RoofStyleOf(StoreyKind kind) {
  return DescOf(kind).style;
}
bool RoofCarriesBillboard(StoreyKind kind) {
  return DescOf(kind).billboard;
}

const Template& RoofTemplate(StoreyKind kind) {
  // The first call creates the templates for all kinds, once; they are never replaced, so callers
  // may hold on to the reference.
  static const std::array<std::unique_ptr<Template>, kStoreyKindCount> templates = [] {
    std::array<std::unique_ptr<Template>, kStoreyKindCount> t;
    for (int k = 0; k < kStoreyKindCount; ++k) {
      auto each = static_cast<StoreyKind>(k);
      // The kind is captured by value, so each builder keeps its own after the loop moves on.
      t[static_cast<size_t>(k)] = std::make_unique<Template>("Roof" + std::to_string(k),
                                                             [each] { return BuildRoof(each); });
    }
    return t;
  }();
  return *templates[static_cast<size_t>(kind)];
}

}  // namespace rubble
