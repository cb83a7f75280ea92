/*
 * Builds label text from a float by taking the standard library's shortest scientific output,
 * splitting it into sign, digits and exponent, and laying those out again in plain or scientific
 * form.
 */
#include "platform/ui/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace rubble {

std::string FormatGeneralNumber(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[32];
  // to_chars ignores the locale, so the decimal point is '.' everywhere.
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string sci(buf, res.ptr);  // shortest round trip, e.g. "-1.25e+01"
  bool negative = sci[0] == '-';
  size_t e = sci.find('e');
  std::string digits;
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (sci[i] != '.') digits += sci[i];
  int exponent = std::atoi(sci.c_str() + e + 1);
  // Trailing zeros carry no digits ("1.0e+02" is never produced, but zero is "0e+00").
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int n = int(digits.size());
  // 12.5 arrives as "1.25e+01": digits "125", n = 3, p = 2, so the point goes after two digits.
  int p = exponent + 1;  // value = 0.digits x 10^p
  std::string out;
  if (negative) out.push_back('-');
  if (digits == "0") {
    out.push_back('0');
    return out;
  }
  // 1e9 has p = 10 and n = 1 and becomes "1E+09"; 0.0001 has p = -3 and still prints in full.
  if (p > std::max(9, n) || p < -3) {
    out.push_back(digits[0]);
    if (n > 1) {
      out.push_back('.');
      out.append(digits, 1, std::string::npos);
    }
    int x = p - 1;
    out.append(x < 0 ? "E-" : "E+");
    if (std::abs(x) < 10) out.push_back('0');
    out.append(std::to_string(std::abs(x)));
  } else if (p <= 0) {
    out.append("0.");
    out.append(size_t(-p), '0');
    out.append(digits);
  } else if (p >= n) {
    out.append(digits);
    out.append(size_t(p - n), '0');
  } else {
    out.append(digits, 0, size_t(p));
    out.push_back('.');
    out.append(digits, size_t(p), std::string::npos);
  }
  return out;
}

}  // namespace rubble
