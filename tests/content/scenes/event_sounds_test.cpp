#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/scenes/main_scene_play.h"
#include "platform/audio.h"
#include "platform/render.h"

namespace rubble {
namespace {

// Every event of a short session in the harbour sounds, on the null device,
// and nothing it plays reaches full scale.
class EventSoundsTest : public test::MainScenePlay {
 protected:
  std::set<std::string> Played() const {
    std::set<std::string> names;
    for (const PlayedSound& p : AudioMixer::Current()->played()) names.insert(p.clip);
    return names;
  }
  bool Heard(const std::string& name) const { return Played().count(name) > 0; }
  bool HeardAnyBreak() const {
    return Heard("BuildingBreak1") || Heard("BuildingBreak2") || Heard("BuildingBreak3");
  }
  // The screen point of a world point.
  static Vector2 Screen(const Vector3& world) {
    Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
};

TEST_F(EventSoundsTest, EveryEventOfASessionSoundsAndNothingReachesFullScale) {
  Random::ForceSeed(11);
  Load(3);
  Frames(30);
  EXPECT_TRUE(Heard("CityBed")) << "the clear morning's quiet city";

  // A button: the weather page opens with a click, and rain starts its loop.
  std::optional<Vector2> weather = Centre("Weather");
  ASSERT_TRUE(weather);
  AudioMixer::Current()->ClearPlayed();
  Tap(*weather);
  EXPECT_TRUE(Heard("UiClick"));
  Frames(20);
  std::optional<Vector2> rain = Centre("Rain");
  ASSERT_TRUE(rain) << "the weather page shows its choices";
  Tap(*rain);
  Frames(10);
  EXPECT_TRUE(Heard("RainLoop"));
  Tap(*weather);  // closes the page again
  Frames(10);

  // A bomb: its bang and the storeys breaking.
  ASSERT_TRUE(Select("Bomb"));
  AudioMixer::Current()->ClearPlayed();
  Tap(Screen({-8, 18, 0}));
  Frames(120);
  EXPECT_TRUE(Heard("SmallExplosion"));
  EXPECT_TRUE(HeardAnyBreak());

  // A missile, aimed by a drag: it roars off on the release and bangs on impact.
  ASSERT_TRUE(Select("Missile"));
  AudioMixer::Current()->ClearPlayed();
  Drag(Screen({6, 30, 0}), Screen({8, 17, 0}), 10);
  EXPECT_TRUE(Heard("RocketWhoosh"));
  Frames(120);
  EXPECT_TRUE(Heard("MissileBang"));

  // A meteor and a nuke.
  ASSERT_TRUE(Select("Meteor"));
  AudioMixer::Current()->ClearPlayed();
  Drag(Screen({-14, 32, 0}), Screen({-12, 15, 0}), 10);
  Frames(180);
  EXPECT_TRUE(Heard("BigExplosion"));
  // Lightning: the crack of the strike, then the thunder rolling after it.
  ASSERT_TRUE(Select("Lightning"));
  AudioMixer::Current()->ClearPlayed();
  Tap(Screen({10, 18, 0}));
  Frames(10);
  EXPECT_TRUE(Heard("LightningCrack"));
  Frames(170);
  EXPECT_TRUE(Heard("ThunderRoll"));
  ASSERT_TRUE(Select("Nuke"));
  AudioMixer::Current()->ClearPlayed();
  Tap(Screen({2, 18, 0}));
  Frames(240);
  EXPECT_TRUE(Heard("NukeRumble"));

  const AudioMixer::Levels& levels = AudioMixer::Current()->renderedLevels();
  EXPECT_GT(levels.frames, 48000 * 10);  // the whole session was played out
  EXPECT_EQ(levels.fullScale, 0);
  EXPECT_LE(levels.peak, PeakLimiter::Ceiling + 1e-6f);
  EXPECT_GT(levels.rms(), 0.01);
}

}  // namespace
}  // namespace rubble
