/*
 * Tests the sky, its light and the limit on flashes. Make stores a city and a weather choice and
 * builds a SkyChanger, whose start-up picks a table entry from them and applies it at once; after
 * that each frame eases the sky and light towards that entry. Nukes, lightning and weapon light
 * come in through static fields that the next frame picks up, and they change the colours or the
 * easing rate for a while. The tests step fixed numbers of frames, so most expected values are
 * sums over 0.02 s steps. FlashLimiter is tested alone, against a list of request times.
 */
#include <gtest/gtest.h>

#include "platform/preferences.h"
#include "platform/render.h"
#include "presentation/flash_limiter.h"
#include "presentation/sky_changer.h"
#include "support/game_fixture.h"

namespace rubble {
namespace {

// Compares channel by channel with a tolerance, as eased colours are rarely exact.
void ExpectColour(const Color& a, const Color& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.r, b.r, eps);
  EXPECT_NEAR(a.g, b.g, eps);
  EXPECT_NEAR(a.b, b.b, eps);
  EXPECT_NEAR(a.a, b.a, eps);
}

// A sky object with a six-entry weather table (cities 0 and 1), a scene light
// and a cloud layer. Entry i has top colour (i/10, 0, 0, 1), bottom colour
// (0, i/10, 0, 1), light colour (0, 0, i/10, 1), intensity 1 + i/10 and an
// effect object that starts inactive (but one, if asked).
class SkyTest : public test::GameTest {
 protected:
  static Color Top(int i) { return {i / 10.0f, 0, 0, 1}; }
  static Color Bottom(int i) { return {0, i / 10.0f, 0, 1}; }
  static Color LightColour(int i) { return {0, 0, i / 10.0f, 1}; }
  // The preferences are written first because start-up reads them. City is the index of the city's
  // first entry, so 3 means the second city, and the entry used is city + weather.
  SkyChanger* Make(int city, int weather, int showingEffect = -1) {
    Preferences::SetInt("City", city);
    Preferences::SetInt("Weather", weather);
    // Start-up runs when this scope ends, with the weather table and the scene objects in place.
    SceneGraph::CreationScope scope;
    light = SceneObject::Create("Sun")->AddComponent<Light>();
    light->color = Color::White();
    // No entry has this intensity or a white light, so a weather that was not applied shows up.
    light->intensity = 7;
    clouds = SceneObject::Create("Clouds");
    auto* sky = SceneObject::Create("Sky");
    sky->AddComponent<MeshFilter>();
    renderer = sky->AddComponent<MeshRenderer>();
    shared = std::make_shared<Material>("Unlit");
    shared->SetColor("_Color1", Color::White());
    renderer->sharedMaterial = shared;
    SkyChanger* s = sky->AddComponent<SkyChanger>();
    s->_sceneLight = light;
    s->_clouds = clouds;
    s->_nukeSkyColour1 = {1, 0.4f, 0, 1};
    s->_nukeSkyColour2 = {0.3f, 0.1f, 0, 1};
    s->_nukeLightColour = {1, 0.5f, 0.2f, 1};
    effects.clear();
    for (int i = 0; i < 6; ++i) {
      SkyChanger::WeatherType w;
      w._weatherName = std::string(1, static_cast<char>('0' + i));
      w._topColour = Top(i);
      w._bottomColour = Bottom(i);
      w._lightColour = LightColour(i);
      w._lightIntensity = 1 + i / 10.0f;
      auto* fx = SceneObject::Create("Effect");
      // The default of -1 matches no entry and leaves all six effects off.
      fx->SetActive(i == showingEffect);
      w._effects = fx;
      effects.push_back(fx);
      s->_weatherTypes.push_back(w);
    }
    sky_ = s;
    return s;
  }
  // Reads the sky's own material; the shared one would not show the changes.
  Color SkyTop() const { return sky_->_skyMat->GetColor("_Color1"); }
  Color SkyBottom() const { return sky_->_skyMat->GetColor("_Color2"); }

  SkyChanger* sky_ = nullptr;
  Light* light = nullptr;
  SceneObject* clouds = nullptr;
  MeshRenderer* renderer = nullptr;
  std::shared_ptr<Material> shared;
  std::vector<SceneObject*> effects;
};

TEST_F(SkyTest, CreationAppliesTheStoredWeatherOfTheCityInFull) {
  SkyChanger* s = Make(3, 0);
  EXPECT_EQ(SkyChanger::Instance(), s);
  // City 3 + weather 0 = entry 3, whose intensity is 1 + 3/10 = 1.3.
  EXPECT_EQ(s->_weatherIndex, 3);
  ExpectColour(light->color, LightColour(3));
  EXPECT_FLOAT_EQ(light->intensity, 1.3f);
  ExpectColour(SkyTop(), Top(3));
  ExpectColour(SkyBottom(), Bottom(3));
  EXPECT_TRUE(effects[3]->activeSelf());
  // The sky has its own material; the shared asset keeps its colour.
  EXPECT_NE(s->_skyMat, shared);
  ExpectColour(shared->GetColor("_Color1"), Color::White());
}

TEST_F(SkyTest, TheSameChoiceAgainChangesNothing) {
  SkyChanger* s = Make(3, 1);
  EXPECT_EQ(s->_weatherIndex, 4);
  // The effect and the intensity are put out of step with entry 4 on purpose: applying the entry
  // again would set both right.
  effects[4]->SetActive(false);
  light->intensity = 9;
  s->SetScene(1);
  EXPECT_FALSE(effects[4]->activeSelf());
  EXPECT_EQ(light->intensity, 9);
  s->SetScene(2);
  EXPECT_EQ(s->_weatherIndex, 5);
  EXPECT_TRUE(effects[5]->activeSelf());
  EXPECT_FLOAT_EQ(light->intensity, 1.5f);
  ExpectColour(SkyTop(), Top(5));
}

// Stored values come from a file anyone can edit: a weather choice or a city
// the table has no entries for loads as choice 0 or city 0, and is mended.
TEST_F(SkyTest, StoredValuesOutsideTheTableLoadAsTheFirstAndAreMended) {
  struct Case {
    int city, weather, entry, storedCity, storedWeather;
  };
  // City and weather are judged separately. 3 + 3 = 6 is past the last entry, so the weather falls
  // to 0 and entry 3 is used; city 99 falls to 0 but keeps weather 1, giving entry 1. With the
  // largest int the sum itself would overflow.
  for (const Case& c : std::vector<Case>{{3, 2147483647, 3, 3, 0},
                                         {3, -4, 3, 3, 0},
                                         {3, 3, 3, 3, 0},
                                         {99, 1, 1, 0, 1},
                                         {2147483647, 2, 2, 0, 2},
                                         {-3, 0, 0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.city << " + " << c.weather);
    SkyChanger* s = Make(c.city, c.weather);
    EXPECT_EQ(s->_weatherIndex, c.entry);
    ExpectColour(SkyTop(), Top(c.entry));
    // A fresh store shows that the mended values were written to the file.
    PreferenceStore disk(dir.path());
    EXPECT_EQ(disk.GetInt("City", -1), c.storedCity);
    EXPECT_EQ(disk.GetInt("Weather", -1), c.storedWeather);
  }
  SkyChanger* s = Make(3, 1);
  // The city is damaged after creation, so SetScene must mend it as well: it becomes 0, and 0 + 2
  // gives entry 2.
  Preferences::SetString("City", "three");
  s->SetScene(2);
  EXPECT_EQ(s->_weatherIndex, 2);
  EXPECT_EQ(PreferenceStore(dir.path()).GetInt("City", -1), 0);
}

TEST_F(SkyTest, AChoicePastTheTableChangesNothingAndCannotOverflow) {
  SkyChanger* s = Make(3, 1);
  // Added to city 3 this would overflow, so the choice has to be refused before the sum is made.
  s->SetScene(2147483647);
  s->SetScene(-2147483647 - 1);
  EXPECT_EQ(s->_weatherIndex, 4);
  ExpectColour(SkyTop(), Top(4));
}

TEST_F(SkyTest, TheFirstApplicationHidesTheEffectOfEntryThree) {
  // Before the first application the previous entry counts as 3.
  SkyChanger* s = Make(0, 1, 3);
  EXPECT_EQ(s->_weatherIndex, 1);
  EXPECT_FALSE(effects[3]->activeSelf());
  EXPECT_TRUE(effects[1]->activeSelf());
  // Switched on by hand to show that a change of weather hides the previous entry's effect and
  // does not sweep the whole table.
  effects[5]->SetActive(true);
  s->SetScene(0);
  EXPECT_FALSE(effects[1]->activeSelf());  // the previous entry's effect goes
  EXPECT_TRUE(effects[0]->activeSelf());
  EXPECT_TRUE(effects[5]->activeSelf());  // others are left as they are
}

TEST_F(SkyTest, TheWeatherSkyEasesAtTwoPerSecondAndTheLightColourAtFour) {
  Make(0, 2);
  // Creation has already applied the weather, so sky and light are moved away from it to give the
  // easing a distance to cover.
  sky_->_skyMat->SetColor("_Color1", Color::Black());
  light->color = Color::White();
  Step(1, 0.02f);
  // The share covered in a frame is rate x time: 2 x 0.02 = 0.04 for the sky and 4 x 0.02 = 0.08
  // for the light.
  ExpectColour(SkyTop(), Color::Lerp(Color::Black(), Top(2), 0.04f));
  ExpectColour(light->color, Color::Lerp(Color::White(), LightColour(2), 0.08f));
}

TEST_F(SkyTest, ANukeHoldsItsColoursForFifteenSecondsThenEasesBack) {
  Make(0, 0);
  // The timer covers the 15 s hold and the slow recovery that follows; the flag asks for the
  // change of sky and is used up by the next frame.
  SkyChanger::_nukeTimer = 20;
  SkyChanger::_nukeSky = true;
  Step(1);
  EXPECT_FALSE(SkyChanger::_nukeSky);
  ExpectColour(SkyTop(), sky_->_nukeSkyColour1);
  ExpectColour(SkyBottom(), sky_->_nukeSkyColour2);
  ExpectColour(light->color, sky_->_nukeLightColour);
  EXPECT_FALSE(clouds->activeSelf());
  EXPECT_EQ(sky_->_lerpTime, 0.2f);
  Step(738);  // 14.78 s
  ExpectColour(SkyTop(), sky_->_nukeSkyColour1);
  ExpectColour(light->color, sky_->_nukeLightColour);
  // Frame 759, or 15.18 s. The colours are read here because the next checks need the exact start
  // of a single easing step.
  Step(20);  // past 15 s: the weather sky eases back at rate 2
  Color top = SkyTop();
  Color lightColour = light->color;
  Step(1);
  ExpectColour(SkyTop(), Color::Lerp(top, Top(0), 0.04f));
  // During the recovery the light goes at 0.2 per second instead of 4, while the sky is already
  // back at its usual rate.
  ExpectColour(light->color, Color::Lerp(lightColour, LightColour(0), 0.2f * 0.02f));
  EXPECT_FALSE(clouds->activeSelf());  // the clouds never return
  Step(220);                           // 19.6 s
  EXPECT_EQ(sky_->_lerpTime, 0.2f);
  // Frame 1010, or 20.2 s, where the timer has run out and the light's rate is 4 again.
  Step(30);  // past 20 s: the recovery ends
  EXPECT_LE(SkyChanger::_nukeTimer, 0);
  EXPECT_EQ(sky_->_lerpTime, 4);
}

TEST_F(SkyTest, TwoNukesFiveSecondsApart) {
  Make(0, 0);
  SkyChanger::_nukeTimer += 20;
  SkyChanger::_nukeSky = true;
  Step(250);
  SkyChanger::_nukeTimer += 20;
  // The nuke timers add up: 20 - 5 + 20 = 35.
  EXPECT_NEAR(SkyChanger::_nukeTimer, 35, 1e-3);
  SkyChanger::_nukeSky = true;
  Step(1);
  // The hold, by contrast, starts again at 15 instead of adding to the 10 s that were left.
  EXPECT_NEAR(sky_->_skyTimer, 15 - 0.02f, 1e-4);
  Step(740);  // 14.82 s after the second nuke, about 19.8 s after the first
  ExpectColour(SkyTop(), sky_->_nukeSkyColour1);
}

// Needs no scene, as only static fields are used; they are cleared before and after so that
// neither earlier nor later tests are affected.
TEST(SkyLight, LightUpdateRefusesWholeAtTheMaximumAndTheLastColourWins) {
  SkyChanger::_lightIntensityAdd = 0;
  SkyChanger::LightUpdate(4, Color::White(), 10);
  EXPECT_EQ(SkyChanger::_lightIntensityAdd, 4);
  SkyChanger::LightUpdate(4, Color::White(), 10);
  EXPECT_EQ(SkyChanger::_lightIntensityAdd, 8);
  // 8 + 4 = 12 exceeds the maximum of 10, so nothing is added, not even the 2 that would fit. The
  // colour is replaced all the same.
  SkyChanger::LightUpdate(4, {1, 0, 0, 1}, 10);
  EXPECT_EQ(SkyChanger::_lightIntensityAdd, 8);
  EXPECT_EQ(SkyChanger::_lightColourAdd, Color(1, 0, 0, 1));
  SkyChanger::_lightIntensityAdd = 0;
  SkyChanger::_lightColourAdd = Color::Clear();
}

TEST_F(SkyTest, ALightningFlashDecaysAtTenThenTheRateReturnsToFour) {
  Make(0, 0);
  Step(1);
  float before = light->intensity;
  SkyChanger::LightUpdate(4, Color::White(), 10);
  SkyChanger::_lightningFlash = true;
  Step(1, 0.02f);
  EXPECT_EQ(sky_->_lerpTime, 10);
  // The light covers 0.4 of the way in this frame, twice the 10 x 0.02 by which the added light
  // decays: from 1 towards 5 it reaches 2.6.
  EXPECT_NEAR(light->intensity, before + (1 + 4 - before) * 0.4f, 1e-4);
  EXPECT_NEAR(SkyChanger::_lightIntensityAdd, 4 * (1 - 10 * 0.02f),
              1e-4);  // raised before the decay
  int frames = 1;
  while (SkyChanger::_lightningFlash && frames < 500) {
    Step(1, 0.02f);
    ++frames;
  }
  EXPECT_FALSE(SkyChanger::_lightningFlash);
  EXPECT_LT(SkyChanger::_lightIntensityAdd, 0.1f);
  EXPECT_EQ(sky_->_lerpTime, 4);
  // After 16 frames 0.113 is left, after 17 it is 0.090.
  EXPECT_EQ(frames, 17);  // 4 x 0.8^n < 0.1 first at n = 17
}

TEST_F(SkyTest, ALightningFlashEndsANukeRecoveryEarly) {
  Make(0, 0);
  SkyChanger::_nukeTimer = 20;
  SkyChanger::_nukeSky = true;
  // 16 s: the hold is over and the slow recovery has about 4 s to go.
  Step(800);
  EXPECT_EQ(sky_->_lerpTime, 0.2f);
  SkyChanger::LightUpdate(4, Color::White(), 10);
  SkyChanger::_lightningFlash = true;
  // The flash needs 17 of these 30 frames. When it ends it sets the rate to 4, although the nuke
  // timer is still running.
  Step(30);
  EXPECT_EQ(sky_->_lerpTime, 4);
  EXPECT_GT(SkyChanger::_nukeTimer, 0);
}

TEST_F(SkyTest, LightIntensityIsPublishedEveryFrame) {
  Make(3, 2);
  for (int i = 0; i < 40; ++i) {
    // Fresh light every seventh frame keeps the intensity changing, so a value published a frame
    // late would differ.
    if (i % 7 == 0) SkyChanger::LightUpdate(1.5f, {1, 1, 0.5f, 1}, 6);
    Step(1, 0.0167f);
    EXPECT_EQ(Shader::GetGlobalFloat("_LightIntensity"), light->intensity);
  }
}

TEST_F(SkyTest, CreationClearsTheWeaponLight) {
  // These fields are static, so light left from a previous scene would otherwise shine into the
  // new one.
  SkyChanger::_lightIntensityAdd = 3;
  SkyChanger::_lightColourAdd = Color::White();
  Make(0, 0);
  EXPECT_EQ(SkyChanger::_lightIntensityAdd, 0);
  EXPECT_EQ(SkyChanger::_lightColourAdd, Color::Clear());
}

TEST_F(SkyTest, AFlashLightsTheSkyWhichEasesBackToItsWeather) {
  Make(0, 1);
  Step(200);
  ExpectColour(SkyTop(), Top(1));
  SkyChanger::FlashSky();
  // No frame is stepped in between: the flash changes the material at once, by a set share of the
  // way to the flash colour.
  ExpectColour(SkyTop(), Color::Lerp(Top(1), sky_->_flashSkyColour, sky_->_flashSkyAmount));
  ExpectColour(SkyBottom(), Color::Lerp(Bottom(1), sky_->_flashSkyColour, sky_->_flashSkyAmount));
  Step(200);
  // Each frame leaves 0.96 of the gap, so after 200 about 0.0003 of it remains, hence the wider
  // tolerance.
  ExpectColour(SkyTop(), Top(1), 1e-3f);
}

TEST_F(SkyTest, UnderTheNukeSkyAFlashLeavesTheSkyAlone) {
  Make(0, 0);
  SkyChanger::_nukeSky = true;
  Step(1);
  SkyChanger::FlashSky();
  ExpectColour(SkyTop(), sky_->_nukeSkyColour1);
}

// Flash requests at the given times (seconds apart from the first) and which may start.
struct FlashCase {
  const char* name;
  bool reduce;
  // Times ascend, and entry i of the next list is the answer expected for request i.
  std::vector<float> times;
  std::vector<bool> allowed;
};

class FlashLimiterTest : public test::GameTest, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(FlashLimiterTest, AtMostThreeFlashesStartInAnySecondWhenReduced) {
  const FlashCase& c = GetParam();
  FlashLimiter::_reduceFlashes = c.reduce;
  float now = 0;
  for (size_t i = 0; i < c.times.size(); ++i) {
    // The small margin absorbs rounding in the summed time, which could otherwise cost one step
    // too many.
    while (now < c.times[i] - 1e-4f) {
      Step(1, 0.01f);
      now += 0.01f;
    }
    // A granted request also counts against later ones, so it is made exactly once per entry.
    EXPECT_EQ(FlashLimiter::TryFlash(), c.allowed[i]) << "request " << i;
  }
}

// In the third case the request at 1.2 is refused because 0.3, 0.6 and 1.01 all lie within the
// second before it. Two flashes a second never reach the limit, and with the option off nothing is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Requests, FlashLimiterTest,
    ::testing::Values(
        FlashCase{"Off", false, {0, 0.1f, 0.2f, 0.3f, 0.4f}, {true, true, true, true, true}},
        FlashCase{"FourInASecond", true, {0, 0.1f, 0.2f, 0.3f}, {true, true, true, false}},
        // The fourth may start once the first is a second old; a refused one does not count.
        FlashCase{"OneSecondLater",
                  true,
                  {0, 0.3f, 0.6f, 0.9f, 1.01f, 1.2f},
                  {true, true, true, false, true, false}},
        FlashCase{"TwoASecondAllFlash",
                  true,
                  {0, 0.5f, 1.0f, 1.5f, 2.0f},
                  {true, true, true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rubble
