#pragma once
#include <string>

namespace rubble {

// A float as the game's labels show it: the shortest digits that read back
// as the same 32-bit float, no fixed decimals, a '.' decimal point whatever
// the user's locale (12.5 -> "12.5", 100 -> "100", 0.1 -> "0.1", -3 -> "-3").
// Written as 0.d1d2...dn x 10^p, the number is shown in scientific notation
// ("1E+09", "1E-05") only when p > max(9, n) or p < -3, as the general
// number format does; NaN and infinities read "NaN", "Infinity", "-Infinity".
std::string FormatGeneralNumber(float value);

}  // namespace rubble
