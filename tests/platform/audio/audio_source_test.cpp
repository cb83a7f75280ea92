/*
 * Tests audio sources and the mixer behind them on the null device, where nothing is heard and the
 * mix can be rendered on demand. A source starts voices in the mixer, which records each start in
 * played() and sums the live voices in Render. Most clips hold one constant level, so a single
 * output sample tells which voices sound and how loud. Time passes either through Render, counted
 * in audio frames, or through the engine's Step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio_test_util.h"
#include "support/engine_fixture.h"

namespace rubble {
namespace {

using test::ConstantClip;
using test::Render;

// The mixer is limited to 8 voices, a number the voice cap tests below rely on.
class AudioSourceTest : public test::EngineTest {
 protected:
  AudioSourceTest()
      : mixer(engine->AddSystem<AudioMixer>(AudioMixerSettings{AudioDevice::Null, 8, 512})) {}
  AudioSource* NewSource(const char* name) {
    return SceneObject::Create(name)->AddComponent<AudioSource>();
  }
  AudioMixer& mixer;
};

TEST_F(AudioSourceTest, OneShotsOverlapEachWithThePitchItStartedWith) {
  AudioSource* source = NewSource("sfx");
  auto clip = ConstantClip("boom", 0.25f, 4800);
  source->SetPitch(2.0f);
  source->PlayOneShot(clip);
  source->SetPitch(0.5f);
  source->PlayOneShot(clip);
  // Pitch belongs to the voice from the moment it starts; if it were read from the source while
  // mixing, both shots would play at normal speed.
  source->SetPitch(1.0f);  // must not reach the shots already playing

  ASSERT_EQ(mixer.played().size(), 2u);
  EXPECT_FLOAT_EQ(mixer.played()[0].pitch, 2.0f);
  EXPECT_FLOAT_EQ(mixer.played()[1].pitch, 0.5f);
  EXPECT_EQ(mixer.played()[0].clip, "boom");
  EXPECT_TRUE(mixer.played()[1].source == source);
  EXPECT_EQ(mixer.playingVoices(), 2);

  // At double speed the first shot lasts 2400 frames, at half speed the
  // second lasts 9600: both sound together, then the slow one alone.
  std::vector<float> out = Render(mixer, 12000);
  // Both shots add up to 0.25 + 0.25. The samples lie 10 frames either side of the two expected
  // ends, so a small error in length does not matter.
  EXPECT_NEAR(out[0], 0.5f, 1e-6f);
  EXPECT_NEAR(out[2390], 0.5f, 1e-6f);
  EXPECT_NEAR(out[2410], 0.25f, 1e-6f);
  EXPECT_NEAR(out[9590], 0.25f, 1e-6f);
  EXPECT_NEAR(out[9610], 0.0f, 1e-6f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchResamplesByLinearInterpolation) {
  AudioSource* source = NewSource("sfx");
  std::vector<float> ramp(100);
  for (int i = 0; i < 100; ++i) ramp[static_cast<size_t>(i)] = 0.005f * static_cast<float>(i);
  // At pitch 0.25 each output frame moves a quarter of a sample. Frame 6 reads position 1.5, half
  // way between 0.005 and 0.010, which is 0.0075; picking the nearest sample would give a
  // staircase and fail.
  source->SetPitch(0.25f);
  source->PlayOneShot(AudioClip::Create("ramp", ramp));
  std::vector<float> out = Render(mixer, 40);
  for (int i = 0; i < 40; ++i)
    EXPECT_NEAR(out[static_cast<size_t>(i)], 0.005f * 0.25f * i, 1e-6f) << i;
}

TEST_F(AudioSourceTest, MutedSourcesPlayNothingUntilUnmuted) {
  AudioSource* shots = NewSource("shots");
  AudioSource* hold = NewSource("hold");
  hold->SetClip(ConstantClip("hum", 0.2f, 480));
  hold->SetLoop(true);
  shots->SetMute(true);
  hold->SetMute(true);
  hold->Play();
  // One second long, so the shot is still running when the sources are unmuted and muted again.
  shots->PlayOneShot(ConstantClip("boom", 0.3f, 48000));

  for (float s : Render(mixer, 4800)) ASSERT_EQ(s, 0.0f);
  // A muted start is still recorded and takes a voice; only its output is zero.
  ASSERT_EQ(mixer.played().size(), 2u);
  EXPECT_TRUE(mixer.played()[0].muted);
  EXPECT_TRUE(mixer.played()[1].muted);
  // Muted voices keep running, as a held beam's hum does while sound is off.
  EXPECT_TRUE(hold->isPlaying());
  EXPECT_TRUE(shots->isPlaying());

  shots->SetMute(false);
  hold->SetMute(false);
  std::vector<float> out = Render(mixer, 1024);
  // Frame 100 lies inside the ramp, so it is above silence but below the full 0.2 + 0.3. By frame
  // 1000 the ramp is over.
  EXPECT_GT(out[100], 0.0f);  // ramping up, no click
  EXPECT_LT(out[100], 0.5f);
  EXPECT_NEAR(out[1000], 0.5f, 1e-5f);

  // Muting again silences what is already playing.
  shots->SetMute(true);
  hold->SetMute(true);
  out = Render(mixer, 1024);
  EXPECT_EQ(out[1000], 0.0f);
}

TEST_F(AudioSourceTest, LoopingSourcePlaysOnUntilStopped) {
  AudioSource* hold = NewSource("hold");
  hold->SetClip(ConstantClip("hum", 0.2f, 480));
  hold->SetLoop(true);
  hold->Play();
  std::vector<float> out = Render(mixer, 4800);  // ten times the clip's length
  EXPECT_NEAR(out[4799], 0.2f, 1e-6f);
  EXPECT_TRUE(hold->isPlaying());
  ASSERT_EQ(mixer.played().size(), 1u);
  EXPECT_TRUE(mixer.played()[0].loop);

  hold->Stop();
  EXPECT_FALSE(hold->isPlaying());  // at once, though the voice still fades out
  out = Render(mixer, 1024);
  // The fade begins near the old level rather than cutting to zero, and the voice is gone once the
  // ramp has run out.
  EXPECT_GT(out[0], 0.0f);
  EXPECT_EQ(out[VoiceMixer::RampFrames + 1], 0.0f);
  EXPECT_EQ(mixer.playingVoices(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsTheSourcesOwnClipWithoutStackingVoices) {
  AudioSource* source = NewSource("engine");
  source->SetClip(ConstantClip("drone", 0.1f, 480));
  source->SetLoop(true);
  source->Play();
  source->Play();
  // The voice replaced by the second Play may still fade out, so the mix runs well past that
  // before anything is counted. Stacked voices would give 0.2 instead of 0.1.
  Render(mixer, 2048);
  EXPECT_EQ(mixer.playingVoices(), 1);
  EXPECT_NEAR(Render(mixer, 16)[8], 0.1f, 1e-6f);
}

TEST_F(AudioSourceTest, StopAlsoEndsOneShots) {
  AudioSource* source = NewSource("sfx");
  // Both clips last a second, so only Stop can have ended them by the checks below.
  source->PlayOneShot(ConstantClip("a", 0.1f, 48000));
  source->PlayOneShot(ConstantClip("b", 0.1f, 48000));
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  Render(mixer, 1024);
  EXPECT_EQ(mixer.playingVoices(), 0);
}

TEST_F(AudioSourceTest, VoiceCapReplacesTheOldestOneShot) {
  AudioSource* source = NewSource("sfx");
  // Levels are powers of two so the mix says exactly which voices remain.
  for (int i = 0; i < 9; ++i)
    source->PlayOneShot(ConstantClip("shot", 0.001f * static_cast<float>(1 << i), 48000));
  EXPECT_EQ(mixer.playingVoices(), 8);
  float expected = 0;
  for (int i = 1; i < 9; ++i) expected += 0.001f * static_cast<float>(1 << i);
  EXPECT_NEAR(Render(mixer, 16)[8], expected, 1e-5f);
}

// The loop starts first and is the oldest voice, so replacing purely by age would end it. One loop
// and nine shots are two over the cap: the two oldest shots go, leaving 0.001 + 7 * 0.01.
TEST_F(AudioSourceTest, VoiceCapSparesAHeldLoop) {
  AudioSource* hold = NewSource("hold");
  AudioSource* shots = NewSource("shots");
  hold->SetClip(ConstantClip("hum", 0.001f, 480));
  hold->SetLoop(true);
  hold->Play();
  for (int i = 0; i < 9; ++i) shots->PlayOneShot(ConstantClip("shot", 0.01f, 48000));
  EXPECT_TRUE(hold->isPlaying());
  EXPECT_EQ(mixer.playingVoices(), 8);
  EXPECT_NEAR(Render(mixer, 16)[8], 0.001f + 7 * 0.01f, 1e-5f);
}

// The clips differ in length, so the render covers both together, the longer one alone and then
// silence.
TEST_F(AudioSourceTest, OfflineMixOfTwoClipsIsTheirScaledSum) {
  std::vector<float> a(3000), b(2000);
  for (size_t i = 0; i < a.size(); ++i) a[i] = 0.4f * std::sin(0.01f * static_cast<float>(i));
  for (size_t i = 0; i < b.size(); ++i) b[i] = 0.3f * std::cos(0.037f * static_cast<float>(i));
  AudioSource* first = NewSource("first");
  AudioSource* second = NewSource("second");
  first->SetVolume(0.5f);
  second->SetVolume(0.8f);
  first->PlayOneShot(AudioClip::Create("a", a));
  // The volume passed to a one-shot multiplies the source's own: 0.8 * 0.5 = 0.4.
  second->PlayOneShot(AudioClip::Create("b", b), 0.5f);
  EXPECT_FLOAT_EQ(mixer.played()[1].volume, 0.4f);
  std::vector<float> out = Render(mixer, 3500);
  for (size_t i = 0; i < out.size(); ++i) {
    float want = (i < a.size() ? 0.5f * a[i] : 0) + (i < b.size() ? 0.4f * b[i] : 0);
    ASSERT_NEAR(out[i], want, 1e-6f) << i;
  }
}

TEST_F(AudioSourceTest, LoudMixIsLimitedBelowFullScale) {
  AudioSource* source = NewSource("sfx");
  // Six voices of 0.9 would sum to 5.4 without the limiter.
  for (int i = 0; i < 6; ++i) source->PlayOneShot(ConstantClip("loud", 0.9f, 4800));
  for (float s : Render(mixer, 4800)) ASSERT_LE(s, 1.0f);
}

TEST_F(AudioSourceTest, DisablingASourceStopsIt) {
  AudioSource* source = NewSource("sfx");
  source->SetClip(ConstantClip("hum", 0.1f, 480));
  source->SetLoop(true);
  source->Play();
  source->sceneObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  // An inactive source does not start anything.
  source->PlayOneShot(ConstantClip("boom", 0.1f, 480));
  source->Play();
  // Still only the first Play: calls on an inactive source are dropped without a record, and not
  // saved up for later.
  EXPECT_EQ(mixer.played().size(), 1u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectIsActivated) {
  SceneObject* plane = SceneObject::Create("plane");
  // The object is switched off before the source is added, so nothing can start while the clip and
  // the flags are still being set.
  plane->SetActive(false);
  auto* source = plane->AddComponent<AudioSource>();
  source->SetClip(ConstantClip("drone", 0.1f, 480));
  source->SetLoop(true);
  source->SetPlayOnAwake(true);
  EXPECT_FALSE(source->isPlaying());
  plane->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
}

// Nothing is rendered here: engine frames alone age the voices. Four frames are 0.08 s, short of
// the clip's 0.1 s; six are 0.12 s, past it.
TEST_F(AudioSourceTest, NullDeviceVoicesEndWithTheFrameTime) {
  AudioSource* source = NewSource("sfx");
  source->PlayOneShot(ConstantClip("blip", 0.1f, 4800));  // 0.1 s
  Step(4, 0.02f);
  EXPECT_TRUE(source->isPlaying());
  Step(2, 0.02f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer.playingVoices(), 0);
}

}  // namespace
}  // namespace rubble
