/*
 * Tests the camera shake and the audio controller, both steered largely through static state. A
 * shake starts when a test sets the static intensity; stepping the engine then moves the camera
 * around its resting place while the intensity runs down. The audio tests call the controller
 * directly and read the mixer's list of played sounds. As the controller instance and the sound
 * switch are static too, the order in which controllers are created and destroyed matters.
 */
#include <gtest/gtest.h>

#include "input/camera_instance.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "presentation/audio_controller.h"
#include "presentation/shake_manager.h"
#include "support/game_fixture.h"

namespace rubble {
namespace {

class ShakeTest : public test::GameTest {
 protected:
  ShakeTest() {
    // Holds start-up back until the camera has its tag, its position and its other components.
    SceneGraph::CreationScope scope;
    cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({2, 3, -10});
    cam->AddComponent<Camera>();
    cam->AddComponent<CameraInstance>();
    cam->AddComponent<ShakeManager>();
  }
  SceneObject* cam;
};

TEST_F(ShakeTest, IntensityIsCappedThenDecaysHalfAUnitPerSecond) {
  ShakeManager::_shakeIntensity = 2;
  Step(1, 0.02f);
  // The 2 is cut to 0.55 first, then one frame takes off 0.5 x 0.02 = 0.01.
  EXPECT_NEAR(ShakeManager::_shakeIntensity, 0.55f - 0.01f, 1e-5);
  int frames = 1;
  while (ShakeManager::_shakeIntensity > 0 && frames < 1000) {
    Step(1, 0.02f);
    ++frames;
  }
  // 0.55 at half a unit per second lasts 1.1 s, or 55 frames; the tolerance allows one frame
  // either way.
  EXPECT_NEAR(frames * 0.02f, 1.1f, 0.021f);
  Step(1);
  // Once the shaking is over the camera settles where it rests, and stays.
  EXPECT_LT(Vector3::Distance(cam->transform()->position(), {2, 3, -10}), 1e-5f);
  Vector3 rest = cam->transform()->position();
  Step(10);
  EXPECT_EQ(cam->transform()->position(), rest);
}

TEST_F(ShakeTest, APanDuringTheShakeIsKept) {
  ShakeManager::_shakeIntensity = 0.5f;
  Step(5);
  // A drag moves the camera by 5 along x in the middle of the shake.
  cam->transform()->Translate({5, 0, 0});
  // The resting place has to move with the pan, from (2, 3) to (7, 3). Going back to a position
  // remembered from the start of the shake would undo the drag.
  for (int i = 0; i < 20; ++i) {
    Step(1);
    Vector3 p = cam->transform()->position();
    EXPECT_LE(Vector2::Distance({p.x, p.y}, {7, 3}), 0.55f);  // around the new place
  }
  // That makes 105 frames, 2.1 s, while an intensity of 0.5 is used up after 1 s.
  Step(80);
  EXPECT_LE(ShakeManager::_shakeIntensity, 0);
  Vector3 p = cam->transform()->position();
  EXPECT_NEAR(p.x, 7, 1e-5f);
  EXPECT_NEAR(p.y, 3, 1e-5f);
  EXPECT_EQ(p.z, -10);
}

TEST_F(ShakeTest, ShakeMovesOnlyXAndYAroundWhereTheCameraRests) {
  ShakeManager::_shakeIntensity = 0.5f;
  for (int i = 0; i < 20; ++i) {
    Step(1);
    Vector3 p = cam->transform()->position();
    EXPECT_LE(Vector2::Distance({p.x, p.y}, {2, 3}), 0.55f);
    EXPECT_EQ(p.z, -10);
  }
  // With no intensity left, the movement below comes from the direct calls alone, which act
  // without a frame being stepped.
  ShakeManager::_shakeIntensity = 0;
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    ShakeManager::ShakeCamera(0.3f);
    Vector3 p = cam->transform()->position();
    // Twenty calls in a row stay within 0.3 of the same point, so offsets do not add up.
    EXPECT_LE(Vector2::Distance({p.x, p.y}, {2, 3}), 0.3f + 1e-5f);
    // Guards against a shake that does nothing, which would meet the distance limit too.
    moved |= p.x != 2;
  }
  EXPECT_TRUE(moved);
}

class AudioControllerTest : public test::GameTest {
 protected:
  AudioControllerTest() {
    // Cleared before the new controller starts, because one that finds another in place removes
    // itself.
    AudioController::Controller = nullptr;
    SceneGraph::CreationScope scope;
    auto* o = SceneObject::Create("Audio");
    oneShots = o->AddComponent<AudioSource>();
    hold = o->AddComponent<AudioSource>();
    controller = o->AddComponent<AudioController>();
    controller->_audioSource = oneShots;
    controller->_holdAudio = hold;
    clip = AudioClip::Create("boom", std::vector<float>(4800, 0.2f));
    controller->_buildingBreak = {clip};
  }
  AudioSource *oneShots, *hold;
  AudioController* controller;
  std::shared_ptr<const AudioClip> clip;
};

TEST_F(AudioControllerTest, OneShotsGetAPitchBetween095And105) {
  for (int i = 0; i < 50; ++i) controller->PlaySound(clip);
  auto& played = AudioMixer::Current()->played();
  ASSERT_EQ(played.size(), 50u);
  // Both start outside the allowed range, so the first sound replaces them.
  float lo = 2, hi = 0;
  for (auto& p : played) {
    lo = std::min(lo, p.pitch);
    hi = std::max(hi, p.pitch);
  }
  EXPECT_GE(lo, 0.95f);
  EXPECT_LE(hi, 1.05f);
  // A fixed pitch would pass the two limits; this asks for real variation.
  EXPECT_LT(lo, hi);
}

TEST_F(AudioControllerTest, MuteSilencesBothSourcesAndTogglesBack) {
  controller->SetMute();
  EXPECT_FALSE(AudioController::_soundOn);
  EXPECT_TRUE(oneShots->mute());
  EXPECT_TRUE(hold->mute());
  size_t before = AudioMixer::Current()->played().size();
  controller->PlaySound(clip);
  controller->BuildingBreak();
  // Muted sounds are not played silently: they never reach the mixer's list.
  EXPECT_EQ(AudioMixer::Current()->played().size(), before);
  controller->SetMute();
  EXPECT_TRUE(AudioController::_soundOn);
  EXPECT_FALSE(oneShots->mute());
  EXPECT_FALSE(hold->mute());
  controller->BuildingBreak();
  EXPECT_EQ(AudioMixer::Current()->played().size(), before + 1);
}

TEST_F(AudioControllerTest, SecondControllerRemovesItselfAndMuteOutlivesAReload) {
  auto* other = SceneObject::Create("Audio 2");
  Ref<SceneObject> ref(other);
  other->AddComponent<AudioController>();
  // The surplus object is gone after a frame, and the Ref then turns false where a plain pointer
  // would dangle.
  Step(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(AudioController::Controller.Get(), controller);
  controller->SetMute();
  // The first controller must be gone before the next is made, or that one would remove itself.
  controller->sceneObject()->Destroy();
  Step(1);
  // A new scene's controller starts with its sources muted, as sound is still off.
  AudioSource* src;
  {
    SceneGraph::CreationScope scope;
    auto* o = SceneObject::Create("Audio 3");
    src = o->AddComponent<AudioSource>();
    // The source is assigned inside the scope, so start-up finds it and can mute it.
    o->AddComponent<AudioController>()->_holdAudio = src;
  }
  EXPECT_TRUE(src->mute());
}

}  // namespace
}  // namespace rubble
