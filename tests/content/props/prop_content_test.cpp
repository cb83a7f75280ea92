/*
 * Checks the props the player can drop, first as templates and then in simulated falls. The
 * template test looks at prototypes for the parts that the falls rely on: a body, one collider and
 * a destroy effect with a sound. The drop cases then step the physics until a prop breaks or the
 * time runs out, and the last test lets a bursting barrel push a crate. Objects that may be
 * destroyed on the way are held through Ref, which turns false when they go.
 */
#include <gtest/gtest.h>

#include "content/props/prop_templates.h"
#include "input/physics_object.h"
#include "platform/physics.h"
#include "presentation/one_shot_effect.h"
#include "support/city_fixture.h"
#include "support/game_fixture.h"
#include "support/play_fixture.h"

namespace rubble {
namespace {

class PropContentTest : public test::GameTest {};

TEST_F(PropContentTest, EveryPropIsABodyWithOneColliderAndASoundingEffect) {
  EXPECT_EQ(Props().size(), 6u);
  for (const PropInfo& info : Props()) {
    SCOPED_TRACE(info.label);
    SceneObject* o = PropTemplate(info.kind).Prototype();
    EXPECT_EQ(o->layer(), Layers::Default);  // where every weapon's blast finds it
    auto* prop = o->GetComponent<PhysicsObject>();
    // An assertion, because the effect is read through this pointer further down.
    ASSERT_NE(prop, nullptr);
    EXPECT_NE(o->GetComponent<Rigidbody>(), nullptr);
    std::vector<Collider*> colliders;
    o->GetComponentsInChildren(colliders, true);
    EXPECT_EQ(colliders.size(), 1u);
    // On the prop's own object and not on a child, which is where the drop test looks for it.
    EXPECT_EQ(colliders[0]->sceneObject(), o);
    ASSERT_NE(prop->_destroyEffect, nullptr);
    auto* fx = prop->_destroyEffect->Prototype()->GetComponent<OneShotEffect>();
    ASSERT_NE(fx, nullptr);
    EXPECT_NE(fx->_sound, nullptr);
    EXPECT_GT(fx->_lifetime, 1);
  }
}

struct DropCase {
  PropKind kind;
  float height;  // of the prop's bottom over the ground
  bool breaks;
};
// Takes the prop fixture and adds the parameter to it, so TEST_P can use both.
class PropDropTest : public PropContentTest, public ::testing::WithParamInterface<DropCase> {};

// The cases lie on both sides of each breaking speed. A crate falling 5 lands at 6.3 and holds,
// while one falling 7 lands at 7.5 and breaks; for the barrel it is 4.5 and 5.7, for the boulder
// 9.4 and 10.6.
TEST_P(PropDropTest, BreaksOnlyWhenDroppedFromHighEnough) {
  test::MakeGround(40);
  SceneObject* o = Instantiate(PropTemplate(GetParam().kind));
  Collider* c = o->GetComponent<Collider>();
  // How far the origin is above the collider's lowest point. Adding it makes the height count from
  // the bottom: with 0.6 here, a height of 5 puts the origin at 5.6.
  float bottom = o->transform()->position().y - c->bounds().Min().y;
  o->transform()->SetPosition({0, GetParam().height + bottom, 0});
  Ref<PhysicsObject> prop = o->GetComponent<PhysicsObject>();
  // Copied now, because the prop may be gone by the time the name is needed.
  const std::string effect = prop->_destroyEffect->name();
  // Ends on the step in which the prop breaks, so its effect is still alive when it is counted.
  for (int i = 0; i < 250 && prop; ++i) Step(1);
  EXPECT_EQ(static_cast<bool>(prop), !GetParam().breaks);
  EXPECT_EQ(PhysicsObject::_broken, GetParam().breaks ? 1 : 0);
  if (GetParam().breaks) {
    EXPECT_EQ(test::LiveObjectsNamed(effect), 1);
    Step(250);  // and the effect goes by itself
    EXPECT_EQ(test::LiveObjectsNamed(effect), 0);
  } else {
    EXPECT_LT(prop->Body()->velocity().Magnitude(), 0.5f);  // come to rest on the ground
  }
}

// Gravity 4: a fall of h lands at the square root of 8 h.
INSTANTIATE_TEST_SUITE_P(
    Props, PropDropTest,
    ::testing::Values(DropCase{PropKind::Crate, 0.05f, false}, DropCase{PropKind::Crate, 5, false},
                      DropCase{PropKind::Crate, 7, true}, DropCase{PropKind::Barrel, 2.5f, false},
                      DropCase{PropKind::Barrel, 4, true}, DropCase{PropKind::Boulder, 11, false},
                      DropCase{PropKind::Boulder, 14, true},
                      DropCase{PropKind::Container, 0.05f, false},
                      DropCase{PropKind::WreckingBall, 40, false},
                      DropCase{PropKind::Beam, 0.05f, false}));

TEST_F(PropContentTest, TheBarrelBlowsItsNeighboursAway) {
  test::MakeGround(40);
  SceneObject* barrel = Instantiate(PropTemplate(PropKind::Barrel), {0, 6, 0});
  SceneObject* crate = Instantiate(PropTemplate(PropKind::Crate), {2.5f, 0.66f, 0});
  Ref<PhysicsObject> b = barrel->GetComponent<PhysicsObject>();
  Rigidbody* crateBody = crate->GetComponent<Rigidbody>();
  // Keeps the highest speed seen, as the crate may have slowed down again by the last step.
  float fastest = 0;
  for (int i = 0; i < 150; ++i) {
    Step(1);
    fastest = std::max(fastest, crateBody->velocity().Magnitude());
  }
  EXPECT_FALSE(b);
  EXPECT_GT(fastest, 5);
}

}  // namespace
}  // namespace rubble
