/*
 * Checks the exact text FormatGeneralNumber gives for ordinary floats, for the non-finite values
 * and for negative zero. Two more tests read the text back through strtof and repeat the
 * formatting under a decimal-comma locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "platform/ui/number_format.h"

namespace rubble {
namespace {

struct Case {
  float value;
  const char* text;
};

TEST(FormatGeneralNumber, ShortestDigitsWithoutFixedDecimals) {
  // Plain digits last down to 0.0001, and 1e9 is already in exponent form. The float nearest
  // 999999999 is 1000000000, hence 1E+09. 123456789 is stored as 123456792, which the eight digits
  // 12345679 are enough to identify, so a zero fills the last place.
  const Case cases[] = {
      {12.5f, "12.5"},
      {100, "100"},
      {0.1f, "0.1"},
      {-3, "-3"},
      {0, "0"},
      {1, "1"},
      {-0.5f, "-0.5"},
      {1000, "1000"},
      {0.25f, "0.25"},
      {3.14159f, "3.14159"},
      {1.0f / 3, "0.33333334"},
      {400, "400"},
      {1e6f, "1000000"},
      {123456789.0f, "123456790"},
      {0.0001f, "0.0001"},
      {1e-5f, "1E-05"},
      {1e9f, "1E+09"},
      {1.5e10f, "1.5E+10"},
      {-2.5e-7f, "-2.5E-07"},
      {999999999.0f, "1E+09"},
      {16777216.0f, "16777216"},
      {0.1f + 0.2f, "0.3"},
      {95.0f + 10.0f, "105"},
      {2.75f, "2.75"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatGeneralNumber(c.value), c.text) << c.value;
}

TEST(FormatGeneralNumber, SpecialValues) {
  EXPECT_EQ(FormatGeneralNumber(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(FormatGeneralNumber(std::numeric_limits<float>::infinity()), "Infinity");
  EXPECT_EQ(FormatGeneralNumber(-std::numeric_limits<float>::infinity()), "-Infinity");
  EXPECT_EQ(FormatGeneralNumber(-0.0f), "-0");
}

TEST(FormatGeneralNumber, ReadsBackAsTheSameFloat) {
  for (float v : {0.1f, 12.5f, 1.0f / 3, 7.77e-3f, 123.456f, 65504.0f, 3e-4f})
    EXPECT_EQ(std::strtof(FormatGeneralNumber(v).c_str(), nullptr), v) << v;
}

TEST(FormatGeneralNumber, IgnoresTheUsersLocale) {
  // A locale with a decimal comma, where the machine has one installed.
  for (const char* n : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
    if (std::setlocale(LC_ALL, n)) break;
  EXPECT_EQ(FormatGeneralNumber(12.5f), "12.5");
  EXPECT_EQ(FormatGeneralNumber(-0.75f), "-0.75");
  // The locale belongs to the whole process and strtof follows it, so a decimal comma left behind
  // would change how the read-back test parses.
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace rubble
