/*
 * Drives the picking up, carrying, dropping and breaking of physics props, through the simulated
 * pointer or, where exact values matter, by direct calls. A press on a menu entry makes the drag
 * component create a copy and hand it to the mover owned by the input handler, which holds one
 * prop at a time. Moves carry the prop while an indicator marks where it would land; letting go
 * drops it, or removes it when over the menu. Breaking is checked mainly by handing made-up
 * contacts straight to the prop.
 */
#include <gtest/gtest.h>

#include "city/building_block.h"
#include "input/camera_drag.h"
#include "input/input_process.h"
#include "input/move_physics_objects.h"
#include "input/physics_object.h"
#include "input/ui_drag_and_drop_world.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "support/city_fixture.h"
#include "support/play_fixture.h"
#include "ui/menu.h"
#include "weapons/bombs/bomb.h"

namespace rubble {
namespace {

// A 1-unit crate prop on the default layer; `explode` gives it a blast.
const Template& TestProp(float explosionForce = 0) {
  // One template per force, kept for the whole run. The map owns each through a pointer, so a
  // returned reference stays good as more are added. The template outlives this call, which is why
  // the lambda captures the force by value.
  static std::map<float, std::unique_ptr<Template>> made;
  auto& slot = made[explosionForce];
  if (!slot)
    slot = std::make_unique<Template>("TestProp", [explosionForce] {
      auto* o = SceneObject::Create("prop");
      o->AddComponent<Rigidbody>()->SetMass(1);
      o->AddComponent<BoxCollider>();
      auto* p = o->AddComponent<PhysicsObject>();
      // BreakTest relies on this value: a contact at 6 leaves the prop whole, one at 6.01 breaks
      // it.
      p->_destructionForceRequired = 6;
      p->_destroyEffect = &test::TestEffect("TestPropFx");
      p->_explosionForce = explosionForce;
      // The blast test places one body 2 units away, inside this radius, and another 9 away,
      // outside it.
      p->_blastRadius = 4;
      p->_blastHitLayerMask = LayerMask::Of({Layers::Default});
      return o;
    });
  return *slot;
}

// The side-view shooting rig with a prop entry in the menu (a 200 x 200
// button at the top right), a height indicator with its ring and drop line,
// and ground (top at y 0) under the view.
class PropsTest : public test::PlayTest {
 protected:
  PropsTest() {
    tap = test::TestBomb({.name = "Bomb"}).Get<Bomb>();
    rig = test::MakeShotRig(canvas, {tap});
    test::MakeGround(40);
    {
      SceneGraph::CreationScope scope;
      indicator = SceneObject::Create("HeightIndicator")->transform();
      // Creation order matters: the tests read the ring as child 0 and the line as child 1.
      SceneObject::Create("Ring", indicator);
      SceneObject::Create("Line", indicator);
      SceneObject* entry = CreateUiObject("CrateEntry", rig.menu->transform());
      entry->GetComponent<RectTransform>()->Place({1, 1}, {200, 200}, {-150, -150});
      entry->AddComponent<Image>();
      drop = entry->AddComponent<UIDragAndDropWorld>();
      drop->_inputProcess = rig.input;
      drop->_menu = rig.menu;
      drop->_menuPanel = rig.menu->sceneObject();
      drop->_prefab = &TestProp();
    }
    // The mover is made on the input handler's creation; remake it with the
    // layers and indicator of this rig.
    rig.input->_moveableLayers = LayerMask::Of({Layers::Default});
    rig.input->_selectableLayers = LayerMask::Of({Layers::Default, Layers::Block, Layers::Ground});
    rig.input->_heightIndicator = indicator;
    rig.input->_movePhysicsObject = std::make_unique<MovePhysicsObjects>(
        rig.camera, rig.input->_moveableLayers, rig.input->_selectableLayers, 5, 1.5f, indicator);
    Frame();
  }
  MovePhysicsObjects& Mover() { return *rig.input->_movePhysicsObject; }
  // Screen pixels of a world point on the side view (ortho size 10 around (0, 10)).
  static Vector2 Screen(float x, float y) {
    // Inverse of the camera's mapping; 11.25 is the view's width, 20 x 1080 / 1920. World (2, 6)
    // gives x = (0.178 + 0.5) x 1080 = 732 and y = (-0.2 + 0.5) x 1920 = 576.
    return {(x / 11.25f + 0.5f) * 1080, ((y - 10) / 20 + 0.5f) * 1920};
  }
  static std::vector<PhysicsObject*> Props() {
    // Has to find inactive props too, since a copy just taken from the menu is hidden.
    return SceneGraph::Current().FindObjectsOfType<PhysicsObject>(true);
  }
  // Takes a prop from the menu and carries it to the world point (x, y).
  PhysicsObject* Carry(float x, float y, int frames = 30) {
    // The press creates the prop, so it can be read before any move. Repeating the same move gives
    // the prop time to reach the pointer; a test that doesn't check the position can pass fewer
    // frames.
    Down(kEntry);
    PhysicsObject* p = Mover().PickedPhysicsObject();
    for (int i = 0; i < frames; ++i) Move(Screen(x, y));
    return p;
  }

  Bomb* tap = nullptr;
  test::ShotRig rig;
  Transform* indicator = nullptr;
  UIDragAndDropWorld* drop = nullptr;
  // Centre of the entry button, (930, 1770): the top right corner of the 1080 x 1920 screen less
  // 150 each way. Change it together with the Place call in the constructor.
  const Vector2 kEntry{1080 - 150, 1920 - 150};
};

TEST_F(PropsTest, PressingTheEntryHandsAHiddenCopyAtTheCameraToTheMover) {
  Down(kEntry);
  PhysicsObject* p = Mover().PickedPhysicsObject();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->sceneObject()->activeSelf());
  EXPECT_EQ(p->transform()->position(), rig.cameraObject->transform()->position());
  EXPECT_TRUE(rig.input->IsProcessing());
  // Held props are weightless triggers, so they neither fall nor knock into the city; releasing
  // must undo both.
  EXPECT_FALSE(p->Body()->useGravity());
  EXPECT_TRUE(p->Shape()->isTrigger());
  Frame();  // still over the entry: stays hidden
  EXPECT_FALSE(p->sceneObject()->activeSelf());
}

TEST_F(PropsTest, PressingTheEntryTwiceReleasesTheFirstProp) {
  drop->InstantiatePrefab();
  PhysicsObject* first = Mover().PickedPhysicsObject();
  // No pointer carries this copy off the menu, so it is shown by hand.
  first->sceneObject()->SetActive(true);
  float y = first->transform()->position().y;
  drop->InstantiatePrefab();
  EXPECT_EQ(Props().size(), 2u);
  EXPECT_NE(Mover().PickedPhysicsObject(), first);
  EXPECT_TRUE(first->Body()->useGravity());
  EXPECT_FALSE(first->Shape()->isTrigger());
  EXPECT_EQ(first->Body()->constraints(), RigidbodyConstraints::None);
  // Releasing also lifts the prop by 0.05.
  EXPECT_NEAR(first->transform()->position().y, y + 0.05f, 1e-5f);
}

TEST_F(PropsTest, ThePropFollowsThePointerAboveTheGroundAndTheIndicatorMarksItsLanding) {
  PhysicsObject* p = Carry(2, 6);
  ASSERT_TRUE(p->sceneObject()->activeSelf());
  EXPECT_NEAR(p->transform()->position().x, 2, 0.05f);
  EXPECT_NEAR(p->transform()->position().y, 6, 0.05f);
  EXPECT_NEAR(p->transform()->position().z, 0, 1e-3f);
  ASSERT_TRUE(indicator->sceneObject()->activeSelf());
  EXPECT_NEAR(indicator->position().y, 0, 0.01f);  // on the ground under it
  EXPECT_NEAR(indicator->position().x, 2, 0.05f);
  // The 1-unit crate centred at y 6 has its bottom at 5.5 and the ground's top is at 0, so the
  // line is 5.5 long.
  EXPECT_NEAR(indicator->children()[1]->localScale().y, 5.5f, 0.06f);  // from its bottom down
  EXPECT_NEAR(indicator->children()[0]->localScale().x, 1, 1e-3f);     // the footprint
  // The camera does not pan while the prop is held.
  EXPECT_EQ(rig.cameraObject->transform()->position(), Vector3(0, 10, -20));
}

TEST_F(PropsTest, APropDestroyedWhileHeldTakesItsMarkerWithIt) {
  PhysicsObject* p = Carry(2, 6);
  ASSERT_TRUE(indicator->sceneObject()->activeSelf());
  p->sceneObject()->Destroy();
  // These frames let the mover find its prop gone, forget it and hide the indicator, though the
  // button was never released.
  Move(Screen(2, 6));
  Move(Screen(2, 6));
  EXPECT_FALSE(Mover().HasPickedPhysicsObject());
  EXPECT_FALSE(indicator->sceneObject()->activeSelf());
}

TEST_F(PropsTest, BelowTheTopOfWhatLiesUnderItThePropRestsOnIt) {
  SceneObject* storey = Instantiate(test::TestStorey(), {-2, 0, 0});  // top at y 3
  Frame();
  // The pointer is at y 1.5, inside the storey. The prop is held on the roof instead: top at 3
  // plus half its height of 1 gives 3.5.
  PhysicsObject* p = Carry(-2, 1.5f);
  EXPECT_NEAR(p->transform()->position().y, 3.5f, 0.05f);
  EXPECT_NEAR(indicator->position().y, 3, 0.01f);
  Up(Screen(-2, 1.5f));
  Frame(0.02f);
  for (int i = 0; i < 50; ++i) Frame();
  // Put down gently, it stays on the roof and the storey stands.
  EXPECT_NEAR(p->transform()->position().y, 3.5f, 0.1f);
  EXPECT_FALSE(storey->GetComponentInChildren<BuildingBlock>(true)->_shattered);
}

TEST_F(PropsTest, LettingGoDropsThePropAndAHighDropBreaksTheStoreyBelow) {
  SceneObject* storey = Instantiate(test::TestStorey(), {-2, 0, 0});
  Frame();
  PhysicsObject* p = Carry(-2, 14);
  Up(Screen(-2, 14));
  EXPECT_FALSE(Mover().HasPickedPhysicsObject());
  EXPECT_FALSE(indicator->sceneObject()->activeSelf());
  EXPECT_TRUE(p->Body()->useGravity());
  EXPECT_FALSE(p->Shape()->isTrigger());
  EXPECT_FALSE(rig.input->IsProcessing());
  // Long enough for the fall from y 14 to the roof at 3. The gentle release in the previous test,
  // from 3.5, leaves the same storey standing.
  for (int i = 0; i < 150; ++i) Frame();
  EXPECT_TRUE(storey->GetComponentInChildren<BuildingBlock>(true)->_shattered);
}

TEST_F(PropsTest, LettingGoOverTheMenuPutsThePropBack) {
  // Five frames are enough, as only the way back to the menu is checked.
  Carry(2, 6, 5);
  Move(kEntry);
  EXPECT_FALSE(Mover().PickedPhysicsObject()->sceneObject()->activeSelf());  // hidden again
  Up(kEntry);
  Frame();
  // Props() counts hidden props as well, so an empty list means the copy is gone and not merely
  // out of sight.
  EXPECT_TRUE(Props().empty());
  EXPECT_FALSE(Mover().HasPickedPhysicsObject());
}

TEST_F(PropsTest, PressingAPropInTheCityPicksItUpAndFiresNothing) {
  // A centre at y 0.5 puts the crate's bottom on the ground, so it is still there when pressed
  // later.
  PhysicsObject* p = Carry(2, 0.5f, 10);
  Up(Screen(2, 0.5f));
  for (int i = 0; i < 30; ++i) Frame();
  rig.menu->OnWeaponSelected(0);
  // The frame that selects a weapon fires nothing. Without this extra one, the zero bombs below
  // would prove nothing about the pick-up.
  Frame();
  Down(Screen(2, 0.5f));
  EXPECT_EQ(Mover().PickedPhysicsObject(), p);
  EXPECT_EQ(test::LiveBombs().size(), 0u);
  for (int i = 0; i < 40; ++i) Move(Screen(-3, 5));
  EXPECT_NEAR(p->transform()->position().x, -3, 0.05f);
  Up(Screen(-3, 5));
  // Shows the weapon was ready, so it was the pick-up that kept the earlier press from firing.
  Down(Screen(4, 8));  // a press on empty sky fires the bomb
  EXPECT_EQ(test::LiveBombs().size(), 1u);
}

TEST_F(PropsTest, DraggingAnEntryScrollsItsListUntilTheFingerLeavesForTheCity) {
  // A vertical list on the left half of the screen, taller than its view,
  // with one prop entry in it.
  ScrollRect* scroll;
  RectTransform* content;
  {
    SceneGraph::CreationScope scope;
    SceneObject* page = CreateUiObject("Page", rig.menu->transform());
    page->GetComponent<RectTransform>()->Place({0, 0.5f}, {500, 800}, {250, 0});
    SceneObject* list = CreateUiObject("List", page->transform());
    list->GetComponent<RectTransform>()->Stretch();
    list->AddComponent<Image>();
    scroll = list->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    // Without inertia the list stays where the drag leaves it, so its position can be compared
    // after it lets go.
    scroll->SetInertia(false);
    SceneObject* c = CreateUiObject("Content", list->transform());
    content = c->GetComponent<RectTransform>();
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    // Content 2000 high in an 800 high view leaves 1200 to scroll.
    content->SetSizeDelta({0, 2000});
    scroll->SetContent(content);
    SceneObject* entry = CreateUiObject("Entry", c->transform());
    entry->GetComponent<RectTransform>()->Place({0.5f, 1}, {300, 300}, {0, -200});
    entry->AddComponent<Image>();
    auto* d = entry->AddComponent<UIDragAndDropWorld>();
    d->_inputProcess = rig.input;
    d->_menu = rig.menu;
    // The panel is the page alone, which spans x 0 to 500 on the screen, rather than the whole
    // menu.
    d->_menuPanel = page;
    d->_prefab = &TestProp();
  }
  Frame();
  scroll->SetVerticalNormalizedPosition(1);  // the top of the list in view
  Frame();
  const Rect entryRect = content->transform()
                             ->children()[0]
                             ->sceneObject()
                             ->GetComponent<RectTransform>()
                             ->GetWorldRect();
  const Vector2 start = entryRect.center();
  Down(start);
  ASSERT_TRUE(Mover().HasPickedPhysicsObject());
  // Ten steps of 15 px, 150 up in all, with x unchanged so the finger stays over the page.
  for (int i = 1; i <= 10; ++i) Move(start + Vector2(0, 15.0f * i));
  EXPECT_TRUE(scroll->isDragging());
  const float scrolled = content->anchoredPosition().y;
  EXPECT_GT(scrolled, 50);  // the list followed the finger up
  // Steps of 45 px to the right from x 250: the sixth reaches 520, past the page's edge at 500,
  // and the last reaches 700. The height stays at 150 so that nothing more is asked of the list.
  for (int i = 1; i <= 10; ++i) Move(start + Vector2(45.0f * i, 150));
  EXPECT_FALSE(scroll->isDragging());  // out over the city: the list let go
  EXPECT_NEAR(content->anchoredPosition().y, scrolled, 1);
  EXPECT_TRUE(Mover().IsPickedPhysicsObjectActive());  // and the prop shows in the city
}

// `speed` is the sideways velocity at release, `impulse` the upward velocity expected from it.
// Speeds 5 and 10 add nothing, while 20 adds 2.5.
struct ReleaseCase {
  float speed, impulse;
};
class ReleaseTest : public PropsTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseTest, AFastThrowGetsAKickAlongItsUp) {
  drop->InstantiatePrefab();
  PhysicsObject* p = Mover().PickedPhysicsObject();
  p->sceneObject()->SetActive(true);
  p->transform()->SetPosition({0, 8, 0});
  p->Body()->SetVelocity({GetParam().speed, 0, 0});
  // No frame runs between the release and the checks, so gravity has not yet changed the velocity.
  // The prop is unturned, so its up is world y and the throw along x must come through unchanged.
  Mover().ReleasePickedPhysicsObject();
  // An impulse on a mass of 1 is its change of velocity.
  EXPECT_NEAR(p->Body()->velocity().y, GetParam().impulse, 1e-4f);
  EXPECT_NEAR(p->Body()->velocity().x, GetParam().speed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ReleaseTest,
                         ::testing::Values(ReleaseCase{10, 0}, ReleaseCase{20, 2.5f},
                                           ReleaseCase{5, 0}));

TEST_F(PropsTest, TurnsSnapToTheNearestQuarterTurnHalfwayToTheEvenOne) {
  drop->InstantiatePrefab();
  PhysicsObject* p = Mover().PickedPhysicsObject();
  Mover().SlerpQuaternionMultiplierOnPhysicsObject = 1e6f;  // at once
  struct Case {
    Vector3 from, to;
  };
  // Angles just either side of 45 and 135, then one turn about each of the other two axes.
  for (Case c :
       {Case{{0, 44, 0}, {0, 0, 0}}, Case{{0, 46, 0}, {0, 90, 0}}, Case{{0, 134, 0}, {0, 90, 0}},
        Case{{30, 0, 0}, {0, 0, 0}}, Case{{0, 0, 100}, {0, 0, 90}}}) {
    p->transform()->SetRotation(Quaternion::Euler(c.from));
    Mover().Slerp90DegreesAngle();
    // Compares the rotations themselves, because different Euler angles can describe the same
    // turn.
    EXPECT_LT(Quaternion::Angle(p->transform()->rotation(), Quaternion::Euler(c.to)), 0.01f)
        << c.from.x << " " << c.from.y;
  }
}

TEST(SnapAngle, HalfwayGoesToTheEvenMultiple) {
  struct Case {
    float in, out;
  };
  // Ties go to the even count of quarter turns: 135 / 90 = 1.5 and 225 / 90 = 2.5 both go to 2,
  // which is 180. 315 / 90 = 3.5 goes to 4 and stays 360, not wrapped to 0.
  for (Case c : {Case{45, 0}, Case{135, 180}, Case{225, 180}, Case{315, 360}, Case{-45, 0},
                 Case{44.9f, 0}, Case{45.1f, 90}, Case{270, 270}})
    EXPECT_EQ(MovePhysicsObjects::SnapAngle(c.in), c.out) << c.in;
}

// The prop's own break: a fixture of one prop resting in the open.
class BreakTest : public PropsTest {
 protected:
  PhysicsObject* Lay(float explosionForce = 0) {
    SceneObject* o = Instantiate(TestProp(explosionForce), {0, 5, 0});
    // Without gravity the prop hangs at y 5 and meets nothing but the contacts the test makes up.
    o->GetComponent<Rigidbody>()->SetUseGravity(false);
    return o->GetComponent<PhysicsObject>();
  }
  // Calls the contact handler directly, so the speed is exact. The collider is null: the handler
  // has to decide from the relative velocity alone.
  static void Hit(PhysicsObject* p, float speed) {
    Collision c;
    c.relativeVelocity = {0, -speed, 0};
    c.collider = nullptr;
    p->OnCollisionEnter(c);
  }
  static Rigidbody* Body(Vector3 at) {
    auto* o = SceneObject::Create("body");
    o->transform()->SetPosition(at);
    auto* rb = o->AddComponent<Rigidbody>();
    // With gravity off, any velocity the body gains must come from a push.
    rb->SetUseGravity(false);
    o->AddComponent<BoxCollider>();
    return rb;
  }
};

TEST_F(BreakTest, AContactAtTheThresholdLeavesItAndAFasterOneBreaksIt) {
  PhysicsObject* p = Lay();
  // The handle turns false once the prop is destroyed, when the raw pointer may no longer be used.
  Ref<PhysicsObject> handle = p;
  Hit(p, 6);
  Frame();
  EXPECT_TRUE(handle);
  EXPECT_EQ(test::LiveObjectsNamed("TestPropFx"), 0);
  Hit(p, 6.01f);
  // Comes before the next frame, while the broken prop can still be called.
  Hit(p, 9);  // a second contact of the same step breaks nothing more
  Frame();
  EXPECT_FALSE(handle);
  EXPECT_EQ(test::LiveObjectsNamed("TestPropFx"), 1);
  EXPECT_EQ(PhysicsObject::_broken, 1);
}

TEST_F(BreakTest, OnlyAPropWithAnExplosionForcePushesItsNeighbours) {
  for (float force : {0.0f, 200.0f}) {
    PhysicsObject* p = Lay(force);
    Rigidbody* near = Body({2, 5, 0});
    Rigidbody* far = Body({9, 5, 0});
    Frame();
    Hit(p, 10);
    Frame();
    if (force > 0)
      EXPECT_GT(near->velocity().x, 0.5f);
    else
      EXPECT_EQ(near->velocity(), Vector3::Zero());
    EXPECT_EQ(far->velocity(), Vector3::Zero());
    // Both bodies go before the next round, which places new ones at the same points.
    near->sceneObject()->Destroy();
    far->sceneObject()->Destroy();
    Frame();
  }
}

TEST_F(BreakTest, AHeldPropIsATriggerAndNeverBreaks) {
  PhysicsObject* p = Carry(0, 4);
  Ref<PhysicsObject> handle = p;
  Rigidbody* rock = Body({0, 8, 0});
  rock->SetUseGravity(true);
  // Five times the speed that breaks a prop, so only being a trigger can save it.
  rock->SetVelocity({0, -30, 0});
  for (int i = 0; i < 30; ++i) Move(Screen(0, 4));
  EXPECT_TRUE(handle);
  // The prop spans y 3.5 to 4.5, so a 1-unit rock centred below 3 has passed it completely.
  EXPECT_LT(rock->transform()->position().y, 3);  // fell straight through it
}

}  // namespace
}  // namespace rubble
