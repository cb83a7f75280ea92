/*
 * Renders the game's events offline through the current mixer, alone or piled up, and measures the
 * samples that come out. Play creates a source, lets the caller start it, renders for the given
 * time and returns the levels; ExpectClean then judges them against full scale, the limiter's
 * ceiling and a loudness floor that the caller picks. One mixer serves successive plays, so Play
 * stops its source and renders the fade away before it returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/sky/weather_effects.h"
#include "content/sounds/sound_library.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "presentation/ambient_sound.h"
#include "support/game_fixture.h"

namespace rubble {
namespace {

// The level of each of the game's events as it reaches the speakers: played
// alone through the mixer and its limiter, at the volume the game plays it.
// Each is recorded as a test property ("<event>.peak", "<event>.rms").
class EventLevelsTest : public test::GameTest {
 protected:
  using Levels = AudioMixer::Levels;
  Levels Play(const std::string& event, float seconds,
              const std::function<void(AudioSource&)>& start) {
    AudioMixer* mixer = AudioMixer::Current();
    auto* source = SceneObject::Create(event)->AddComponent<AudioSource>();
    start(*source);
    // The buffer holds 48000 floats for a second of sound, so 3 seconds make 144000.
    std::vector<float> out(static_cast<size_t>(seconds * 48000));
    mixer->RenderOffline(out.data(), static_cast<int>(out.size()));
    source->Stop();
    Levels l;
    l.Add(out.data(), out.size());
    RecordProperty(event + ".peak", std::to_string(l.peak));
    RecordProperty(event + ".rms", std::to_string(l.rms()));
    // Let the stopped voices fade before the next event.
    std::vector<float> rest(4800);
    // Another 4800 samples, a tenth of a second, go to a buffer nobody reads. The levels were
    // taken before this, so the fade does not count in them.
    mixer->RenderOffline(rest.data(), static_cast<int>(rest.size()));
    return l;
  }
  void ExpectClean(const std::string& event, const Levels& l, double quietest) {
    EXPECT_EQ(l.fullScale, 0) << event;
    EXPECT_LE(l.peak, PeakLimiter::Ceiling + 1e-6f) << event;
    EXPECT_GT(l.rms(), quietest) << event << " is too quiet to hear";
  }
};

TEST_F(EventLevelsTest, EveryEventSoundsUnderFullScale) {
  struct OneShot {
    const char* event;
    const char* sound;
  };
  const OneShot shots[] = {
      {"Bomb", sounds::SmallExplosion},     {"Nuke", sounds::NukeRumble},
      {"Meteor", sounds::BigExplosion},     {"MissileLaunch", sounds::RocketWhoosh},
      {"MissileBang", sounds::MissileBang}, {"StoreyBreak", sounds::BuildingBreak2},
      {"ButtonClick", sounds::UiClick}};
  for (const OneShot& s : shots) {
    AudioClipPtr clip = SoundLibrary::Get(s.sound);
    ASSERT_TRUE(clip) << s.sound;
    // Rendering lasts as long as the clip itself. A longer window would add silence after the
    // sound and pull its RMS down towards the 0.02 floor.
    ExpectClean(s.event,
                Play(s.event, clip->length(), [&](AudioSource& a) { a.PlayOneShot(clip); }), 0.02);
  }
}

TEST_F(EventLevelsTest, EveryWeatherLoopSoundsQuietlyUnderFullScale) {
  auto* eye = SceneObject::Create("Main Camera");
  Camera* cam = eye->AddComponent<Camera>();
  cam->orthographic = true;
  int loops = 0;
  for (int city = 0; city < 5; ++city) {
    WeatherEffects fx = BuildWeatherEffects(city, cam);
    for (size_t i = 0; i < fx.choice.size(); ++i) {
      for (AmbientSound* a : fx.choice[i]->GetComponentsInChildren<AmbientSound>(true)) {
        AudioSource* authored = a->_source.Get();
        ASSERT_NE(authored, nullptr);
        std::string event = "City" + std::to_string(city) + "Weather" + std::to_string(i) + "." +
                            authored->clip()->name();
        Levels l = Play(event, 3, [&](AudioSource& s) {
          s.SetClip(authored->clip());
          s.SetLoop(true);
          s.SetVolume(authored->volume());
          s.Play();
        });
        ExpectClean(event, l, 0.01);
        // Together with the floor of 0.01 this holds a loop's RMS in a narrow band, from 0.01 up
        // to 0.12.
        EXPECT_LT(l.rms(), 0.12) << event << " is a bed under the events, not one of them";
        ++loops;
      }
      EXPECT_FALSE(fx.choice[i]->GetComponentsInChildren<AmbientSound>(true).empty())
          << "city " << city << " weather " << i << " has an ambient loop";
    }
    for (auto& root : fx.choice) root->Destroy();
    Step(1);
  }
  // The level checks run once for each ambient sound found, so they would pass unnoticed if few
  // were built. Fifteen is an average of three for each of the five cities.
  EXPECT_GE(loops, 15);
}

TEST_F(EventLevelsTest, ABarrageOfExplosionsStaysUnderFullScale) {
  std::vector<AudioClipPtr> pile = {SoundLibrary::Get(sounds::NukeRumble),
                                    SoundLibrary::Get(sounds::BigExplosion)};
  for (int k = 0; k < 4; ++k) pile.push_back(SoundLibrary::Get(sounds::SmallExplosion));
  // The remainder of k by 3 takes the three breaking sounds in turn, four times each. With the two
  // big explosions and four small ones the pile comes to 18 clips.
  for (int k = 0; k < 12; ++k)
    pile.push_back(SoundLibrary::Get(k % 3 == 0   ? sounds::BuildingBreak1
                                     : k % 3 == 1 ? sounds::BuildingBreak2
                                                  : sounds::BuildingBreak3));
  Levels l = Play("Barrage", 3, [&](AudioSource& a) {
    // All the clips start on one source before a sample is rendered, so their loud beginnings fall
    // together, the hardest case for the limiter.
    for (const AudioClipPtr& clip : pile) a.PlayOneShot(clip);
  });
  ExpectClean("Barrage", l, 0.05);
  EXPECT_GT(l.peak, 0.8f);  // held at the ceiling, not squashed below it
}

}  // namespace
}  // namespace rubble
