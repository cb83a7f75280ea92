/*
 * Fires a small stand-alone worm and checks where it surfaces, that its dust and sound start, and
 * that the end of its clip returns it to the pool. The clip's last event calls EndAnimation on the
 * worm, which sets the animator flag of the same name and recycles the object. The street height
 * depends on the static current city, which the fixture puts back to 0 afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/city_controller.h"
#include "platform/animation.h"
#include "platform/particles.h"
#include "platform/render.h"
#include "support/city_fixture.h"
#include "weapons/creatures/sandworm.h"
#include "weapons/register_weapons.h"
#include "support/weapon_rig.h"

namespace rubble {
namespace {

// A worm whose clip only lasts a second and ends with EndAnimation.
const Template& BareWorm() {
  static Template t("BareWorm", [] {
    auto* root = SceneObject::Create("worm");
    root->SetLayer(test::kProjectileLayer);
    auto* worm = root->AddComponent<Sandworm>();
    auto clip = std::make_shared<AnimationClip>("Emerge", 1, false);
    // The event sits at the very end of the one-second clip and finds its method by name, so the
    // string must match the worm's method.
    clip->AddEvent(1, "EndAnimation");
    auto c = std::make_shared<AnimatorController>("worm");
    // The worm sets this flag and the tests read it. The controller has a single state and no
    // transition, so the flag moves nothing here.
    c->AddBool("EndAnimation");
    c->AddState("Emerge", clip);
    root->AddComponent<Animator>(c);
    auto* ps = root->AddComponent<ParticleSystem>();
    // Otherwise the dust could be playing without the worm having started it.
    ps->main.playOnAwake = false;
    worm->_particles = ps;
    worm->_sound = AudioClip::Create("rumble", std::vector<float>(480, 0.1f), 48000);
    worm->_fireCoolDownTime = 0;
    return root;
  });
  return t;
}

class SandwormTest : public test::WeaponTest {
 protected:
  explicit SandwormTest(bool orthographic = true) : WeaponTest(orthographic) { RegisterWeapons(); }
  ~SandwormTest() override { CityController::_currentCity = 0; }
};

TEST_F(SandwormTest, ItBurstsOutAtTheTappedPointOfTheStreetAndPlaysItsDust) {
  const std::vector<std::pair<int, float>> cities = {{0, 14.2f}, {6, 10}, {8, 10}, {9, 14.2f}};
  for (auto [city, g] : cities) {
    CityController::_currentCity = city;
    auto* worm = Fire<Sandworm>(BareWorm(), Screen({3, 5, 0}));
    Vector3 p = worm->transform()->position();
    EXPECT_NEAR(p.x, 3, 0.01f) << "city " << city;
    EXPECT_EQ(p.y, g) << "city " << city;
    // The worm surfaces at depth 0 whatever the city; only the height varies.
    EXPECT_EQ(p.z, 0) << "city " << city;
    EXPECT_TRUE(worm->_particles->isPlaying());
    EXPECT_FALSE(worm->_animator->GetBool("EndAnimation"));
    worm->Recycle();
  }
  // Played keeps counting across the loop, so four cities give one rumble each.
  EXPECT_EQ(Played("rumble"), 4);
}

TEST_F(SandwormTest, TheLastFrameOfItsClipSendsItBackToThePool) {
  auto* worm = Fire<Sandworm>(BareWorm(), Screen({0, 5, 0}));
  Step(45);  // 0.9 s
  EXPECT_TRUE(worm->sceneObject()->activeSelf());
  // Ten more frames bring the time to 1.1 s, past the event at 1 s.
  Step(10);
  EXPECT_FALSE(worm->sceneObject()->activeSelf());
  // The flag stays set on the recycled worm, so the next firing has to clear it; the pool may hand
  // out this same copy.
  EXPECT_TRUE(worm->_animator->GetBool("EndAnimation"));
  // The next appearance starts over.
  auto* next = Fire<Sandworm>(BareWorm(), Screen({0, 5, 0}));
  EXPECT_FALSE(next->_animator->GetBool("EndAnimation"));
}

class SandwormTest3D : public SandwormTest {
 protected:
  SandwormTest3D() : SandwormTest(false) {}
};

TEST_F(SandwormTest3D, ItBurstsOutUnderTheTappedPointAndATapOnTheSkySendsNothing) {
  test::MakeGround();
  Frame();
  auto* worm = Fire<Sandworm>(BareWorm(), Screen({-4, 0, 9}));
  Vector3 p = worm->transform()->position();
  EXPECT_NEAR(p.x, -4, 0.05f);
  // The height is the street's, not that of the ground hit at 0.
  EXPECT_EQ(p.y, 14.2f);
  EXPECT_NEAR(p.z, 9, 0.05f);
  EXPECT_EQ(Played("rumble"), 1);

  auto* missed = Fire<Sandworm>(BareWorm(), {540, 1919});
  EXPECT_FALSE(missed->sceneObject()->activeSelf());
  // Still the one rumble of the first worm: a missed tap is silent.
  EXPECT_EQ(Played("rumble"), 1);
}

}  // namespace
}  // namespace rubble
