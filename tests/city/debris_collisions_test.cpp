/*
 * Checks which pieces of rubble collide with one another under each debris setting, and how the
 * setting is stored and read. The physics tests write the preference, sort pieces with a given
 * count of live ones, and let them fall: the resting height tells whether a piece was stopped or
 * passed through. The later tests need no pieces and cover only the preference, its words and its
 * default.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "city/combine_shatter_mesh.h"
#include "city/debris_collisions.h"
#include "city/piece_rigidbody.h"
#include "platform/physics.h"
#include "platform/preferences.h"
#include "platform/render.h"
#include "support/city_fixture.h"
#include "support/game_fixture.h"

namespace rubble {
namespace {

using Mode = DebrisCollisions::Mode;

// A box piece: large ones are 4 x 1 x 4 (a 16 cubic-unit box), small ones a unit cube.
PieceRigidbody* MakePiece(bool large, Vector3 at) {
  Vector3 size = large ? Vector3{4, 1, 4} : Vector3{1, 1, 1};
  auto* o = SceneObject::Create("piece");
  o->SetLayer(Layers::Piece);
  o->transform()->SetPosition(at);
  auto mesh = std::make_shared<Mesh>();
  // The three low bits of i choose the sign on x, y and z, which gives the box's eight corners: i
  // = 5 is (+, -, +). No triangles are needed, as the mesh only has to supply bounds.
  for (int i = 0; i < 8; ++i)
    mesh->positions.push_back(Vector3::Scale(
        size * 0.5f, {i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f}));
  mesh->RecalculateBounds();
  o->AddComponent<MeshFilter>()->SetMesh(mesh);
  o->AddComponent<BoxCollider>()->SetSize(size);
  o->AddComponent<Rigidbody>();
  return o->AddComponent<PieceRigidbody>();
}

class DebrisCollisionsTest : public test::GameTest {
 protected:
  // The ground is wide because the pair test lays its cases out in one long row.
  DebrisCollisionsTest() { test::MakeGround(200); }
  // The live list is static, so entries left in it would point to this test's pieces from the next
  // one.
  ~DebrisCollisionsTest() override { CombineShatterMesh::_pieceRigidbodies.clear(); }
};

// One piece of a pair: its size, and the live count handed to Sort, which under Automatic decides
// how much it may collide with.
struct Side {
  bool large;
  int live;  // pieces already live when its block broke
};
struct PairCase {
  Mode mode;
  Side lower, upper;
  bool collide;
};

TEST_F(DebrisCollisionsTest, EachSettingLetsExactlyItsPairsCollide) {
  constexpr int A = DebrisCollisions::kAllBudget, L = DebrisCollisions::kLargeBudget;
  const Side small{false, 0}, large{true, 0};
  // The Automatic rows sit on both sides of each limit. A small piece sorted at A - 1 still meets
  // small ones, while at A it meets only large ones. A large piece still collides at L - 1, but at
  // L it no longer meets another large one.
  const PairCase cases[] = {
      {Mode::All, small, small, true},
      {Mode::All, large, small, true},
      {Mode::All, {false, L + 50}, {false, L + 60}, true},
      {Mode::LargeOnly, small, small, false},
      {Mode::LargeOnly, large, small, true},
      {Mode::LargeOnly, small, large, true},
      {Mode::LargeOnly, large, large, true},
      {Mode::WorldOnly, large, large, false},
      {Mode::WorldOnly, small, large, false},
      {Mode::WorldOnly, small, small, false},
      // Automatic: all pairs among the first pieces, then large ones only,
      // then none beyond the budget.
      {Mode::Automatic, small, {false, A - 1}, true},
      {Mode::Automatic, {false, A}, {false, A + 1}, false},
      {Mode::Automatic, {true, A}, {false, A + 1}, true},
      {Mode::Automatic, {false, A}, {true, L - 1}, true},
      {Mode::Automatic, {true, L}, {true, L + 1}, false},
      {Mode::Automatic, {false, A - 1}, {true, L + 1}, true},  // an early piece meets all
  };
  std::vector<PieceRigidbody*> uppers;
  float x = 0;
  for (const PairCase& c : cases) {
    PieceRigidbody* lower = MakePiece(c.lower.large, {x, 0.5f, 0});
    PieceRigidbody* upper = MakePiece(c.upper.large, {x, 3, 0});
    // Set before sorting, because Sort goes by the current setting. Pairs sorted earlier keep what
    // they were given, so cases with different settings can share one world.
    Preferences::SetString(DebrisCollisions::kPreferenceKey, DebrisCollisions::Name(c.mode));
    DebrisCollisions::Sort({lower}, c.lower.live);
    DebrisCollisions::Sort({upper}, c.upper.live);
    // The pieces that pass through one another give way to the others.
    for (PieceRigidbody* p : {lower, upper})
      EXPECT_EQ(p->_rigidbody->yieldsToBodies(),
                p->sceneObject()->GetComponent<Collider>()->collisionGroup() ==
                    DebrisCollisions::kPassGroup)
          << "case " << uppers.size();
    // Added after the checks above, so that the size they print is the index of the current case.
    uppers.push_back(upper);
    // Large pieces are 4 wide, so a step of 8 leaves a gap of 4 and neighbouring cases cannot
    // touch.
    x += 8;
  }
  Step(100);
  for (size_t i = 0; i < uppers.size(); ++i) {
    const PairCase& c = cases[i];
    float y = uppers[i]->transform()->position().y;
    // Both sizes are 1 high, so an upper piece rests at about 1.5 on the lower one and at about
    // 0.5 on the ground. The limit of 1.2 separates the two.
    EXPECT_EQ(y > 1.2f, c.collide) << "case " << i << " (" << DebrisCollisions::Name(c.mode)
                                   << "): the upper piece rests at " << y;
    EXPECT_GT(y, 0.4f) << "case " << i << ": every piece stands on the ground";
  }
}

TEST_F(DebrisCollisionsTest, StandingBlocksStopEveryPiece) {
  SceneObject* block = SceneObject::Create("block");
  block->SetLayer(Layers::Block);
  block->transform()->SetPosition({0, 1, 0});
  block->AddComponent<BoxCollider>()->SetSize({6, 2, 6});
  // The strictest setting, under which pieces ignore one another, must still let a standing block
  // hold them up.
  Preferences::SetString(DebrisCollisions::kPreferenceKey, "world");
  PieceRigidbody* piece = MakePiece(false, {0, 4, 0});
  DebrisCollisions::Sort({piece}, 5000);
  Step(100);
  // The block's top is at y 2, and half the unit cube's height makes 2.5.
  EXPECT_NEAR(piece->transform()->position().y, 2.5f, 0.1f);
}

TEST_F(DebrisCollisionsTest, ChangingTheSettingSortsTheLivePiecesAgain) {
  Preferences::SetString(DebrisCollisions::kPreferenceKey, "all");
  PieceRigidbody* lower = MakePiece(false, {0, 0.5f, 0});
  PieceRigidbody* upper = MakePiece(false, {0, 1.5f, 0});
  DebrisCollisions::Sort({lower, upper}, 0);
  // Changing the setting reaches the pieces through the live list. MakePiece does not enter them
  // there, so the test does.
  CombineShatterMesh::_pieceRigidbodies.assign({lower, upper});
  Step(50);
  ASSERT_GT(upper->transform()->position().y, 1.2f);  // stacked
  DebrisCollisions::Set(Mode::LargeOnly);
  Step(50);
  // On the ground its centre is at 0.5, the same place as the lower piece, which it now overlaps.
  EXPECT_LT(upper->transform()->position().y, 0.7f);  // through to the ground
  EXPECT_EQ(DebrisCollisions::Current(), Mode::LargeOnly);
}

TEST_F(DebrisCollisionsTest, SizeDecidesWhatIsLarge) {
  EXPECT_TRUE(DebrisCollisions::IsLarge(MakePiece(true, {})->sceneObject()));
  EXPECT_FALSE(DebrisCollisions::IsLarge(MakePiece(false, {})->sceneObject()));
  SceneObject* grown = MakePiece(false, {})->sceneObject();
  // A scale of 3 on each axis makes 3 x 3 x 3 = 27 out of a mesh of 1, so the size has to be
  // measured with the object's scale and not from the mesh alone.
  grown->transform()->SetLocalScale({3, 3, 3});  // 27 cubic units
  EXPECT_TRUE(DebrisCollisions::IsLarge(grown));
  // An object without a mesh has no size to measure and counts as not large.
  EXPECT_FALSE(DebrisCollisions::IsLarge(SceneObject::Create("no mesh")));
}

// The setting as a preference.
class DebrisSettingTest : public test::EngineTest {};

TEST_F(DebrisSettingTest, AutomaticIsTheDefaultAndAnUnknownValueReadsAsIt) {
  // Nothing has been stored yet, so this is the default itself.
  EXPECT_EQ(DebrisCollisions::Current(), Mode::Automatic);
  Preferences::SetString(DebrisCollisions::kPreferenceKey, "lots");
  EXPECT_EQ(DebrisCollisions::Current(), Mode::Automatic);
  // A number under a key that holds words must fall back to the default as well.
  Preferences::SetInt(DebrisCollisions::kPreferenceKey, 2);  // not a word at all
  EXPECT_EQ(DebrisCollisions::Current(), Mode::Automatic);
}

TEST_F(DebrisSettingTest, EverySettingRoundTripsThroughThePreferencesFile) {
  for (Mode m : DebrisCollisions::Modes()) {
    DebrisCollisions::Set(m);
    // A second store opened on the same directory sees only what is on disk, so the value has to
    // be written by the time Set returns.
    PreferenceStore reread(prefs->Directory());  // what the next game reads
    EXPECT_EQ(reread.GetString(DebrisCollisions::kPreferenceKey), DebrisCollisions::Name(m));
    EXPECT_EQ(DebrisCollisions::Parse(reread.GetString(DebrisCollisions::kPreferenceKey)), m);
    EXPECT_EQ(DebrisCollisions::Current(), m);
  }
}

TEST_F(DebrisSettingTest, WordsAndNamesReadInAnyCase) {
  struct Case {
    const char* text;
    std::optional<Mode> mode;
  };
  // Several spellings lead to one setting, whatever the case and with a space or a hyphen.
  // "larger" must be refused, so matching on the beginning of a word would be wrong.
  const Case cases[] = {
      {"automatic", Mode::Automatic},
      {"Auto", Mode::Automatic},
      {"all", Mode::All},
      {"ALL", Mode::All},
      {"large", Mode::LargeOnly},
      {"Large only", Mode::LargeOnly},
      {"large-only", Mode::LargeOnly},
      {"world", Mode::WorldOnly},
      {"World Only", Mode::WorldOnly},
      {"", std::nullopt},
      {"none", std::nullopt},
      {"larger", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DebrisCollisions::Parse(c.text), c.mode) << c.text;
  // Both the stored name and the label must read back as their own setting, so a new setting needs
  // Parse to know both.
  for (Mode m : DebrisCollisions::Modes()) {
    EXPECT_EQ(DebrisCollisions::Parse(DebrisCollisions::Name(m)), m);
    EXPECT_EQ(DebrisCollisions::Parse(DebrisCollisions::Label(m)), m);
  }
}

}  // namespace
}  // namespace rubble
