#include "platform/physics/broadphase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/application/worker_pool.h"

namespace rubble::physics_detail {
namespace {

// The proxies' client objects are these; the broadphase reads the group
// through the function it is given and never looks further.
struct Thing {
  int group = 0;
  btVector3 lo, hi;
  btBroadphaseProxy* proxy = nullptr;
  uint32_t layers = 1;
};

int GroupOfThing(const btBroadphaseProxy& proxy) {
  return static_cast<const Thing*>(proxy.m_clientObject)->group;
}

uint32_t LayersOfThing(const btBroadphaseProxy& proxy) {
  return static_cast<const Thing*>(proxy.m_clientObject)->layers;
}

// Hands on every proxy it is given, as a ray or a box callback.
struct Seen final : btBroadphaseRayCallback {
  std::vector<const Thing*> things;
  bool process(const btBroadphaseProxy* p) override {
    things.push_back(static_cast<const Thing*>(p->m_clientObject));
    return true;
  }
  void Aim(const btVector3& from, const btVector3& to) {
    const btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
    for (int i = 0; i < 3; ++i) m_signs[i] = m_rayDirectionInverse[i] < 0;
    m_lambda_max = dir.dot(to - from);
  }
};

using PairSet = std::set<std::pair<const Thing*, const Thing*>>;

PairSet Pairs(Broadphase& bp) {
  PairSet out;
  btBroadphasePairArray& pairs = bp.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    auto* a = static_cast<const Thing*>(pairs[i].m_pProxy0->m_clientObject);
    auto* b = static_cast<const Thing*>(pairs[i].m_pProxy1->m_clientObject);
    EXPECT_TRUE(out.insert(std::minmax(a, b)).second) << "a pair listed twice";
  }
  return out;
}

bool Overlap(const Thing& a, const Thing& b, btScalar grow) {
  for (int i = 0; i < 3; ++i)
    if (a.lo[i] - grow > b.hi[i] + grow || b.lo[i] - grow > a.hi[i] + grow) return false;
  return true;
}

bool MayPair(const Thing& a, const Thing& b) {
  return a.group == 0 || a.group != b.group;
}

// Boxes of three groups (none, 5 and 9) scattered over a small field, so
// that many overlap, moved a little or jumped far, some destroyed and made
// again, with pair updates between the rounds.
class Field {
 public:
  explicit Field(int count, uint32_t seed) : _random(seed), _things(static_cast<size_t>(count)) {
    for (Thing& t : _things) {
      t.group = Pick(3) == 0 ? 0 : (Pick(2) == 0 ? 5 : 9);
      Place(t, Spot());
      Create(t);
    }
  }
  ~Field() {
    for (Thing& t : _things)
      if (t.proxy) bp.destroyProxy(t.proxy, nullptr);
  }

  void Nudge(Thing& t, btScalar reach) {
    btVector3 d(Uniform(-reach, reach), Uniform(-reach, reach), Uniform(-reach, reach));
    t.lo += d;
    t.hi += d;
    bp.setAabb(t.proxy, t.lo, t.hi, nullptr);
  }
  void Jump(Thing& t) {
    Place(t, Spot());
    bp.setAabb(t.proxy, t.lo, t.hi, nullptr);
  }
  void Remake(Thing& t) {
    bp.destroyProxy(t.proxy, nullptr);
    Place(t, Spot());
    Create(t);
  }
  // One round: most things creep, some jump, a few are made anew, and a
  // few that moved are destroyed before the update sees them.
  void Round() {
    for (Thing& t : _things) {
      const int roll = Pick(20);
      if (roll < 12)
        Nudge(t, 0.08f);
      else if (roll < 14)
        Jump(t);
      else if (roll == 14)
        Remake(t);
      else if (roll == 15) {
        Nudge(t, 0.5f);
        Remake(t);
      }
    }
    bp.calculateOverlappingPairs(nullptr);
  }
  std::vector<Thing>& things() { return _things; }

  Broadphase bp{&GroupOfThing};

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_random); }
  btScalar Uniform(btScalar a, btScalar b) {
    return std::uniform_real_distribution<btScalar>(a, b)(_random);
  }
  btVector3 Spot() { return {Uniform(0, 12), Uniform(0, 4), Uniform(0, 12)}; }
  void Place(Thing& t, const btVector3& at) {
    const btVector3 half(Uniform(0.1f, 0.8f), Uniform(0.1f, 0.8f), Uniform(0.1f, 0.8f));
    t.lo = at - half;
    t.hi = at + half;
  }
  void Create(Thing& t) { t.proxy = bp.createProxy(t.lo, t.hi, 0, &t, 1, -1, nullptr); }

  std::mt19937 _random;
  std::vector<Thing> _things;
};

// Every two boxes that overlap and may pair are a pair; none of a shared
// group is; no pair stands further apart than the tree boxes allow.
TEST(Broadphase, PairsAreEveryOverlapOfBoxesThatMayPair) {
  Field field(300, 7);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    field.Round();
    const PairSet pairs = Pairs(field.bp);
    std::vector<Thing>& things = field.things();
    int overlaps = 0;
    for (size_t i = 0; i < things.size(); ++i)
      for (size_t j = i + 1; j < things.size(); ++j) {
        const Thing& a = things[i];
        const Thing& b = things[j];
        const bool listed = pairs.count(std::minmax(&a, &b)) > 0;
        if (!MayPair(a, b)) {
          EXPECT_FALSE(listed) << "two of group " << a.group;
        } else if (Overlap(a, b, 0)) {
          ++overlaps;
          EXPECT_TRUE(listed) << "an overlap " << i << "-" << j << " was missed";
        }
      }
    EXPECT_GT(overlaps, 100) << "the field is too sparse to show anything";
  }
}

// After every box has jumped (so each tree box is made anew, its bounds and
// the margin), the pairs are exactly the boxes within the margins.
TEST(Broadphase, AfterAJumpThePairsAreExactlyTheBoxesWithinTheMargins) {
  Field field(250, 11);
  for (int round = 0; round < 5; ++round) field.Round();
  for (Thing& t : field.things()) field.Jump(t);
  field.bp.calculateOverlappingPairs(nullptr);
  PairSet expected;
  std::vector<Thing>& things = field.things();
  for (size_t i = 0; i < things.size(); ++i)
    for (size_t j = i + 1; j < things.size(); ++j)
      if (MayPair(things[i], things[j]) && Overlap(things[i], things[j], Broadphase::kMargin))
        expected.insert(std::minmax<const Thing*>(&things[i], &things[j]));
  EXPECT_EQ(Pairs(field.bp), expected);
}

// The pair list, order included, is the same with or without workers.
TEST(Broadphase, PairOrderIsTheSameWithAndWithoutWorkers) {
  auto run = [] {
    Field field(400, 3);
    std::vector<std::pair<int, int>> order;
    for (int round = 0; round < 20; ++round) {
      field.Round();
      btBroadphasePairArray& pairs = field.bp.getOverlappingPairCache()->getOverlappingPairArray();
      for (int i = 0; i < pairs.size(); ++i)
        order.emplace_back(pairs[i].m_pProxy0->m_uniqueId, pairs[i].m_pProxy1->m_uniqueId);
    }
    EXPECT_GT(field.bp.movedCount(), 64) << "too few moved to fill several chunks";
    return order;
  };
  WorkerPool& pool = WorkerPool::Shared();
  const int usual = pool.workerCount();
  pool.SetWorkerCount(0);
  const auto alone = run();
  pool.SetWorkerCount(3);
  const auto shared = run();
  pool.SetWorkerCount(usual);
  EXPECT_EQ(alone, shared);
}

// Box and ray queries answer for the colliders' own bounds, not for the
// room their tree boxes leave: a ray along a box's top face, inside the
// margin, is not handed on.
TEST(Broadphase, QueriesAnswerForTheCollidersOwnBounds) {
  Broadphase bp(&GroupOfThing);
  Thing ground{0, {-10, -1, -10}, {10, 0, 10}};
  Thing crate{9, {2, 0, 2}, {3, 1, 3}};
  for (Thing* t : {&ground, &crate}) t->proxy = bp.createProxy(t->lo, t->hi, 0, t, 1, -1, nullptr);
  bp.calculateOverlappingPairs(nullptr);

  struct Case {
    btVector3 lo, hi;
    std::vector<const Thing*> seen;
  };
  const Case boxes[] = {
      {{3.02f, 0.2f, 2.5f}, {3.04f, 0.4f, 2.6f}, {}},  // beside the crate, within its margin
      {{2.9f, 0.2f, 2.5f}, {3.04f, 0.4f, 2.6f}, {&crate}},
      {{-1, 0.02f, -1}, {1, 0.04f, 1}, {}},  // just above the ground
      {{-1, -0.1f, -1}, {1, 0.04f, 1}, {&ground}},
  };
  for (const Case& c : boxes) {
    Seen seen;
    bp.aabbTest(c.lo, c.hi, seen);
    EXPECT_EQ(seen.things, c.seen) << c.lo.x() << "," << c.lo.y();
  }
  // A ray along the top of the ground, 0.02 above it.
  Seen seen;
  const btVector3 from(-5, 0.02f, -5), to(-5, 0.02f, 5);
  seen.Aim(from, to);
  bp.rayTest(from, to, seen, btVector3(0, 0, 0), btVector3(0, 0, 0));
  EXPECT_TRUE(seen.things.empty());
  seen.things.clear();
  const btVector3 low(-5, -0.5f, -5), lowTo(-5, -0.5f, 5);
  bp.rayTest(low, lowTo, seen, btVector3(0, 0, 0), btVector3(0, 0, 0));
  EXPECT_EQ(seen.things, std::vector<const Thing*>{&ground});
  for (Thing* t : {&ground, &crate}) bp.destroyProxy(t->proxy, nullptr);
}

// A ray for some layers walks only the trees that hold a collider on one of
// them, and still meets every collider on them, in whatever group and tree
// it lies: fresh, resting, moving again, or joined later.
TEST(Broadphase, ARayForSomeLayersWalksOnlyTreesWithThem) {
  Broadphase bp(&GroupOfThing, &LayersOfThing);
  // Boxes along a line across x = 0.
  Thing ground{0, {-1, -1, -1}, {1, 0, 1}, nullptr, 1u << 12};
  Thing piece{9, {-1, 1, -1}, {1, 2, 1}, nullptr, 1u << 8};
  Thing block{5, {-1, 3, -1}, {1, 4, 1}, nullptr, 1u << 7};
  Thing crate{9, {-1, 5, -1}, {1, 6, 1}, nullptr, 1u << 7};  // joins later
  for (Thing* t : {&ground, &piece, &block})
    t->proxy = bp.createProxy(t->lo, t->hi, 0, t, 1, -1, nullptr);
  bp.calculateOverlappingPairs(nullptr);
  crate.proxy = bp.createProxy(crate.lo, crate.hi, 0, &crate, 1, -1, nullptr);

  const btVector3 from(0, -5, 0), to(0, 10, 0);
  auto walk = [&](uint32_t layers) {
    Seen seen;
    seen.Aim(from, to);
    btNodeStack stack;
    bp.WalkRay(from, to, seen, stack, layers);
    std::sort(seen.things.begin(), seen.things.end());
    return seen.things;
  };
  auto sorted = [](std::vector<const Thing*> things) {
    std::sort(things.begin(), things.end());
    return things;
  };
  struct Case {
    uint32_t layers;
    std::vector<const Thing*> seen;  // what the walked trees hold on the ray
  };
  const Case cases[] = {
      {1u << 12, {&ground}},
      {1u << 8, {&piece}},
      {1u << 7, {&block, &crate}},
      {(1u << 12) | (1u << 8), {&ground, &piece}},
      {1u << 3, {}},
      {~0u, {&ground, &piece, &block, &crate}},
  };
  auto check = [&](const char* moment) {
    for (const Case& c : cases) {
      std::vector<const Thing*> got = walk(c.layers);
      // The crate shares the piece's trees while both rest or both move.
      std::vector<const Thing*> allowed = c.seen;
      if (c.layers & ((1u << 8) | (1u << 7))) allowed.insert(allowed.end(), {&piece, &crate});
      for (const Thing* t : c.seen)
        EXPECT_NE(std::find(got.begin(), got.end(), t), got.end())
            << moment << ", layers " << c.layers;
      for (const Thing* t : got)
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), t), allowed.end())
            << moment << ", layers " << c.layers;
    }
  };
  check("fresh");
  for (int i = 0; i < 4; ++i) bp.calculateOverlappingPairs(nullptr);
  check("all resting");
  crate.lo += btVector3(0, 1, 0);
  crate.hi += btVector3(0, 1, 0);
  bp.setAabb(crate.proxy, crate.lo, crate.hi, nullptr);
  bp.calculateOverlappingPairs(nullptr);
  check("the crate moving again");
  // With the crate resting apart from the piece, the piece's tree holds layer 8 alone.
  EXPECT_EQ(walk(1u << 7), sorted({&block, &crate}));
  bp.destroyProxy(block.proxy, nullptr);
  bp.destroyProxy(crate.proxy, nullptr);
  // No tree holds layer 7 any more.
  EXPECT_TRUE(walk(1u << 7).empty());
  EXPECT_EQ(walk(~0u), sorted({&ground, &piece}));
  for (Thing* t : {&ground, &piece}) bp.destroyProxy(t->proxy, nullptr);
}

}  // namespace
}  // namespace rubble::physics_detail
