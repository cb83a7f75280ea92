/*
 * Checks the storey templates, spawner footprints, ground, layer matrix and built scenes of the
 * cities, partly by reading template prototypes and partly by running physics on live copies.
 * Tests of the second kind instantiate or build, call Step, and then read blocks, pieces and the
 * static counters of the shatter code. Step runs fifty times per simulated second, which turns the
 * step counts below into times. Tests that shatter a block step the scene first, then reach the
 * loose pieces through the block's ShatteredBlock().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "city/building_block.h"
#include "city/building_spawner.h"
#include "city/city_spawner.h"
#include "city/combine_shatter_mesh.h"
#include "city/debris_collisions.h"
#include "city/piece_rigidbody.h"
#include "city/shatter_all.h"
#include "city/shatter_queue.h"
#include "city/start_asleep.h"
#include "content/city/building_templates.h"
#include "content/city/city_templates.h"
#include "content/city/destruction_scene.h"
#include "content/city/layer_collisions.h"
#include "content/city/roof_templates.h"
#include "content/city/storey_templates.h"
#include "content/effects/effects.h"
#include "content/fracture/fracture.h"
#include "content/weapons/bomb_templates.h"
#include "content/weapons/ufo_templates.h"
#include "content/weapons/volcano_templates.h"
#include "game/city_controller.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "pool/gfx_effect.h"
#include "pool/pool_manager.h"
#include "support/game_fixture.h"

namespace rubble {
namespace {

class CityContentTest : public test::GameTest {
 protected:
  // The kill volume test leans on this value: in three seconds a body falls 0.5 * 9.81 * 3 * 3,
  // about 44 units.
  CityContentTest() { Physics::SetGravity({0, -9.81f, 0}); }
  // Inactive objects are skipped by default. Tests compare this list before and after a shatter,
  // and count on broken blocks no longer appearing in it.
  static std::vector<BuildingBlock*> Blocks(bool includeInactive = false) {
    return SceneGraph::Current().FindObjectsOfType<BuildingBlock>(includeInactive);
  }
};

// There is no range check, so callers must stay within 0 to kStoreyKindCount - 1. The loop over
// kinds also needs the enum to run from zero without gaps.
StoreyKind Kind(int k) {
  return static_cast<StoreyKind>(k);
}

// Reads prototypes only and steps no physics. The searches below pass true so that parts which are
// switched off in the prototype are found as well.
TEST_F(CityContentTest, EveryStoreyKindIsABlockWithATwinOfHeavyPieces) {
  // Collects mesh addresses across all kinds. Two kinds sharing one mesh would leave the set
  // smaller than kStoreyKindCount and fail the check after the loop.
  std::set<const Mesh*> intactMeshes;
  int largePieces = 0;
  for (int k = 0; k < kStoreyKindCount; ++k) {
    SCOPED_TRACE(StoreyTemplate(Kind(k)).name());
    const Vector3 size = StoreySize(Kind(k));
    SceneObject* storey = StoreyTemplate(Kind(k)).Prototype();
    auto* block = storey->GetComponentInChildren<BuildingBlock>(true);
    // ASSERT rather than EXPECT wherever a pointer is used further down: the test has to stop here
    // instead of dereferencing null.
    ASSERT_NE(block, nullptr);
    SceneObject* b = block->sceneObject();
    EXPECT_EQ(b->layer(), Layers::Block);
    ASSERT_NE(b->GetComponent<Rigidbody>(), nullptr);
    EXPECT_FLOAT_EQ(b->GetComponent<Rigidbody>()->mass(), kBlockMass);
    EXPECT_NE(b->GetComponent<StartAsleep>(), nullptr);
    ASSERT_NE(b->GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(b->GetComponent<BoxCollider>()->size(), size);
    ASSERT_NE(b->GetComponent<MeshFilter>(), nullptr);
    intactMeshes.insert(b->GetComponent<MeshFilter>()->sharedMesh.get());
    EXPECT_FLOAT_EQ(block->ForceRequiredToShatter(), kShatterImpulse);
    EXPECT_NE(block->_damagedPSPrefab.Get(), nullptr);
    EXPECT_NE(block->_firePSPrefab.Get(), nullptr);
    // Compared by address: the block must refer to the roof template of its own kind, not merely
    // to one that looks alike.
    EXPECT_EQ(block->_roofPrefab, &RoofTemplate(Kind(k)));
    ASSERT_TRUE(block->_nextSection);
    // The anchor for the next storey lies exactly one storey height up, so stacked storeys meet
    // without a gap. With Office storeys of height 3, the third stands 6 above the first, as the
    // collapse test expects.
    EXPECT_NEAR(block->_nextSection->localPosition().y, size.y, 1e-5f);

    SceneObject* twin = block->ShatteredBlock();
    ASSERT_NE(twin, nullptr);
    auto pieces = twin->GetComponentsInChildren<PieceRigidbody>(true);
    // The count must follow from the same size as the intact box, so changing a storey's size
    // means rebuilding its twin with a matching number of pieces.
    EXPECT_EQ(static_cast<int>(pieces.size()), SuggestedPieceCount(size));
    EXPECT_GE(pieces.size(), 10u);
    EXPECT_LE(pieces.size(), 30u);
    float mass = 0;
    size_t vertices = 0;
    int large = 0;
    for (PieceRigidbody* p : pieces) {
      SceneObject* o = p->sceneObject();
      EXPECT_EQ(o->layer(), Layers::Piece);
      auto* rb = o->GetComponent<Rigidbody>();
      auto* mf = o->GetComponent<MeshFilter>();
      ASSERT_TRUE(rb && mf && o->GetComponent<MeshRenderer>());
      // Large pieces collide as their hull, small ones as a box inside their bounds.
      std::vector<Collider*> colliders;
      // Fetches every collider on the piece, so one that carried both a hull and a box would fail
      // the count instead of passing on the first match.
      o->GetComponents(colliders);
      ASSERT_EQ(colliders.size(), 1u);
      const Bounds& b = mf->sharedMesh->bounds();
      if (DebrisCollisions::IsLarge(o)) {
        auto* hull = o->GetComponent<MeshCollider>();
        ASSERT_NE(hull, nullptr);
        EXPECT_TRUE(hull->convex());
        ++large;
      } else {
        auto* box = o->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->center(), b.center);
        // The box has to be tighter than the mesh on each axis but not shrink to a speck: a piece
        // 1 unit wide needs a box wider than 0.4 and narrower than 1.
        for (int axis = 0; axis < 3; ++axis) {
          EXPECT_GT(box->size()[axis], 0.4f * b.Size()[axis]);
          EXPECT_LT(box->size()[axis], b.Size()[axis]);
        }
      }
      EXPECT_LE(mf->sharedMesh->vertexCount(), 96u);
      vertices += mf->sharedMesh->vertexCount();
      mass += rb->mass();
    }
    // Integer division rounds the average down, so 1215 vertices over 20 pieces counts as 60 and
    // passes.
    EXPECT_LE(vertices / pieces.size(), 60u);           // small flat-shaded chunks
    EXPECT_LT(large, static_cast<int>(pieces.size()));  // some are always small
    largePieces += large;
    // Mass follows volume: the pieces together weigh the whole box.
    EXPECT_NEAR(mass, size.x * size.y * size.z * kPieceDensity, 0.02f * mass);
  }
  EXPECT_EQ(intactMeshes.size(), static_cast<size_t>(kStoreyKindCount));
  EXPECT_GT(largePieces, 20);  // the bigger storeys break into some large pieces
}

// Pieces are paired by index, which relies on both copies listing their children in the same
// order. The mesh checks compare handles, not vertices, so an equal but separate mesh fails.
TEST_F(CityContentTest, CopiesShareTheirMeshesAndHulls) {
  for (StoreyKind kind : {StoreyKind::Office, StoreyKind::OldTownCream}) {
    SceneObject* a = Instantiate(StoreyTemplate(kind), {0, 0, 0});
    SceneObject* b = Instantiate(StoreyTemplate(kind), {20, 0, 0});
    auto pa = a->GetComponentsInChildren<PieceRigidbody>(true);
    auto pb = b->GetComponentsInChildren<PieceRigidbody>(true);
    ASSERT_EQ(pa.size(), pb.size());
    for (size_t i = 0; i < pa.size(); ++i) {
      EXPECT_EQ(pa[i]->sceneObject()->GetComponent<MeshFilter>()->sharedMesh,
                pb[i]->sceneObject()->GetComponent<MeshFilter>()->sharedMesh);
      const ColliderShape& sa = pa[i]->sceneObject()->GetComponent<Collider>()->localShape();
      const ColliderShape& sb = pb[i]->sceneObject()->GetComponent<Collider>()->localShape();
      EXPECT_EQ(sa.kind, sb.kind);
      EXPECT_EQ(sa.mesh, sb.mesh);  // hulls are shared (boxes have none)
      EXPECT_EQ(sa.size, sb.size);
    }
    EXPECT_EQ(a->GetComponentInChildren<MeshFilter>()->sharedMesh,
              b->GetComponentInChildren<MeshFilter>()->sharedMesh);
  }
}

// Treats _dimensions as half-extents. A 4 by 4 storey needs at least 2 on each axis for its sides
// and about 2.83 on x for its diagonal.
TEST_F(CityContentTest, StripDimensionsCoverTheFootprintAtEveryYaw) {
  for (const auto* list : {&DowntownBuildings(), &MoonBuildings()})
    for (const Template* t : *list) {
      auto* spawn = t->Get<BuildingToSpawn>();
      auto* spawner = t->Get<BuildingSpawner>();
      ASSERT_TRUE(spawn && spawner) << t->name();
      EXPECT_GE(spawner->_minStories, 1);
      for (const Template* storey : spawner->_buildings) {
        Vector3 size = storey->Prototype()->GetComponentInChildren<BoxCollider>(true)->size();
        // At 45 degrees a square footprint reaches half its diagonal.
        EXPECT_GE(spawn->_dimensions.x, 0.5f * size.x);
        EXPECT_GE(spawn->_dimensions.y, 0.5f * size.z);
        // Only exactly square footprints are held to the diagonal; oblong ones need to cover just
        // their half sides.
        if (size.x == size.z) {
          EXPECT_GE(spawn->_dimensions.x, 0.5f * size.x * std::sqrt(2.0f) - 1e-4f);
        }
      }
    }
  // The rectangle spawner's test cube (half-size 1.8) keeps square harbour
  // footprints of up to 3.6 from overlapping.
  for (const Template* t : HarbourBuildings())
    for (const Template* storey : t->Get<BuildingSpawner>()->_buildings)
      EXPECT_LE(storey->Prototype()->GetComponentInChildren<BoxCollider>(true)->size().x, 3.6f);
}

class CityBuildTest : public CityContentTest, public ::testing::WithParamInterface<int> {};

TEST_P(CityBuildTest, CityStandsOnItsGroundAndKeepsStanding) {
  const int number = GetParam();
  // City number n is scene n * 3, so city 2 is built as scene 6.
  BuildDestructionScene(number * 3);
  auto blocks = Blocks();
  // Guards the loops below, which would pass without checking anything if the scene came out
  // empty.
  ASSERT_GT(blocks.size(), 5u);
  const float ground = GroundTop(number);
  const CameraSetup setup = CitySetup(number);
  for (BuildingBlock* b : blocks) {
    Vector3 p = b->transform()->position();
    EXPECT_GT(p.y, KillVolumeTop(number));
    EXPECT_GE(p.y, ground - 0.01f);
    EXPECT_GE(p.x, setup.cityMinX);
    EXPECT_LE(p.x, setup.cityMaxX);
  }
  // Three seconds of standing: nothing knocks itself apart, nothing falls out.
  Step(150);
  // Three views of the same rule: no block counted as shattered, none gone from the active list,
  // and no loose piece registered for merging.
  EXPECT_EQ(BuildingBlock::ShatteredCount(), 0);
  EXPECT_EQ(Blocks().size(), blocks.size());
  for (BuildingBlock* b : Blocks()) EXPECT_GE(b->transform()->position().y, ground - 0.05f);
  EXPECT_TRUE(CombineShatterMesh::_pieceRigidbodies.empty());
}

INSTANTIATE_TEST_SUITE_P(AllCities, CityBuildTest, ::testing::Range(0, kCityCount));

TEST_F(CityContentTest, ShatteringEveryBlockLeavesNoneIntactAndTheRubbleSettles) {
  BuildDestructionScene(0);
  // Taken before the break, because afterwards the active list is expected to be empty.
  size_t count = Blocks().size();
  Step(2);
  ShatterAllBlocks();
  // So many breaks are spread over a few frames.
  for (int i = 0; i < 10 && ShatterQueue::Waiting() > 0; ++i) Step(1);
  EXPECT_TRUE(Blocks().empty());
  EXPECT_EQ(BuildingBlock::ShatteredCount(), static_cast<int>(count));
  // Twins have at least ten pieces, so the average must exceed nine: 40 blocks would need more
  // than 360 registered pieces.
  EXPECT_GT(CombineShatterMesh::_pieceRigidbodies.size(), count * 9);
  Step(1000);  // 20 s: the rubble comes to rest and merges
  EXPECT_GT(CombineShatterMesh::CombinedVertexCount(), 0u);
}

TEST_F(CityContentTest, KillVolumeBelowEveryGroundRemovesWhatFallsOffTheWorld) {
  for (int number = 0; number < kCityCount; ++number) {
    if (number == 3) continue;  // the 3D city's plain runs to the horizon (its edge: below)
    SCOPED_TRACE(number);
    SceneObject* ground = Instantiate(CityGround(number), {}, {});
    // Off the end of the ground, so it falls past it into the volume.
    SceneObject* lost = Instantiate(StoreyTemplate(StoreyKind::Tower), {200, GroundTop(number), 0});
    SceneObject* block = lost->GetComponentInChildren<BuildingBlock>()->sceneObject();
    // A Ref turns empty when its object is destroyed, so it can be tested after the fall. The raw
    // pointer is used only while the block still exists.
    Ref<SceneObject> blockRef = block;
    Step(3);  // past its start asleep
    // The block starts asleep, and a sleeping body would hang in the air instead of falling into
    // the volume.
    block->GetComponent<Rigidbody>()->WakeUp();
    Step(150);  // three seconds: a fall of 44 units
    EXPECT_FALSE(blockRef);
    Destroy(lost);
    // Ground and storey are removed and one step is run before the next city, so that grounds do
    // not pile up in the same scene.
    Destroy(ground);
    Step(1);
  }
}

TEST_F(CityContentTest, RubbleThrownPastTheEdgeOfTheThreeDimensionalCityGoesInDust) {
  SceneObject::Create("Pool")->AddComponent<PoolManager>();
  Instantiate(CityGround(3), {}, {});
  // A camera that sees both heaps and the edge (pieces out of every view go anyway).
  auto* eye = SceneObject::Create("Main Camera");
  eye->transform()->SetPositionAndRotation({75, 30, -40}, Quaternion::Euler(20, 0, 0));
  eye->AddComponent<Camera>()->fieldOfView = 90;
  // Places a storey with its base on the ground of city 3 and returns its block. The two heaps
  // differ only in their distance from the edge.
  auto heap = [&](float x) {
    SceneObject* storey = Instantiate(StoreyTemplate(StoreyKind::Tower), {x, GroundTop(3), 0});
    return storey->GetComponentInChildren<BuildingBlock>();
  };
  BuildingBlock* flung = heap(85);  // ten units inside the edge
  BuildingBlock* stays = heap(60);
  Step(3);
  flung->Shatter(0);
  stays->Shatter(0);
  std::vector<Ref<SceneObject>> thrown, kept;
  for (PieceRigidbody* p : flung->ShatteredBlock()->GetComponentsInChildren<PieceRigidbody>()) {
    // In the 60 steps that follow, 1.2 seconds, this speed would carry a piece 48 units, far
    // beyond the ten that separate it from the edge. The upward 8 alone keeps it airborne for
    // about 1.6 seconds.
    p->_rigidbody->SetVelocity({40, 8, 0});
    thrown.push_back(p->sceneObject());
  }
  for (PieceRigidbody* p : stays->ShatteredBlock()->GetComponentsInChildren<PieceRigidbody>())
    kept.push_back(p->sceneObject());
  // With no pieces collected, the loop that expects them to be gone would prove nothing.
  ASSERT_GT(thrown.size(), 2u);
  const std::string dust = Effects::Dust().name();
  size_t waiting = PoolManager::Waiting(dust);  // the blocks' own dust is out already
  Step(60);
  for (auto& p : thrown) EXPECT_FALSE(p);
  for (auto& p : kept) EXPECT_TRUE(p);
  // Fewer idle dust effects than before means the pool has handed out more for the pieces that
  // vanished.
  EXPECT_LT(PoolManager::Waiting(dust), waiting);
}

TEST_F(CityContentTest, ShatteredHeapSpreadsOutAndHeavesAtTheTop) {
  SceneObject::Create("Pool")->AddComponent<PoolManager>();
  Instantiate(CityGround(0), {}, {});
  SceneObject* storey = Instantiate(StoreyTemplate(StoreyKind::Office), {0, 14.21f, 0});
  auto* block = storey->GetComponentInChildren<BuildingBlock>();
  Step(3);
  block->Shatter(0);
  Step(2);  // the heap moves from the first step after the switch-on
  auto pieces = block->ShatteredBlock()->GetComponentsInChildren<PieceRigidbody>();
  // Sums how fast each piece moves away from the storey's vertical axis. A piece at local (3, 1,
  // 0) with velocity (1, 2, 0.5) has the direction (1, 0, 0) and adds 1.
  float outward = 0;
  for (PieceRigidbody* p : pieces) {
    Vector3 local = p->transform()->position() - Vector3{0, 14.21f, 0};
    Vector3 v = p->_rigidbody->velocity();
    outward += Vector3::Dot(Vector3{local.x, 0, local.z}.Normalized(), Vector3{v.x, 0, v.z});
    // Only the top two fifths must heave: for an Office storey of height 3, pieces above 1.8.
    if (local.y > 0.6f * StoreySize(StoreyKind::Office).y) {
      EXPECT_GT(v.y, 0.5f);
    }
  }
  // An average, so single pieces may move inward as long as the heap as a whole spreads.
  EXPECT_GT(outward / static_cast<float>(pieces.size()), 0.5f);
  // A twin that was only built (and switched off at start) never moved.
  SceneObject* other = Instantiate(StoreyTemplate(StoreyKind::Office), {30, 14.21f, 0});
  Step(3);
  for (auto* rb : other->GetComponentsInChildren<Rigidbody>(true))
    if (rb->sceneObject()->layer() == Layers::Piece) {
      EXPECT_EQ(rb->velocity(), Vector3());
    }
}

TEST_F(CityContentTest, LayerMatrixLetsEveryGameLayerCollide) {
  // Switches one pair off beforehand, so the test shows that ConfigureLayerCollisions turns it
  // back on rather than finding it on by default.
  Physics::IgnoreLayerCollision(Layers::Piece, Layers::Block, true);
  ConfigureLayerCollisions();
  const int layers[] = {Layers::Default, Layers::Piece, Layers::Block, Layers::Ground,
                        Layers::UFO,     Layers::Car,   Layers::Cable};
  // The one exception: the UFO's saucer glides past the standing city.
  auto exempt = [](int a, int b) {
    // Tests both orders because the loops below visit each pair as (a, b) and as (b, a), along
    // with each layer against itself.
    return (a == Layers::UFO && (b == Layers::Default || b == Layers::Block)) ||
           (b == Layers::UFO && (a == Layers::Default || a == Layers::Block));
  };
  for (int a : layers)
    for (int b : layers)
      EXPECT_EQ(Physics::GetIgnoreLayerCollision(a, b), exempt(a, b)) << a << " " << b;
  // Fireballs burn through roofs and props and strike the rest.
  for (int a : layers)
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(a, WeaponTemplates::kFireballLayer),
              a == Layers::Default)
        << a;
  // The UFO's blast leaves through its own ship and hits everything else.
  for (int a : layers)
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(a, WeaponTemplates::kUfoBlastLayer),
              a == Layers::UFO)
        << a;
  // Projectiles released together pass through each other, and hit everything else.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(WeaponTemplates::kProjectileLayer,
                                               WeaponTemplates::kProjectileLayer));
  for (int a : layers)
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(a, WeaponTemplates::kProjectileLayer)) << a;
}

TEST_F(CityContentTest, ShatteringTheGroundStoreyBringsARealBuildingDown) {
  // The heap's slump is random; a fixed seed makes the run repeat exactly.
  Random::ForceSeed(8);
  SceneObject::Create("Pool")->AddComponent<PoolManager>();
  Instantiate(CityGround(0));
  SceneObject* spot;
  {
    // The list and the storey limits are set before the scope closes. The storeys are looked up
    // straight after it, with no Step between, so assignments made later would miss the spawning.
    SceneGraph::CreationScope scope;
    spot = SceneObject::Create("building");
    spot->transform()->SetPosition({0, 14.21f, 0});
    auto* spawner = spot->AddComponent<BuildingSpawner>();
    spawner->_buildings = {&StoreyTemplate(StoreyKind::Office)};
    spawner->_minStories = 3;
    // The upper limit is exclusive: 3 and 4 give exactly three storeys, which the indices below
    // depend on.
    spawner->_maxStories = 4;
  }
  auto storeys = spot->GetComponentsInChildren<BuildingBlock>();
  ASSERT_EQ(storeys.size(), 3u);
  Step(100);  // standing still for two seconds
  for (BuildingBlock* b : storeys) EXPECT_FALSE(b->_shattered);
  // Two Office heights above the base. The small tolerance allows for settling but not for a
  // storey that has slid or sunk.
  EXPECT_NEAR(storeys[2]->transform()->position().y, 14.21f + 6, 0.05f);
  storeys[0]->Shatter(0);
  // Only the lowest storey is broken by hand; the two above must shatter from their own fall
  // within these five seconds.
  Step(250);
  EXPECT_TRUE(storeys[1]->_shattered);
  EXPECT_TRUE(storeys[2]->_shattered);
  // Lifts the fixed seed so that later tests in the same process do not inherit it.
  Random::ForceSeed(std::nullopt);
}

}  // namespace
}  // namespace rubble
