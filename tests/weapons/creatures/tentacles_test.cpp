/*
 * Follows the tentacles through one appearance: they ease down from height 47 towards 31, hold,
 * then draw back up at growing speed and return to the pool. The stages follow one another by
 * distance and by a countdown, so the tests step frames until a stage is reached and then measure
 * the next. Camera shake adds up in a static that the fixture zeroes first, which lets the tests
 * check its growth per frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render.h"
#include "presentation/shake_manager.h"
#include "support/city_fixture.h"
#include "weapons/creatures/tentacles.h"
#include "support/weapon_rig.h"

namespace rubble {
namespace {

const Template& BareTentacles() {
  static Template t("BareTentacles", [] {
    auto* root = SceneObject::Create("tentacles");
    root->SetLayer(test::kProjectileLayer);
    auto* tentacles = root->AddComponent<Tentacles>();
    tentacles->_sound = AudioClip::Create("groan", std::vector<float>(480, 0.1f), 48000);
    tentacles->_fireCoolDownTime = 0;
    return root;
  });
  return t;
}

class TentaclesTest : public test::WeaponTest {
 protected:
  explicit TentaclesTest(bool orthographic = true) : WeaponTest(orthographic) {
    ShakeManager::_shakeIntensity = 0;
  }
  Tentacles* FireAt(float x) { return Fire<Tentacles>(BareTentacles(), Screen({x, 5, 0})); }
  // Degrees about the vertical axis. Euler angles wrap at 360, so this suits only the first turn.
  static float Turned(Tentacles* t) { return t->transform()->rotation().EulerAngles().y; }
};

TEST_F(TentaclesTest, TheyComeDownOverTheTappedPointFromAboveTheView) {
  Tentacles* t = FireAt(2);
  EXPECT_NEAR(t->_startPos.x, 2, 0.01f);
  EXPECT_EQ(t->_startPos.y, 47);
  EXPECT_EQ(t->_startPos.z, 0);
  EXPECT_EQ(t->_targetPos, Vector3(t->_startPos.x, 31, 0));
  EXPECT_EQ(t->transform()->position(), t->_startPos);
  EXPECT_EQ(Played("groan"), 1);
  Frame();
  // The drop is 16 units, and half of a 0.02 s frame is 0.01, so the first frame moves 0.16, down
  // to 46.84.
  EXPECT_NEAR(t->transform()->position().y, 47 - 16 * 0.01f,
              1e-4f);  // eased at half the frame time
}

TEST_F(TentaclesTest, TheyTurnHalfADegreeEveryFrameWhateverItsLength) {
  Tentacles* t = FireAt(0);
  Frame(0.01f);
  Frame(0.05f);
  Frame(0.02f);
  // Three frames of different lengths turn 3 * 0.5 = 1.5 degrees; the time that passed plays no
  // part.
  EXPECT_NEAR(Turned(t), 1.5f, 1e-3f);
}

TEST_F(TentaclesTest, TheyHoldTwoAndAHalfSecondsThenDrawBackFasterAndFasterAndGoBack) {
  Tentacles* t = FireAt(0);
  int frames = 0;
  // Within 0.5 of the target counts as down, and the hold starts on the frame after. The frame cap
  // keeps tentacles that never arrive from hanging the test.
  while (Vector3::Distance(t->transform()->position(), t->_targetPos) > 0.5f && frames < 2000)
    Frame(), ++frames;
  ASSERT_LT(frames, 2000);
  // Coming down, the shake grew by the frame time over 1.95 each frame.
  EXPECT_NEAR(ShakeManager::_shakeIntensity, frames * 0.02f / 1.95f, 1e-3f);
  Frame();  // the first frame of the hold
  // Read after that frame, because the position has to stay exactly the same from here on.
  Vector3 holding = t->transform()->position();
  Step(124);
  EXPECT_EQ(t->transform()->position(), holding);
  // These checks bracket the end of the hold: 125 frames make 2.5 s, and two more must have used
  // up the wait. The gap leaves room for rounding in the countdown.
  EXPECT_GT(t->_wait, 0);
  Step(2);
  EXPECT_LE(t->_wait, 0);
  float shake = ShakeManager::_shakeIntensity;
  float y = t->transform()->position().y;
  Frame();
  // Drawing back divides the frame time by 2.5, so each frame adds 0.008.
  EXPECT_NEAR(ShakeManager::_shakeIntensity - shake, 0.02f / 2.5f, 1e-5f);
  float first = t->transform()->position().y - y;
  y = t->transform()->position().y;
  Step(20);
  // The average over 20 frames, set against the first frame alone; a steady speed would make the
  // two equal.
  float later = (t->transform()->position().y - y) / 20;
  EXPECT_GT(first, 0);
  EXPECT_GT(later, 4 * first);  // accelerating
  int back = 0;
  while (t->sceneObject()->activeSelf() && back < 2000) Frame(), ++back;
  EXPECT_LT(back, 2000);
  EXPECT_LT(Vector3::Distance(t->transform()->position(), t->_startPos), 0.5f);
}

TEST_F(TentaclesTest, AFreshAppearanceHoldsForTheFullTimeAgain) {
  Tentacles* t = FireAt(0);
  // Twelve seconds run first, so that a wait or transition left over from this appearance would
  // show in the next one.
  Step(600);
  t->Recycle();
  Tentacles* again = FireAt(0);
  EXPECT_EQ(again->_wait, 2.5f);
  EXPECT_EQ(again->_transition, 0);
}

class TentaclesTest3D : public TentaclesTest {
 protected:
  TentaclesTest3D() : TentaclesTest(false) {}
};

TEST_F(TentaclesTest3D, TheyComeDownOverTheTappedPointAndATapOnTheSkySendsNothing) {
  test::MakeGround();
  Frame();
  Tentacles* t = Fire<Tentacles>(BareTentacles(), Screen({5, 0, 10}));
  EXPECT_NEAR(t->_startPos.x, 5, 0.05f);
  // The height is fixed; the tap gives only x and z.
  EXPECT_EQ(t->_startPos.y, 47);
  EXPECT_NEAR(t->_startPos.z, 10, 0.05f);
  Tentacles* missed = Fire<Tentacles>(BareTentacles(), {540, 1919});
  EXPECT_FALSE(missed->sceneObject()->activeSelf());
  EXPECT_EQ(Played("groan"), 1);
}

}  // namespace
}  // namespace rubble
