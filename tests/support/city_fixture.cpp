/*
 * Builds the parts of a test building: a storey with an intact block, a twin made of box pieces
 * and a mark for the section above, plus a roof, effects and a ground slab. Each template is made
 * on first use and kept in a static, so later calls in the same program share it. TestStorey ties
 * the others together by pointing its block at the dust, fire and roof templates, while MakeGround
 * puts a new object in the scene on each call.
 */
#include "support/city_fixture.h"

#include <map>
#include <memory>

#include "city/building_block.h"
#include "city/piece_rigidbody.h"
#include "city/start_asleep.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "pool/disable_on_start.h"
#include "pool/gfx_effect.h"
#include "support/play_fixture.h"

namespace rubble::test {
namespace {
std::shared_ptr<Mesh> BoxMesh(const Vector3& size) {
  auto m = std::make_shared<Mesh>();
  Vector3 h = size * 0.5f;
  // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is (h.x, -h.y,
  // h.z).
  for (int i = 0; i < 8; ++i)
    m->positions.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
  // Two triangles per face, wound so that Cross(b - a, c - a) points outward: 0, 2, 1 faces -z.
  // The order depends on the corner numbering above.
  m->indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  m->RecalculateNormals();
  m->RecalculateBounds();
  return m;
}

}  // namespace

const Template& TestDust() {
  return TestEffect("TestDust");
}
const Template& TestFire() {
  return TestEffect("TestFire");
}

const Template& TestRoof() {
  static Template t("TestRoof", [] {
    auto* roof = SceneObject::Create("roof");
    roof->AddComponent<BoxCollider>()->SetSize({4, 0.5f, 4});
    return roof;
  });
  return t;
}

const Template& TestStorey(const StoreyOptions& options) {
  static std::map<std::string, std::unique_ptr<Template>> made;
  // Every option is part of the key, or a call could get a storey cached for other settings. The
  // defaults give "TestStorey4s".
  std::string key = std::string(options.name) + std::to_string(options.pieces) +
                    (options.fire ? "f" : "") + (options.asleep ? "s" : "");
  auto& slot = made[key];
  if (slot) return *slot;
  // The builder keeps its own copy, because options may be a temporary that is gone once the
  // caller's statement ends.
  StoreyOptions o = options;
  slot = std::make_unique<Template>(options.name, [o] {
    auto* storey = SceneObject::Create("storey");
    auto* block = SceneObject::Create("Block", storey->transform());
    block->SetLayer(Layers::Block);
    auto* rb = block->AddComponent<Rigidbody>();
    rb->SetMass(1);  // light enough that resting never counts as a hard knock
    auto* box = block->AddComponent<BoxCollider>();
    box->SetSize({4, 3, 4});
    box->SetCenter({0, 1.5f, 0});
    if (o.asleep) block->AddComponent<StartAsleep>();
    auto* next = SceneObject::Create("NextSection", storey->transform());
    // The box spans y = 0 to 3, so the next section starts on its top face.
    next->transform()->SetLocalPosition({0, 3, 0});
    auto* twin = SceneObject::Create("Shattered", storey->transform());
    for (int i = 0; i < o.pieces; ++i) {
      auto* piece = SceneObject::Create("piece", twin->transform());
      piece->SetLayer(Layers::Piece);
      // Pieces fill layers of four, one per corner. Piece 5 lands at (1.5, 2.25, -1.5), in the
      // second layer. Eight pieces reach the block's full height of 3; more would rise above it.
      float x = -1.5f + 3.0f * static_cast<float>(i % 2);
      float z = -1.5f + 3.0f * static_cast<float>((i / 2) % 2);
      float y = 0.75f + 1.5f * static_cast<float>(i / 4);
      piece->transform()->SetLocalPosition({x, y, z});
      piece->AddComponent<Rigidbody>()->SetMass(5);
      piece->AddComponent<BoxCollider>()->SetSize({1, 1.5f, 1});
      piece->AddComponent<MeshFilter>()->SetMesh(BoxMesh({1, 1.5f, 1}));
      piece->AddComponent<MeshRenderer>();
      piece->AddComponent<PieceRigidbody>();
    }
    twin->AddComponent<DisableOnStart>();
    auto* bb = block->AddComponent<BuildingBlock>();
    bb->_shatteredBlock = twin;
    bb->_nextSection = next->transform();
    bb->_damagedPSPrefab = TestDust().Get<GfxEffect>();
    if (o.fire) bb->_firePSPrefab = TestFire().Get<GfxEffect>();
    bb->_roofPrefab = &TestRoof();
    return storey;
  });
  return *slot;
}

SceneObject* MakeGround(float halfSize) {
  auto* g = SceneObject::Create("ground");
  g->SetLayer(Layers::Ground);
  g->transform()->SetPosition({0, -0.5f, 0});
  g->AddComponent<BoxCollider>()->SetSize({halfSize * 2, 1, halfSize * 2});
  return g;
}

}  // namespace rubble::test
