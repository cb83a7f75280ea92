#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "city/combine_shatter_mesh.h"
#include "city/debris_manager.h"
#include "city/piece_rigidbody.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "support/city_fixture.h"
#include "support/game_fixture.h"

namespace rubble {
namespace {

// A piece with a mesh of `vertices` vertices (triangles of the first three).
// Pieces are kept apart (a new body wakes the bodies it touches).
PieceRigidbody* MakePiece(int vertices, Vector3 at, bool asleep = true) {
  static int made = 0;
  if (at == Vector3::Zero()) at = {0, 0, 3.0f * static_cast<float>(++made)};
  auto* o = SceneObject::Create("piece");
  o->SetLayer(Layers::Piece);
  o->transform()->SetPosition(at);
  auto mesh = std::make_shared<Mesh>();
  mesh->positions.assign(static_cast<size_t>(vertices), Vector3{});
  mesh->positions[0] = {0, 0, 0};
  mesh->positions[1] = {1, 0, 0};
  mesh->positions[2] = {0, 1, 0};
  mesh->indices = {0, 1, 2};
  o->AddComponent<MeshFilter>()->SetMesh(mesh);
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  o->AddComponent<BoxCollider>();
  auto* p = o->AddComponent<PieceRigidbody>();
  if (asleep) rb->Sleep();
  CombineShatterMesh::_pieceRigidbodies.push_back(p);
  return p;
}

class MergeTest : public test::GameTest {
 protected:
  MergeTest() {
    {
      // Built in one batch so the fields are set before Awake, as content does.
      SceneGraph::CreationScope scope;
      auto* o = SceneObject::Create("Combine");
      auto* first = SceneObject::Create("mesh", o->transform());
      first->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>("Lit");
      firstFilter = first->AddComponent<MeshFilter>();
      combine = o->AddComponent<CombineShatterMesh>();
      combine->_shatteredBuildingMF = firstFilter;
    }
    combine->CancelInvoke();  // the tests call the pass themselves
  }
  size_t Vertices(MeshFilter* mf) { return mf->sharedMesh ? mf->sharedMesh->vertexCount() : 0; }
  CombineShatterMesh* combine;
  MeshFilter* firstFilter;
};

TEST_F(MergeTest, NothingRestingChangesNothingButDropsTheDead) {
  PieceRigidbody* awake = MakePiece(10, {}, false);
  PieceRigidbody* dead = MakePiece(10, {});
  dead->sceneObject()->Destroy();
  Step(1);
  auto before = firstFilter->sharedMesh;
  combine->CombineShatteredMesh();
  EXPECT_EQ(firstFilter->sharedMesh, before);  // no rebuild
  ASSERT_EQ(CombineShatterMesh::_pieceRigidbodies.size(), 1u);
  EXPECT_EQ(CombineShatterMesh::_pieceRigidbodies[0].Get(), awake);
}

TEST_F(MergeTest, RestingPiecesLosePhysicsAndLandInTheCombinedMeshWhereTheyRest) {
  PieceRigidbody* p = MakePiece(3, {5, 2, 1});
  PieceRigidbody* awake = MakePiece(3, {0, 0, 0}, false);
  Step(1);
  combine->CombineShatteredMesh();
  Step(1);  // destroys happen at the end of the frame
  EXPECT_FALSE(p->sceneObject()->activeSelf());
  EXPECT_EQ(p->sceneObject()->GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(p->sceneObject()->GetComponent<Collider>(), nullptr);
  EXPECT_TRUE(awake->sceneObject()->activeSelf());
  ASSERT_EQ(Vertices(firstFilter), 3u);
  EXPECT_EQ(firstFilter->sharedMesh->positions[1], Vector3(6, 2, 1));
  EXPECT_EQ(CombineShatterMesh::_pieceRigidbodies.size(), 1u);
  EXPECT_FALSE(p->IsRestingAfterMoved());  // no body: never resting again
}

// The pieces drawn as themselves and, for those in the combined mesh, where
// they went: each merged piece's three vertices, once.
struct Drawn {
  std::vector<PieceRigidbody*> active, merged;
};
Drawn Split(const std::vector<PieceRigidbody*>& pieces) {
  Drawn d;
  for (PieceRigidbody* p : pieces)
    (p->sceneObject()->activeSelf() ? d.active : d.merged).push_back(p);
  return d;
}
void ExpectMergedOnce(const Drawn& d, const Mesh* mesh, size_t vertices) {
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->vertexCount(), vertices);
  std::multiset<std::tuple<float, float, float>> corners;
  for (size_t v = 0; v < vertices; v += 3)
    corners.insert({mesh->positions[v].x, mesh->positions[v].y, mesh->positions[v].z});
  for (PieceRigidbody* p : d.merged) {
    const Vector3 at = p->transform()->position();
    EXPECT_EQ(corners.count({at.x, at.y, at.z}), 1u) << "a merged piece at " << at.x;
  }
  for (PieceRigidbody* p : d.active) {
    const Vector3 at = p->transform()->position();
    EXPECT_EQ(corners.count({at.x, at.y, at.z}), 0u) << "a piece still drawn by itself at " << at.x;
  }
}

// A pass takes at most a thousand pieces, the newest first, and a frame's
// share of them at a time; in every frame each piece is drawn once, either
// by itself or in the combined mesh.
TEST_F(MergeTest, APassTakesTheNewestThousandAFrameShareAtATime) {
  std::vector<PieceRigidbody*> pieces;
  for (int i = 0; i < 1001; ++i)
    pieces.push_back(MakePiece(3, {3.0f * static_cast<float>(i), 10, 0}));
  Step(1);
  const size_t share = static_cast<size_t>(combine->_mergesPerFrame);
  ASSERT_GT(share, 0u);
  ASSERT_LT(share, 1000u);
  combine->CombineShatteredMesh();
  size_t merged = 0;
  int frames = 0;
  for (;;) {
    Drawn d = Split(pieces);
    ASSERT_LE(d.merged.size(), merged + share) << "frame " << frames;
    merged = d.merged.size();
    ExpectMergedOnce(d, firstFilter->sharedMesh.get(), 3 * merged);
    for (PieceRigidbody* p : d.merged) EXPECT_NE(p, pieces[0]);  // the oldest waits
    if (!combine->PassGoesOn()) break;
    Step(1);
    ++frames;
  }
  EXPECT_EQ(merged, 1000u);
  EXPECT_LE(frames, static_cast<int>((1000 + share - 1) / share));
  ASSERT_EQ(CombineShatterMesh::_pieceRigidbodies.size(), 1u);
  EXPECT_EQ(CombineShatterMesh::_pieceRigidbodies[0].Get(), pieces[0]);
  Step(5);
  EXPECT_TRUE(pieces[0]->sceneObject()->activeSelf());  // until the next pass
  combine->CombineShatteredMesh();
  EXPECT_TRUE(CombineShatterMesh::_pieceRigidbodies.empty());
  ExpectMergedOnce(Split(pieces), firstFilter->sharedMesh.get(), 3003);
  EXPECT_FALSE(combine->PassGoesOn());
}

// Run by its timer, the pass never takes more than a frame's share in a
// frame, the frame of the timer included, and keeps up with a heap that
// comes to rest a piece at a time.
TEST_F(MergeTest, NoFrameMergesMoreThanItsShare) {
  combine->_mergesPerFrame = 7;
  combine->InvokeRepeating(&CombineShatterMesh::CombineShatteredMesh, 0.5f, 0.5f);
  std::vector<PieceRigidbody*> pieces;
  for (int i = 0; i < 40; ++i)
    pieces.push_back(MakePiece(3, {3.0f * static_cast<float>(i), 10, 0}));
  size_t merged = 0;
  int firstMergeFrame = -1;
  for (int frame = 0; frame < 60; ++frame) {
    // Pieces keep coming to rest while a pass goes on.
    if (frame % 4 == 0) {
      PieceRigidbody* p = MakePiece(3, {3.0f * static_cast<float>(pieces.size()), 10, 0});
      pieces.push_back(p);
    }
    Step(1, 0.02f);
    const size_t now = Split(pieces).merged.size();
    EXPECT_LE(now - merged, 7u) << "frame " << frame;
    if (now > 0 && firstMergeFrame < 0) firstMergeFrame = frame;
    merged = now;
  }
  EXPECT_NEAR(firstMergeFrame, 24, 1);  // the first pass, half a second in
  ExpectMergedOnce(Split(pieces), firstFilter->sharedMesh.get(), 3 * merged);
  Step(30, 0.02f);  // the next pass takes the rest
  EXPECT_EQ(Split(pieces).active.size(), 0u);
  ExpectMergedOnce(Split(pieces), firstFilter->sharedMesh.get(), 3 * pieces.size());
  EXPECT_TRUE(CombineShatterMesh::_pieceRigidbodies.empty());
}

TEST_F(MergeTest, FullMeshSplitsIntoANewMeshObject) {
  // 63 000 already merged, then pieces of 600 (fits: 63 600) and 500 (64 100: new mesh).
  MakePiece(63000, {});
  Step(1);
  combine->CombineShatteredMesh();
  ASSERT_EQ(Vertices(firstFilter), 63000u);
  MakePiece(500, {});
  MakePiece(600, {});  // the newest is walked first
  Step(1);
  combine->CombineShatteredMesh();
  EXPECT_EQ(Vertices(firstFilter), 63600u);
  MeshFilter* current = combine->_shatteredBuildingMF.Get();
  ASSERT_NE(current, firstFilter);
  EXPECT_EQ(current->sceneObject()->name(), "mesh");
  EXPECT_EQ(current->transform()->parent(), combine->transform());
  EXPECT_EQ(Vertices(current), 500u);
  auto* renderer = current->sceneObject()->GetComponent<MeshRenderer>();
  EXPECT_EQ(renderer->sharedMaterial,
            firstFilter->sceneObject()->GetComponent<MeshRenderer>()->sharedMaterial);
}

TEST_F(MergeTest, ReachingExactlyTheLimitSplitsBeforeThatPiece) {
  MakePiece(63000, {});
  Step(1);
  combine->CombineShatteredMesh();
  MakePiece(7, {});
  MakePiece(1000, {});  // newest: 63 000 + 1 000 = 64 000, the limit itself
  Step(1);
  combine->CombineShatteredMesh();
  EXPECT_EQ(Vertices(firstFilter), 63000u);
  EXPECT_EQ(Vertices(combine->_shatteredBuildingMF.Get()), 1007u);
  EXPECT_EQ(CombineShatterMesh::CombinedMeshCount(), 2);
}

// A heap at rest: the merged piece's neighbours keep their sleep and their
// support, and what falls on the merged rubble later lands on it.
TEST_F(MergeTest, MergedRubbleStaysSolidAndItsNeighboursStayAsleep) {
  test::MakeGround();
  auto resting = [](Vector3 at) {
    PieceRigidbody* p = MakePiece(3, at, false);
    p->_rigidbody->SetUseGravity(true);
    return p;
  };
  PieceRigidbody* bottom = resting({0, 0.5f, 0});
  PieceRigidbody* above = resting({0, 1.5f, 0});
  PieceRigidbody* beside = resting({1.05f, 0.5f, 0});
  bottom->sceneObject()->GetComponent<Collider>()->SetCollisionGroup(5);
  // Only the bottom piece waits to merge; the others stand for the rest of a heap.
  CombineShatterMesh::_pieceRigidbodies.assign({bottom});
  Step(100);
  ASSERT_TRUE(above->_rigidbody->IsSleeping() && beside->_rigidbody->IsSleeping());
  combine->CombineShatteredMesh();
  for (int i = 0; i < 60; ++i) {
    Step();
    EXPECT_TRUE(above->_rigidbody->IsSleeping()) << "step " << i;
    EXPECT_TRUE(beside->_rigidbody->IsSleeping()) << "step " << i;
  }
  EXPECT_FALSE(bottom->sceneObject()->activeSelf());
  EXPECT_NEAR(above->transform()->position().y, 1.5f, 0.02f);
  // The merged piece left a static copy of its collider, group and all,
  // under the combined mesh it joined.
  Transform* solid = firstFilter->transform()->Find("solid rubble");
  ASSERT_NE(solid, nullptr);
  ASSERT_EQ(solid->childCount(), 1);
  auto* copy = solid->GetChild(0)->sceneObject()->GetComponent<BoxCollider>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->collisionGroup(), 5);
  EXPECT_EQ(copy->attachedRigidbody(), nullptr);
  EXPECT_NEAR(copy->transform()->position().y, 0.5f, 0.02f);
  // Moved aside, the upper piece falls to the ground; a piece dropped where
  // the merged one lies lands on it.
  above->transform()->SetPosition({-3, 2, 0});
  PieceRigidbody* dropped = resting({0, 3, 0});
  Step(100);
  EXPECT_NEAR(dropped->transform()->position().y, 1.5f, 0.05f);
  EXPECT_NEAR(above->transform()->position().y, 0.5f, 0.05f);
}

// A heap merged over several frames: the pieces resting on those that merge
// keep their sleep and their place from the first frame to the last.
TEST_F(MergeTest, AHeapMergedOverSeveralFramesStaysAsleepAndStanding) {
  test::MakeGround();
  combine->_mergesPerFrame = 3;
  auto resting = [](Vector3 at) {
    PieceRigidbody* p = MakePiece(3, at, false);
    p->_rigidbody->SetUseGravity(true);
    return p;
  };
  std::vector<PieceRigidbody*> bottom, top;
  for (int i = 0; i < 8; ++i) {
    const float x = 1.05f * static_cast<float>(i);
    bottom.push_back(resting({x, 0.5f, 0}));
    top.push_back(resting({x, 1.5f, 0}));
  }
  // Only the bottom row waits to merge; the top one stands for the rest of a heap.
  CombineShatterMesh::_pieceRigidbodies.assign(bottom.begin(), bottom.end());
  Step(100);
  for (PieceRigidbody* p : top) ASSERT_TRUE(p->_rigidbody->IsSleeping());
  for (PieceRigidbody* p : bottom) ASSERT_TRUE(p->_rigidbody->IsSleeping());
  combine->CombineShatteredMesh();
  int frames = 0;
  for (int i = 0; i < 60; ++i) {
    frames += combine->PassGoesOn();
    Step();
    for (PieceRigidbody* p : top) {
      EXPECT_TRUE(p->_rigidbody->IsSleeping()) << "step " << i;
      EXPECT_NEAR(p->transform()->position().y, 1.5f, 0.02f) << "step " << i;
    }
  }
  EXPECT_GE(frames, 2);  // three frames of three, three and two
  EXPECT_EQ(Split(bottom).active.size(), 0u);
  ExpectMergedOnce(Split(bottom), firstFilter->sharedMesh.get(), 24);
  Transform* solid = firstFilter->transform()->Find("solid rubble");
  ASSERT_NE(solid, nullptr);
  EXPECT_EQ(solid->childCount(), 8);
}

// Loading the scene again while a pass goes on: the old pass ends with its
// scene, and the new scene's passes merge its own pieces, each once, and
// drop every entry left from before.
TEST_F(MergeTest, LoadingTheSceneAgainWhileAPassGoesOnStartsClean) {
  std::vector<Ref<PieceRigidbody>> built;
  SceneManager::Register("Rubble", [&] {
    built.clear();
    {
      SceneGraph::CreationScope scope;
      auto* o = SceneObject::Create("Combine");
      auto* first = SceneObject::Create("mesh", o->transform());
      first->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>("Lit");
      o->AddComponent<CombineShatterMesh>()->_shatteredBuildingMF =
          first->AddComponent<MeshFilter>();
    }
    for (int i = 0; i < 120; ++i)
      built.emplace_back(MakePiece(3, {3.0f * static_cast<float>(i), 10, 0}));
  });
  ASSERT_TRUE(SceneManager::LoadSceneNow("Rubble"));
  auto pass = [] { return SceneGraph::Current().FindObjectOfType<CombineShatterMesh>(); };
  Step(26, 0.02f);  // the first pass starts and goes on
  ASSERT_TRUE(pass()->PassGoesOn());
  std::vector<Ref<PieceRigidbody>> before = built;
  SceneManager::LoadScene("Rubble");
  Step(1, 0.02f);
  for (const Ref<PieceRigidbody>& p : before) EXPECT_FALSE(p);
  EXPECT_FALSE(pass()->PassGoesOn());
  EXPECT_EQ(CombineShatterMesh::CombinedVertexCount(), 0u);
  size_t live = 0;
  for (const Ref<PieceRigidbody>& p : CombineShatterMesh::_pieceRigidbodies)
    live += p.Get() != nullptr;
  EXPECT_EQ(live, 120u);  // the old scene's entries wait to be dropped
  Step(60, 0.02f);        // its own passes
  std::vector<PieceRigidbody*> pieces;
  for (const Ref<PieceRigidbody>& p : built) pieces.push_back(p.Get());
  EXPECT_EQ(Split(pieces).active.size(), 0u);
  ExpectMergedOnce(Split(pieces), pass()->_shatteredBuildingMF->sharedMesh.get(), 360);
  EXPECT_EQ(CombineShatterMesh::CombinedMeshCount(), 1);
  EXPECT_TRUE(CombineShatterMesh::_pieceRigidbodies.empty());
}

// With a lifetime, rubble merges in batches of a quarter lifetime; a batch
// whose newest piece has lain a lifetime sinks away with its solid copies,
// and takes newer rubble that overlaps it along.
TEST_F(MergeTest, RubbleOutlivingItsLifetimeSinksAwayBatchByBatch) {
  CombineShatterMesh::_lifetime = 30;
  Ref<MeshFilter> first(firstFilter);
  MakePiece(3, {1, 0, 0});
  Step(1);
  combine->CombineShatteredMesh();  // t = 0: the first batch
  Step(40, 0.25f);
  MakePiece(3, {50, 0, 0});
  Step(1);
  combine->CombineShatteredMesh();  // t = 10: a batch of its own, far away
  Ref<MeshFilter> second = combine->_shatteredBuildingMF;
  ASSERT_NE(second.Get(), firstFilter);
  EXPECT_EQ(Vertices(second.Get()), 3u);
  Step(60, 0.25f);
  MakePiece(3, {1.5f, 0.5f, 0});  // t = 25, on the first batch's rubble
  Step(1);
  combine->CombineShatteredMesh();
  Ref<MeshFilter> third = combine->_shatteredBuildingMF;
  ASSERT_NE(third.Get(), second.Get());
  Step(20, 0.25f);
  EXPECT_NE(first->transform()->Find("solid rubble"), nullptr);
  combine->CombineShatteredMesh();  // t = 30: the first batch is due, the third lies on it
  Step(1);
  EXPECT_EQ(first->transform()->Find("solid rubble"), nullptr);  // its colliders go at once
  EXPECT_EQ(third->transform()->Find("solid rubble"), nullptr);
  EXPECT_NE(second->transform()->Find("solid rubble"), nullptr);
  Step(4, 0.25f);
  ASSERT_TRUE(first);
  EXPECT_LT(first->transform()->position().y, -0.05f);  // sinking
  EXPECT_EQ(second->transform()->position().y, 0);
  Step(12, 0.25f);
  EXPECT_FALSE(first);
  EXPECT_FALSE(third);
  ASSERT_TRUE(second);
  EXPECT_EQ(CombineShatterMesh::CombinedMeshCount(), 1);
  // New rubble goes into a fresh mesh, never into one that fades.
  MakePiece(3, {-50, 0, 0});
  Step(1);
  combine->CombineShatteredMesh();
  EXPECT_EQ(Vertices(combine->_shatteredBuildingMF.Get()), 3u);
  EXPECT_EQ(CombineShatterMesh::CombinedMeshCount(), 2);
  Step(24, 0.25f);  // t ≈ 41: the second batch's time
  combine->CombineShatteredMesh();
  Step(16, 0.25f);
  EXPECT_FALSE(second);
  EXPECT_EQ(CombineShatterMesh::CombinedMeshCount(), 1);
}

// A batch gathers rubble from all over the city: one whose pieces lie either
// side of an older heap, touching none of it, stays when that heap goes.
TEST_F(MergeTest, RubbleAStreetAwayStaysWhenAnOlderHeapFades) {
  CombineShatterMesh::_lifetime = 30;
  Ref<MeshFilter> first(firstFilter);
  MakePiece(3, {1, 0, 0});
  Step(1);
  combine->CombineShatteredMesh();  // t = 0: the first batch
  Step(40, 0.25f);
  MakePiece(3, {-20, 0, 0});
  MakePiece(3, {20, 0, 0});
  Step(1);
  combine->CombineShatteredMesh();  // t = 10: a batch whose mesh spans the first
  Ref<MeshFilter> second = combine->_shatteredBuildingMF;
  ASSERT_NE(second.Get(), firstFilter);
  Step(80, 0.25f);
  combine->CombineShatteredMesh();  // t = 30: the first batch is due
  Step(16, 0.25f);
  EXPECT_FALSE(first);
  ASSERT_TRUE(second);
  EXPECT_NE(second->transform()->Find("solid rubble"), nullptr);
  EXPECT_EQ(second->transform()->position().y, 0);
}

TEST_F(MergeTest, KeptRubbleStaysForGood) {
  MakePiece(3, {});
  Step(1);
  combine->CombineShatteredMesh();
  Step(800, 0.25f);
  combine->CombineShatteredMesh();
  Step(1);
  EXPECT_EQ(combine->_shatteredBuildingMF.Get(), firstFilter);
  EXPECT_EQ(Vertices(firstFilter), 3u);
  EXPECT_NE(firstFilter->transform()->Find("solid rubble"), nullptr);
}

TEST_F(MergeTest, PieceWokenBeforeThePassStays) {
  PieceRigidbody* p = MakePiece(3, {});
  Step(1);
  p->sceneObject()->GetComponent<Rigidbody>()->WakeUp();
  combine->CombineShatteredMesh();
  EXPECT_TRUE(p->sceneObject()->activeSelf());
  EXPECT_EQ(CombineShatterMesh::_pieceRigidbodies.size(), 1u);
}

TEST_F(MergeTest, PassRunsEveryHalfSecondByItself) {
  combine->InvokeRepeating(&CombineShatterMesh::CombineShatteredMesh, 0.5f, 0.5f);
  MakePiece(3, {});
  Step(24, 0.02f);
  EXPECT_EQ(Vertices(firstFilter), 0u);
  Step(2, 0.02f);
  EXPECT_EQ(Vertices(firstFilter), 3u);
}

TEST_F(MergeTest, PieceLeavingEveryCameraIsDestroyed) {
  auto* camObj = SceneObject::Create("cam");
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 10;
  camObj->transform()->SetPosition({0, 0, -20});
  PieceRigidbody* p = MakePiece(3, {0, 0, 0}, false);
  p->sceneObject()->AddComponent<MeshRenderer>();
  Ref<SceneObject> ref(p->sceneObject());
  Step(2);
  EXPECT_TRUE(ref);
  p->transform()->SetPosition({500, 0, 0});
  Step(3);
  EXPECT_FALSE(ref);
  combine->CombineShatteredMesh();
  EXPECT_TRUE(CombineShatterMesh::_pieceRigidbodies.empty());
}

TEST_F(MergeTest, PieceMapHoldsPieceLayerObjectsThatExistedAtCreation) {
  PieceRigidbody* p = MakePiece(3, {});
  auto* other = SceneObject::Create("not a piece");
  auto* bodiless = SceneObject::Create("bodiless piece");
  bodiless->SetLayer(Layers::Piece);
  auto* map = SceneObject::Create("Debris")->AddComponent<DebrisManager>();
  PieceRigidbody* late = MakePiece(3, {});
  Rigidbody* body = nullptr;
  EXPECT_TRUE(map->TryGetPiece(p->sceneObject(), body));
  EXPECT_EQ(body, p->sceneObject()->GetComponent<Rigidbody>());
  EXPECT_TRUE(map->TryGetPiece(bodiless, body));
  EXPECT_EQ(body, nullptr);
  EXPECT_FALSE(map->TryGetPiece(other, body));
  EXPECT_FALSE(map->TryGetPiece(late->sceneObject(), body));
  EXPECT_EQ(DebrisManager::Instance(), map);
}

}  // namespace
}  // namespace rubble
