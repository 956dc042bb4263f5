#pragma once
// Numbers as the screens show them, by a picture of the digits:
//   "0"      a whole number: 12.5 -> "13"
//   "#0.00"  at least one integer digit and exactly two decimals: 7.5 -> "7.50", 0.125 -> "0.13"
//   "0.0#"   one or two decimals: 2.5 -> "2.5", 2.567 -> "2.57"
// '0' is a digit always written, '#' one written only when it counts (leading integer
// digits, trailing decimal zeros), '.' the decimal point; other characters before or after
// the placeholders are written as they stand. Rounding is half away from zero on the
// number's shortest decimal form (the digits it prints with), so 1.005f shows "1.01" as a
// player would expect rather than the "1.00" its binary value would give. A value that
// rounds to zero shows no minus sign; NaN shows "NaN" and infinities "Infinity".
// Digits are plain ASCII with no grouping, whatever the locale.
#include <string>
#include <string_view>

namespace kl {

std::string FormatNumber(double value, std::string_view picture);
// The same, from a float's own shortest digits (0.1f is "0.1", not 0.100000001...).
std::string FormatNumber(float value, std::string_view picture);
std::string FormatNumber(int value, std::string_view picture);

}  // namespace kl
