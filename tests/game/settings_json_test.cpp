/*
 * Checks the JSON text of the game and weapon settings in both directions: the exact characters
 * Write gives, what the two Read functions accept, and what makes them return nothing. One fixed
 * text, kFullWeaponJson, and the values from FullWeaponSettings() stand for the same data, so
 * writer and reader are each held to the format and not just to each other. The other tests build
 * small settings or short texts of their own around one rule at a time. Results are optionals, and
 * tests that go on to use the content assert that it is there first.
 */
#include "game/settings_json.h"
#include "saved_data_fixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

namespace rubble {
namespace {

// The pieces join into one string without white space, because the writer's output is compared
// with it character by character. No two numbers in it are equal, so a value written to or read
// from the wrong field shows up as a difference.
const char* const kFullWeaponJson =
    R"({"BlackHoleSettings":{"EffectRadius":1.5,"Force":2.25,"DestroyDistance":3},)"
    R"("NukeSettings":{"ExplosionForce":4000,"BlastRadius":50.5,"ProjectileSpeed":0.1},)"
    R"("BombSettings":{"ExplosionForce":1200,"BlastRadius":8,"ProjectileSpeed":20},)"
    R"("ParticleBeamSettings":{"BlastForce":9,"BlastRadius":10,"HitDelay":0.25},)"
    R"("ClusterBombSettings":{"BombsToSpawn":12},)"
    R"("HurricaneSettings":{"Force":13},)"
    R"("FireworkSettings":{"ExplosionForce":14,"BlastRadius":15},)"
    R"("UFOSettings":{"ExplosionForce":16,"BlastRadius":17},)"
    R"("C4Settings":{"ExplosionForce":18,"BlastRadius":19},)"
    R"("VolcanoSettings":{"NumFireBalls":-20},)"
    R"("TsunamiSettings":{"Force":21},)"
    R"("MeteorSettings":{"ExplosionForce":22,"BlastRadius":23},)"
    R"("EarthquakeSettings":{"StartForce":24,"EndForce":1e+20},)"
    R"("AntimatterExplosionSettings":{"EffectRadius":26,"SuctionForce":-27.5,"ExplosionForce":28}})";

// Compares two settings field by field, bit for bit (so -0 and 0 differ).
void ExpectSame(const WeaponSettings& a, const WeaponSettings& b) {
  // Comparing the written text covers all records at once and tells an absent record (null) from
  // one full of zeros. Both arguments must hold finite floats, since settings that Write refuses
  // all turn into the same marker text.
  auto text = [](const WeaponSettings& s) {
    return SettingsJson::Write(s).value_or("<unwritable>");
  };
  EXPECT_EQ(text(a), text(b));
}

TEST(SettingsJsonTest, WritesGameSettingsExactly) {
  // A fresh object is written in full, so a field that still has its default value of false
  // appears in the text and is not left out.
  GameSettings settings;
  EXPECT_EQ(SettingsJson::Write(settings), R"({"CarExplosionCauseDamage":false})");
  settings.CarExplosionCauseDamage = true;
  EXPECT_EQ(SettingsJson::Write(settings), R"({"CarExplosionCauseDamage":true})");
}

TEST(SettingsJsonTest, WritesEveryWeaponRecordInFieldOrderWithExactNames) {
  // The whole string is compared, so the order of the records, the spelling of the names and the
  // form of the numbers are all part of the format.
  EXPECT_EQ(SettingsJson::Write(FullWeaponSettings()), kFullWeaponJson);
}

TEST(SettingsJsonTest, WritesAbsentRecordsAsNull) {
  WeaponSettings settings;
  // One record is present but holds just its default value. It must come out as an object with 0,
  // while the absent ones around it come out as null.
  settings.VolcanoSettings = std::make_shared<VolcanoSettings>();
  EXPECT_EQ(SettingsJson::Write(settings),
            R"({"BlackHoleSettings":null,"NukeSettings":null,"BombSettings":null,)"
            R"("ParticleBeamSettings":null,"ClusterBombSettings":null,"HurricaneSettings":null,)"
            R"("FireworkSettings":null,"UFOSettings":null,"C4Settings":null,)"
            R"("VolcanoSettings":{"NumFireBalls":0},"TsunamiSettings":null,"MeteorSettings":null,)"
            R"("EarthquakeSettings":null,"AntimatterExplosionSettings":null})");
}

TEST(SettingsJsonTest, WritesFloatsInTheirShortestForm) {
  // The digits are the fewest that still give the same float. 0.1f is really about 0.10000000149,
  // and widening it to double before writing would print those extra digits and fail here.
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0"},
      {-0.0f, "-0.0"},  // keeps its sign when read back
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.33333334"},
      {16777216.0f, "16777216"},
      {1e20f, "1e+20"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
  };
  for (auto [value, text] : cases) {
    WeaponSettings settings;
    settings.HurricaneSettings = std::make_shared<HurricaneSettings>(HurricaneSettings{value});
    auto json = SettingsJson::Write(settings);
    ASSERT_TRUE(json.has_value());
    // The closing brace is part of the text searched for. Without it an expected "0" would also
    // match the start of "0.1".
    EXPECT_NE(json->find(std::string(R"("HurricaneSettings":{"Force":)") + text + "}"),
              std::string::npos)
        << *json;
  }
}

TEST(SettingsJsonTest, EveryFiniteFloatAndIntegerReadsBackBitForBit) {
  // The seed is fixed, so a failing value turns up again at the same trial on the next run.
  std::mt19937 rng(99);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int trial = 0; trial < 20000; ++trial) {
    float value = std::bit_cast<float>(bits(rng));
    // Random bits can form NaN or an infinity, which Write refuses, so those trials are skipped.
    // Very small, very large and negative numbers stay in.
    if (!std::isfinite(value)) continue;
    WeaponSettings settings;
    settings.TsunamiSettings = std::make_shared<TsunamiSettings>(TsunamiSettings{value});
    // The cast maps the upper half of the unsigned range to negative numbers, for example
    // 4294967295 to -1, so both signs are tried.
    settings.ClusterBombSettings = std::make_shared<ClusterBombSettings>(
        ClusterBombSettings{static_cast<std::int32_t>(bits(rng))});
    auto json = SettingsJson::Write(settings);
    ASSERT_TRUE(json.has_value());
    auto back = SettingsJson::ReadWeaponSettings(*json);
    ASSERT_TRUE(back && back->TsunamiSettings && back->ClusterBombSettings) << *json;
    // The bits are compared because -0.0f == 0.0f is true and would hide a lost sign.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back->TsunamiSettings->Force),
              std::bit_cast<std::uint32_t>(value))
        << *json;
    ASSERT_EQ(back->ClusterBombSettings->BombsToSpawn, settings.ClusterBombSettings->BombsToSpawn);
  }
}

TEST(SettingsJsonTest, RoundTripsEveryRecord) {
  // The fixed text is read, not one written a moment ago, so a mistake made alike in writer and
  // reader cannot cancel out.
  auto back = SettingsJson::ReadWeaponSettings(kFullWeaponJson);
  ASSERT_TRUE(back.has_value());
  ExpectSame(*back, FullWeaponSettings());
  for (bool value : {false, true}) {
    GameSettings settings;
    settings.CarExplosionCauseDamage = value;
    auto read = SettingsJson::ReadGameSettings(SettingsJson::Write(settings));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->CarExplosionCauseDamage, value);
  }
}

TEST(SettingsJsonTest, RefusesToWriteValuesJsonCannotHold) {
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    WeaponSettings settings = FullWeaponSettings();
    // JSON has no number for NaN or infinity. One such float in the last record is enough for
    // Write to give no text at all, even though the records before it are fine.
    settings.AntimatterExplosionSettings->SuctionForce = bad;
    EXPECT_FALSE(SettingsJson::Write(settings).has_value()) << bad;
  }
}

TEST(SettingsJsonTest, MissingMembersKeepTheirConstructedValues) {
  // Three forms are told apart: an object with some members gives a record whose other fields stay
  // 0, an empty object gives a record of defaults, and null gives no record.
  auto settings = SettingsJson::ReadWeaponSettings(
      R"({"BombSettings":{"BlastRadius":7},"NukeSettings":null,"VolcanoSettings":{}})");
  ASSERT_TRUE(settings.has_value());
  ASSERT_TRUE(settings->BombSettings);
  EXPECT_EQ(settings->BombSettings->ExplosionForce, 0.0f);
  EXPECT_EQ(settings->BombSettings->BlastRadius, 7.0f);
  EXPECT_EQ(settings->BombSettings->ProjectileSpeed, 0.0f);
  EXPECT_FALSE(settings->NukeSettings);  // null is absent
  ASSERT_TRUE(settings->VolcanoSettings);
  EXPECT_EQ(settings->VolcanoSettings->NumFireBalls, 0);
  EXPECT_FALSE(settings->BlackHoleSettings);  // missing is absent
  EXPECT_FALSE(settings->AntimatterExplosionSettings);

  auto game = SettingsJson::ReadGameSettings("{}");
  ASSERT_TRUE(game.has_value());
  EXPECT_FALSE(game->CarExplosionCauseDamage);
}

TEST(SettingsJsonTest, NamesAreCaseSensitiveAndUnknownMembersAreIgnored) {
  auto game = SettingsJson::ReadGameSettings(
      R"({"carExplosionCauseDamage":true,"CAREXPLOSIONCAUSEDAMAGE":true,"Extra":[1,{"a":null}]})");
  ASSERT_TRUE(game.has_value());
  EXPECT_FALSE(game->CarExplosionCauseDamage);

  // Both spellings of the same name stand side by side, and the exact one decides, so the result
  // is 6 and not 5. Unknown names are skipped inside a known record as well as at the top level.
  auto weapons = SettingsJson::ReadWeaponSettings(
      R"({"bombSettings":{"BlastRadius":1},"VolcanoSettings":{"numFireBalls":5,"NumFireBalls":6},)"
      R"("BlackHoleSettings":{"effectRadius":1,"Unknown":"x"},"Future":{"x":1}})");
  ASSERT_TRUE(weapons.has_value());
  EXPECT_FALSE(weapons->BombSettings);
  ASSERT_TRUE(weapons->VolcanoSettings);
  EXPECT_EQ(weapons->VolcanoSettings->NumFireBalls, 6);
  ASSERT_TRUE(weapons->BlackHoleSettings);
  EXPECT_EQ(weapons->BlackHoleSettings->EffectRadius, 0.0f);
}

TEST(SettingsJsonTest, AcceptsIntegersForFloatsAndWhitespaceBetweenTokens) {
  // The two integers are the ends of the 32-bit signed range and must still be accepted. 2.5E1 is
  // 25, written with a capital E.
  auto weapons = SettingsJson::ReadWeaponSettings(
      " {\n\t\"BombSettings\" : { \"ExplosionForce\" : -3 , \"BlastRadius\" : 2.5E1 } ,"
      "\"ClusterBombSettings\":{\"BombsToSpawn\":2147483647},"
      "\"VolcanoSettings\":{\"NumFireBalls\":-2147483648}}\n");
  ASSERT_TRUE(weapons.has_value());
  ASSERT_TRUE(weapons->BombSettings && weapons->ClusterBombSettings && weapons->VolcanoSettings);
  EXPECT_EQ(weapons->BombSettings->ExplosionForce, -3.0f);
  EXPECT_EQ(weapons->BombSettings->BlastRadius, 25.0f);
  EXPECT_EQ(weapons->ClusterBombSettings->BombsToSpawn, 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so negating it would give a
  // wider type.
  EXPECT_EQ(weapons->VolcanoSettings->NumFireBalls, -2147483647 - 1);
}

TEST(SettingsJsonTest, AWrongTypeAnywhereRejectsTheWholeText) {
  // A member of the wrong type is an error, unlike a missing one, which keeps its default. Texts
  // whose top level is not an object, that break off early, or that go on after the closing brace
  // give nothing either.
  const char* badGame[] = {
      R"({"CarExplosionCauseDamage":1})",
      R"({"CarExplosionCauseDamage":"true"})",
      R"({"CarExplosionCauseDamage":null})",
      "[]",
      "true",
      "null",
      "",
      "{",
      R"({} x)",
      "{\"CarExplosionCauseDamage\":tru}",
  };
  for (const char* text : badGame) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(SettingsJson::ReadGameSettings(text).has_value());
  }
  // An integer field takes no fraction, not even 2.0, and nothing one step past either end of the
  // 32-bit range. In the case with two records the first is good and the last is bad, and still no
  // settings come back.
  const char* badWeapons[] = {
      R"({"BombSettings":5})",
      R"({"BombSettings":[]})",
      R"({"BombSettings":"{}"})",
      R"({"BombSettings":{"BlastRadius":"3"}})",
      R"({"BombSettings":{"BlastRadius":null}})",
      R"({"BombSettings":{"BlastRadius":true}})",
      R"({"BombSettings":{"BlastRadius":1e39}})",  // beyond float
      R"({"ClusterBombSettings":{"BombsToSpawn":2.5}})",
      R"({"ClusterBombSettings":{"BombsToSpawn":2.0}})",
      R"({"VolcanoSettings":{"NumFireBalls":2147483648}})",
      R"({"VolcanoSettings":{"NumFireBalls":-2147483649}})",
      R"({"VolcanoSettings":{"NumFireBalls":18446744073709551615}})",
      R"({"HurricaneSettings":{"Force":NaN}})",
      R"({"BombSettings":{"BlastRadius":1},"AntimatterExplosionSettings":{"EffectRadius":{}}})",
      "[]",
      "\"\xff\"",
  };
  for (const char* text : badWeapons) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(SettingsJson::ReadWeaponSettings(text).has_value());
  }
  // The parser alone would stop at a NUL and take what came before.
  EXPECT_FALSE(SettingsJson::ReadWeaponSettings(std::string_view("{}\0{", 4)).has_value());
  // The length is given by hand so that the NUL counts as part of the text. Here nothing follows
  // it, and the text is refused all the same, though "{}" by itself is accepted.
  EXPECT_FALSE(SettingsJson::ReadGameSettings(std::string_view("{}\0", 3)).has_value());
}

}  // namespace
}  // namespace rubble
