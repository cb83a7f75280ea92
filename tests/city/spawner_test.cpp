/*
 * Wakes city spawners under a forced random seed and checks what they put in the scene. Spawn
 * creates the object, lets the test fill in the fields and only then lets it wake; except for
 * billboards, placing is finished when Spawn returns, so results are read without a Step. Random
 * placement is checked by rules that hold for any draw, such as allowed angles, spacing and
 * ranges, and by counts. Templates are mostly function-local statics, which lets captureless setup
 * lambdas refer to them.
 */
#include <gtest/gtest.h>

#include <set>

#include "city/billboard.h"
#include "city/building_block.h"
#include "city/building_spawner.h"
#include "city/city_spawner.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "pool/pool_manager.h"
#include "support/city_fixture.h"
#include "support/game_fixture.h"

namespace rubble {
namespace {

class SpawnerTest : public test::GameTest {
 protected:
  SpawnerTest() {
    SceneObject::Create("Pool")->AddComponent<PoolManager>();
    Random::ForceSeed(5);
  }
  // The forced seed is static state that outlives the test, so it is cleared here.
  ~SpawnerTest() override { Random::ForceSeed(std::nullopt); }

  // Builds a spawner object with its fields set before it wakes.
  template <class T, class F>
  T* Spawn(Vector3 at, F setup) {
    // The scope is still open while setup runs and closes on return, which is when the spawner
    // wakes. Fields set after that would come too late for its placing.
    SceneGraph::CreationScope scope;
    auto* o = SceneObject::Create("spawner");
    o->transform()->SetPosition(at);
    T* s = o->AddComponent<T>();
    setup(s);
    return s;
  }
  std::vector<BuildingBlock*> Storeys(Behaviour* spawner) {
    return spawner->sceneObject()->GetComponentsInChildren<BuildingBlock>(true);
  }
};

TEST_F(SpawnerTest, BuildingsHaveOneOrTwoStoreysOfOneTemplateAndYaw) {
  std::set<size_t> counts;
  std::set<int> yaws;
  for (int i = 0; i < 40; ++i) {
    // A seed per building makes the forty draws repeatable and still varied enough to give both
    // storey counts.
    Random::ForceSeed(static_cast<uint32_t>(i));
    auto* s = Spawn<BuildingSpawner>({i * 10.0f, 0, 0}, [](BuildingSpawner* b) {
      b->_buildings = {&test::TestStorey({4, false, true, "A"}),
                       &test::TestStorey({4, false, true, "B"})};
    });
    auto blocks = Storeys(s);
    counts.insert(blocks.size());
    std::set<std::string> names;
    std::set<int> buildingYaws;
    for (BuildingBlock* b : blocks) {
      // The storey object carries its template's name, so a single name in the set means that A
      // and B were not mixed.
      names.insert(b->transform()->parent()->sceneObject()->name());
      // Rounding and the remainder fold a yaw of 359.9999 into 0, so float noise does not count as
      // a second angle.
      buildingYaws.insert(static_cast<int>(std::lround(b->transform()->eulerAngles().y)) % 360);
    }
    EXPECT_EQ(names.size(), 1u);
    EXPECT_EQ(buildingYaws.size(), 1u);
    yaws.insert(*buildingYaws.begin());
    // Storeys stack on their predecessor's next section, each a child of the one below.
    if (blocks.size() == 2) {
      EXPECT_NEAR(blocks[1]->transform()->position().y, 3, 1e-4);
      EXPECT_EQ(blocks[0]->_aboveBlock.Get(), blocks[1]);
      EXPECT_TRUE(blocks[1]->transform()->IsChildOf(blocks[0]->transform()->parent()));
    }
    // The shattered twins hang directly under the spawner, not in the chain of storeys, where each
    // is a child of the one below.
    for (BuildingBlock* b : blocks)
      EXPECT_EQ(b->ShatteredBlock()->transform()->parent(), s->transform());
  }
  EXPECT_EQ(counts, (std::set<size_t>{1, 2}));
  for (int y : yaws) EXPECT_TRUE(y == 0 || y == 15 || y == 30 || y == 45) << y;
  // Guards against a yaw that is allowed but hardly varies: at least three of the four angles must
  // turn up.
  EXPECT_GE(yaws.size(), 3u);
}

TEST_F(SpawnerTest, RoofSitsOnTheTopStoreyUnlessNoRoof) {
  for (bool noRoof : {false, true}) {
    auto* s = Spawn<BuildingSpawner>({0, 0, noRoof ? 50.0f : 0.0f}, [&](BuildingSpawner* b) {
      b->_buildings = {&test::TestStorey()};
      b->_minStories = 3;
      // The upper limit is exclusive: 3 and 4 give exactly three storeys. At 3 units each, that
      // puts the roof at 9.
      b->_maxStories = 4;
      b->_noRoof = noRoof;
    });
    // Stays null when no direct child of the spawner is a roof, which is what the second run
    // expects.
    Transform* roof = nullptr;
    for (Transform* c : s->transform()->children())
      if (c->sceneObject()->name() == "TestRoof") roof = c;
    if (noRoof) {
      EXPECT_EQ(roof, nullptr);
    } else {
      ASSERT_NE(roof, nullptr);
      EXPECT_NEAR(roof->position().y, 9, 1e-4);
    }
    EXPECT_EQ(Storeys(s).size(), 3u);
  }
}

TEST_F(SpawnerTest, CityBlockGridIsFiveByFiveSevenApartTurnedInRightAngles) {
  static Template node("Node", [] { return SceneObject::Create("n"); });
  auto* s = Spawn<CityBlockSpawner>({100, 0, 50}, [](CityBlockSpawner* c) { c->_nodes = {&node}; });
  ASSERT_EQ(s->transform()->childCount(), 25);
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 5; ++col) {
      // Children are in row order, with columns going towards +x and rows towards -z. Child 7 is
      // row 1, column 2, at (114, 0, 43).
      Transform* t = s->transform()->GetChild(row * 5 + col);
      EXPECT_EQ(t->position(), Vector3(100 + 7.0f * col, 0, 50 - 7.0f * row));
      float yaw = t->eulerAngles().y;
      // The half degree lets a yaw just under a right angle pass: 89.9 becomes 90.4 and leaves
      // 0.4. A yaw of 45 leaves 45.5 and fails.
      float r = std::fmod(yaw + 0.5f, 90.0f);
      EXPECT_LT(r, 1.0f) << yaw;
    }
}

TEST_F(SpawnerTest, StripSpawnerFillsUntilAHundredMissesInARow) {
  static Template strip("Strip", [] {
    auto* o = SceneObject::Create("strip");
    // These are half the collider's footprint of 4 by 2. The two must agree, or the spacing
    // checked below no longer fits the strips.
    o->AddComponent<BuildingToSpawn>()->_dimensions = {2, 1};
    auto* c = o->AddComponent<BoxCollider>();
    c->SetSize({4, 2, 2});
    c->SetCenter({0, 1, 0});
    return o;
  });
  auto* s = Spawn<CitySpawner>(
      {}, [](CitySpawner* c) { c->_cityTypes = {CityType{{strip.Get<BuildingToSpawn>()}}}; });
  auto placed = engine->scene().FindObjectsOfType<BuildingToSpawn>();
  // The number placed depends on the draws, so only a lower bound is checked. It also keeps the
  // loops below from passing on an empty list.
  ASSERT_GT(placed.size(), 5u);
  for (BuildingToSpawn* b : placed) {
    Vector3 p = b->transform()->position();
    EXPECT_NEAR(p.y, 14.21f, 1e-4);
    EXPECT_GE(p.x, -25.1f);
    EXPECT_LE(p.x, 20.1f);
    EXPECT_TRUE(p.z == -2 || p.z == -1 || p.z == 0 || p.z == 1);
    EXPECT_EQ(b->transform()->parent(), nullptr);
  }
  // No two footprints overlap.
  for (size_t i = 0; i < placed.size(); ++i)
    for (size_t j = i + 1; j < placed.size(); ++j) {
      Vector3 a = placed[i]->transform()->position(), b = placed[j]->transform()->position();
      // Two 4 by 2 footprints are clear of each other when their centres are 4 apart in x or 2
      // apart in z; the tolerance lets them touch. Offsets of 3 and 1 would fail.
      EXPECT_TRUE(std::fabs(a.x - b.x) >= 4 - 1e-3f || std::fabs(a.z - b.z) >= 2 - 1e-3f);
    }
  (void)s;
}

TEST_F(SpawnerTest, RectangleSpawnerStopsAfterTenThousandMissesKeepingTheCount) {
  // Fill the rectangle with blocks first.
  auto* wall = SceneObject::Create("wall");
  wall->SetLayer(Layers::Block);
  // The box reaches 20 each way from the origin and covers the whole spawn range, so no try can
  // succeed. It has to be there before Spawn, since the spawner places as it wakes.
  wall->AddComponent<BoxCollider>()->SetSize({40, 40, 40});
  static Template house("House", [] { return SceneObject::Create("house"); });
  auto* s = Spawn<OrthoCitySpawner>({0, 0, 0}, [](OrthoCitySpawner* o) {
    o->_buildingsToSpawn = {&house};
    o->_numberToSpawn = 7;
    o->_spawnRange = {10, 0, 10};
  });
  // The count goes down only for a house that is placed, so it is still the full 7 after the
  // spawner gives up.
  EXPECT_EQ(s->_numberToSpawn, 7);
  EXPECT_EQ(s->_limitChecker, 10000);
}

TEST_F(SpawnerTest, RectangleSpawnerPlacesItsCountOnFreeGround) {
  static Template house("House2", [] {
    auto* o = SceneObject::Create("house");
    o->SetLayer(Layers::Block);
    o->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    return o;
  });
  auto* s = Spawn<OrthoCitySpawner>({0, 14, 0}, [](OrthoCitySpawner* o) {
    o->_buildingsToSpawn = {&house};
    o->_numberToSpawn = 12;
    o->_spawnRange = {30, 0, 3};
  });
  EXPECT_EQ(s->_numberToSpawn, 0);
  int count = 0;
  // Instances are found by the template's name, House2, not by the name given to the object inside
  // the template.
  engine->scene().ForEachObject([&](SceneObject* o) { count += o->name() == "House2"; });
  EXPECT_EQ(count, 12);
}

TEST_F(SpawnerTest, BillboardChanceAndFrames) {
  auto frameMesh = [](float x) {
    auto m = std::make_shared<Mesh>();
    m->positions = {{x, 0, 0}};
    return m;
  };
  // The checks below compare mesh pointers, so what matters is that the three are separate
  // objects; their vertices are not looked at.
  static std::vector<std::shared_ptr<Mesh>> frames = {frameMesh(1), frameMesh(2), frameMesh(3)};
  static Template board("Board", [] {
    auto* o = SceneObject::Create("board");
    o->AddComponent<MeshFilter>();
    o->AddComponent<Billboard>()->_frames = frames;
    return o;
  });
  int placed = 0;
  for (int i = 0; i < 200; ++i) {
    auto* s = Spawn<BillboardSpawner>({}, [](BillboardSpawner* b) { b->_billboards = {&board}; });
    Step(1);
    placed += s->transform()->childCount();
  }
  // About five in nine spawners place a board: 200 * 5 / 9 is 111 in integers, so 82 to 140
  // passes. The margin is about four standard deviations.
  EXPECT_GT(placed, 200 * 5 / 9 - 30);
  EXPECT_LT(placed, 200 * 5 / 9 + 30);

  // Frame changes: once each time _wait reaches _speed, excess dropped.
  SceneObject* b = Instantiate(board);
  auto* bb = b->GetComponent<Billboard>();
  auto* mf = b->GetComponent<MeshFilter>();
  EXPECT_GE(bb->_wait, 0);
  EXPECT_LE(bb->_wait, 0.25f);
  // Clears the random starting wait so that the time of the first change is known.
  bb->_wait = 0;
  int startFrame = bb->frame;
  EXPECT_EQ(mf->sharedMesh, frames[static_cast<size_t>(startFrame)]);
  Step(30, 0.02f);  // 0.6 s: one change at 0.5 s, the next not before 1.0 s
  // The remainder wraps the last frame to the first: from 2 the next is 0.
  EXPECT_EQ(bb->frame, (startFrame + 1) % 3);
  EXPECT_EQ(mf->sharedMesh, frames[static_cast<size_t>(bb->frame)]);
}

}  // namespace
}  // namespace rubble
