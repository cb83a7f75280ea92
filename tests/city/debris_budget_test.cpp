/*
 * Checks which pieces of rubble a budget pass removes, puts to sleep or leaves alone. The fixture
 * sets up a camera, a budget whose timer is stopped, and hand-made pieces entered in the static
 * live list that the pass works through. A test places pieces in or out of view, steps so that
 * visibility is known, calls Enforce, and steps once more so that destroyed objects are really
 * gone before it looks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "city/combine_shatter_mesh.h"
#include "city/debris_budget.h"
#include "city/piece_rigidbody.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"
#include "support/game_fixture.h"

namespace rubble {
namespace {

// A camera at z -20 sees x and y within about 10 of the origin.
class DebrisBudgetTest : public test::GameTest {
 protected:
  // The live list is static and would carry entries over from another test, so it is emptied here
  // and again on the way out. A budget of zero makes any live piece one too many, which leaves the
  // choice to view, motion and age.
  DebrisBudgetTest() {
    CombineShatterMesh::_pieceRigidbodies.clear();
    auto* cam = SceneObject::Create("cam");
    cam->transform()->SetPosition({0, 0, -20});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 10;
    budget = SceneObject::Create("Rubble")->AddComponent<DebrisBudget>();
    budget->CancelInvoke();  // the tests run the passes themselves
    budget->_maxLivePieces = 0;
  }
  ~DebrisBudgetTest() override { CombineShatterMesh::_pieceRigidbodies.clear(); }

  // A live piece broken `age` seconds ago (past its grace, not yet due to
  // settle), floating (no gravity) with `velocity`.
  PieceRigidbody* Piece(Vector3 at, Vector3 velocity = {}, double age = 5) {
    auto* o = SceneObject::Create("piece");
    o->SetLayer(Layers::Piece);
    o->transform()->SetPosition(at);
    auto mesh = std::make_shared<Mesh>();
    // Three corners are enough to span a unit cube: each axis reaches both -0.5 and 0.5, so the
    // bounds match the box collider's size.
    mesh->positions = {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}};
    mesh->indices = {0, 1, 2};
    mesh->RecalculateBounds();
    o->AddComponent<MeshFilter>()->SetMesh(mesh);
    o->AddComponent<MeshRenderer>();
    o->AddComponent<BoxCollider>();
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity(velocity);
    auto* p = o->AddComponent<PieceRigidbody>();
    // Backdating the break gives a piece its age without stepping the world for that long.
    p->_brokeAt = Time::time() - age;
    // Pieces made in the same frame with the same age have equal break times, so their order in
    // this list is what makes one older than another.
    CombineShatterMesh::_pieceRigidbodies.push_back(p);
    return p;
  }
  DebrisBudget* budget = nullptr;
};

TEST_F(DebrisBudgetTest, TakesTheUnseenAndTheRestingButNeverAPieceInViewThatMoves) {
  PieceRigidbody* flying = Piece({-5, 0, 0}, {2, 0, 0});
  PieceRigidbody* resting = Piece({5, 0, 0});
  PieceRigidbody* unseen = Piece({500, 0, 0}, {2, 0, 0});
  PieceRigidbody* fresh = Piece({0, 5, 0}, {}, 0.5);  // within its grace
  // A Ref turns false once its object is destroyed, while the plain pointer would dangle. Pieces
  // expected to vanish are therefore checked through a Ref.
  Ref<SceneObject> unseenRef(unseen->sceneObject());
  Step(2);
  ASSERT_TRUE(flying->sceneObject()->GetComponent<Renderer>()->isVisible());
  ASSERT_FALSE(unseen->sceneObject()->GetComponent<Renderer>()->isVisible());
  budget->Enforce();
  Step(1);
  EXPECT_FALSE(unseenRef);                         // out of view: gone
  EXPECT_TRUE(resting->_rigidbody->IsSleeping());  // in view at rest: for the merge pass
  EXPECT_FALSE(fresh->_rigidbody->IsSleeping());
  ASSERT_TRUE(flying->sceneObject()->activeSelf());
  EXPECT_FALSE(flying->_rigidbody->IsSleeping());
  // Still close to its starting speed of 2, so the pass did not slow the piece either.
  EXPECT_GT(flying->_rigidbody->velocity().x, 1.9f);
}

TEST_F(DebrisBudgetTest, APieceInFlightInViewSurvivesEveryPass) {
  // Starts the timer that the fixture cancelled, since this test is about repeated passes.
  budget->InvokeRepeating(&DebrisBudget::Enforce, budget->_repeatDelay, budget->_repeatDelay);
  // At 3 units a second for five seconds it goes from -8 to 7, inside the view's edge at about 10
  // the whole way.
  PieceRigidbody* flying = Piece({-8, 0, 0}, {3, 0, 0});
  for (int i = 0; i < 4; ++i) Piece({500.0f + 3 * i, 0, 0});
  Step(250);  // five seconds: ten passes, the piece crossing the view
  EXPECT_TRUE(flying->sceneObject()->activeSelf());
  EXPECT_TRUE(flying->_rigidbody);
  EXPECT_NEAR(flying->transform()->position().x, 7, 0.2f);
}

TEST_F(DebrisBudgetTest, WithinTheBudgetOrOverItByOneNothingElseIsTaken) {
  budget->_maxLivePieces = 3;
  PieceRigidbody* unseenOld = Piece({500, 0, 0});
  PieceRigidbody* unseenNewer = Piece({505, 0, 0});
  PieceRigidbody* resting = Piece({5, 0, 0});
  Step(2);
  budget->Enforce();  // three live: within the budget
  Step(1);
  EXPECT_TRUE(unseenOld->sceneObject()->activeSelf());
  Ref<SceneObject> oldest(unseenOld->sceneObject());
  Piece({-5, 0, 0});
  Step(2);
  // Four live against a budget of three is an excess of one. The oldest unseen piece covers it, so
  // the newer unseen one stays and the resting one is not put to sleep.
  budget->Enforce();  // four: the oldest goes, nothing more
  Step(1);
  EXPECT_FALSE(oldest);
  EXPECT_TRUE(unseenNewer->sceneObject()->activeSelf());
  EXPECT_FALSE(resting->_rigidbody->IsSleeping());
}

TEST_F(DebrisBudgetTest, PiecesThatAreGoneDoNotCount) {
  budget->_maxLivePieces = 2;
  PieceRigidbody* first = Piece({500, 0, 0});
  PieceRigidbody* second = Piece({505, 0, 0});
  // The destroyed piece leaves its entry in the list: three entries, two live. Counting entries
  // would put the total over the budget and cost a living piece.
  Piece({510, 0, 0})->sceneObject()->Destroy();  // left without merging
  Step(2);
  budget->Enforce();  // two live: within the budget
  Step(1);
  EXPECT_TRUE(first->sceneObject()->activeSelf());
  EXPECT_TRUE(second->sceneObject()->activeSelf());
  EXPECT_EQ(CombineShatterMesh::_pieceRigidbodies.size(), 2u);
}

TEST_F(DebrisBudgetTest, APassTakesNoMoreThanItsShare) {
  budget->_maxPerPass = 3;
  for (int i = 0; i < 10; ++i) Piece({500.0f + 3 * i, 0, 0});
  Step(2);
  budget->Enforce();
  Step(1);
  int left = 0;
  // Entries of destroyed pieces read as null, so the count is right whether or not the list has
  // been pruned yet.
  for (auto& ref : CombineShatterMesh::_pieceRigidbodies) left += ref.Get() != nullptr;
  EXPECT_EQ(left, 7);
}

TEST_F(DebrisBudgetTest, APieceStillCreepingLongAfterItsBlockBrokeIsPutToRest) {
  budget->_maxLivePieces = 100;  // within the budget
  // Age and speed must both qualify. At 0.2 units a second the piece aged 9 is put to rest and the
  // one aged 7 is not; a piece aged 9 moving at 2 flies on.
  PieceRigidbody* creeping = Piece({0, 0, 0}, {0.2f, 0, 0}, 9);
  PieceRigidbody* young = Piece({3, 0, 0}, {0.2f, 0, 0}, 7);
  PieceRigidbody* flying = Piece({-5, 0, 0}, {2, 0, 0}, 9);
  Step(2);
  budget->Enforce();
  Step(1);
  EXPECT_TRUE(creeping->_rigidbody->IsSleeping());
  EXPECT_FALSE(young->_rigidbody->IsSleeping());
  EXPECT_FALSE(flying->_rigidbody->IsSleeping());
  // Put to sleep, not removed: it stays in the scene.
  EXPECT_TRUE(creeping->sceneObject()->activeSelf());
}

}  // namespace
}  // namespace rubble
