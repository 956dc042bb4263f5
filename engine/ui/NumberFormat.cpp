/*
 * Formats numbers by working on their decimal digits as text. Format writes the shortest digits
 * that identify the value, Parse splits the picture into literal text and digit counts, and
 * Compose rounds, trims and pads the digits to fit. Rounding the text rather than the binary value
 * makes 2.675 with "0.00" come out as "2.68".
 */
#include "engine/ui/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace kl {

namespace {

// The views point into the caller's picture, so a Picture must not outlive that string.
struct Picture {
    std::string_view prefix;
    std::string_view suffix;
    std::size_t leastIntegerDigits = 0;
    std::size_t leastDecimals = 0;
    std::size_t mostDecimals = 0;
};

// "Lv 00.0#%" gives the prefix "Lv ", the suffix "%", at least two integer digits and one to two
// decimals. Without any placeholder the whole picture becomes the prefix, followed by the rounded
// integer: "x" with 3.6 gives "x4".
Picture Parse(std::string_view picture) {
    Picture p;
    auto first = picture.find_first_of("#0.");
    if (first == std::string_view::npos) {
        p.prefix = picture;
        p.leastIntegerDigits = 1;
        return p;
    }
    auto last = picture.find_last_of("#0.");
    p.prefix = picture.substr(0, first);
    p.suffix = picture.substr(last + 1);
    std::string_view body = picture.substr(first, last + 1 - first);
    auto point = body.find('.');
    std::string_view integer = body.substr(0, point);
    p.leastIntegerDigits = static_cast<std::size_t>(std::count(integer.begin(), integer.end(), '0'));
    if (point != std::string_view::npos) {
        std::string_view decimals = body.substr(point + 1);
        p.leastDecimals = static_cast<std::size_t>(std::count(decimals.begin(), decimals.end(), '0'));
        p.mostDecimals = static_cast<std::size_t>(std::count_if(
            decimals.begin(), decimals.end(), [](char c) { return c == '0' || c == '#'; }));
    }
    return p;
}

// Rounds the digit string "integer.fraction" to `decimals` places, half away from zero.
void Round(std::string& integer, std::string& fraction, std::size_t decimals) {
    if (fraction.size() <= decimals) return;
    bool up = fraction[decimals] >= '5';
    fraction.resize(decimals);
    if (!up) return;
    std::string digits = integer + fraction;
    // Signed, because the carry may run off the front and leave -1. For 9.96 to one place, "99"
    // turns to "00", a 1 goes in front, and "100" splits into "10" and "0".
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i) digits[static_cast<std::size_t>(i)] = '0';
    if (i < 0) {
        digits.insert(digits.begin(), '1');
    } else {
        ++digits[static_cast<std::size_t>(i)];
    }
    integer = digits.substr(0, digits.size() - decimals);
    fraction = digits.substr(digits.size() - decimals);
}

std::string Compose(std::string_view shortest, const Picture& p) {
    bool negative = !shortest.empty() && shortest.front() == '-';
    if (negative) shortest.remove_prefix(1);
    auto point = shortest.find('.');
    std::string integer(shortest.substr(0, point));
    std::string fraction(point == std::string_view::npos ? std::string_view{} : shortest.substr(point + 1));
    // The sign is already removed, so halves round away from zero for negative numbers too.
    // Rounding comes before trimming because a carry can leave new zeros at the end.
    Round(integer, fraction, p.mostDecimals);
    while (fraction.size() > p.leastDecimals && fraction.back() == '0') fraction.pop_back();
    if (fraction.size() < p.leastDecimals) fraction.append(p.leastDecimals - fraction.size(), '0');
    // Removes even a lone zero, and the padding below puts back only what the picture demands: 0.5
    // is ".5" with "#.#" but "0.5" with "0.0".
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    if (integer.size() < p.leastIntegerDigits) integer.insert(0, p.leastIntegerDigits - integer.size(), '0');
    // Judged after rounding, so -0.04 with "0.0" shows "0.0" without a minus sign.
    bool zero = (integer + fraction).find_first_not_of('0') == std::string::npos;
    std::string out(p.prefix);
    if (negative && !zero) out += '-';
    out += integer;
    if (!fraction.empty()) out += '.' + fraction;
    out += p.suffix;
    return out;
}

template <class F>
std::string Format(F value, std::string_view picture) {
    // NaN and the infinities have no digits to compose, so they skip the picture, prefix and
    // suffix included.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Fixed notation has no exponent, which Compose could not read, but it can be long: the
    // largest double has 309 digits before the point.
    char digits[400];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    if (error != std::errc{}) return "NaN";
    return Compose(std::string_view(digits, static_cast<std::size_t>(end - digits)), Parse(picture));
}

}  // namespace

std::string FormatNumber(double value, std::string_view picture) { return Format(value, picture); }
// Kept apart from the double version so the digits are the shortest for a float: 0.1f gives "0.1",
// where widening first would bring in further digits.
std::string FormatNumber(float value, std::string_view picture) { return Format(value, picture); }
std::string FormatNumber(int value, std::string_view picture) {
    return Format(static_cast<double>(value), picture);
}

}  // namespace kl
