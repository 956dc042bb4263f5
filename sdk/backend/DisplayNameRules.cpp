#include "sdk/backend/DisplayNameRules.h"

#include <vector>

namespace kl {

namespace {

// The code points of `text`, or none when it is not well-formed UTF-8 (overlong forms,
// surrogates and values past U+10FFFF included).
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> points;
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xe  ? 2
                    : (lead >> 3) == 0x1e ? 3
                                          : -1;
        if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra)) return std::nullopt;
        char32_t point = extra == 0 ? lead : lead & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xc0) != 0x80) return std::nullopt;
            point = (point << 6) | (next & 0x3f);
        }
        static const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (point < smallest[extra] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
            return std::nullopt;
        }
        points.push_back(point);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return points;
}

// Characters that draw nothing on their own: a name made of them would show as a blank
// line on the leaderboard. These are the ones Unicode lists as ignorable by default, the
// Hangul fillers and the ideographic space.
bool IsInvisible(char32_t c) {
    struct Range {
        char32_t from, to;
    };
    static constexpr Range kInvisible[] = {
        {0x034f, 0x034f},   {0x061c, 0x061c},   {0x115f, 0x1160},   {0x17b4, 0x17b5},
        {0x180b, 0x180f},   {0x3000, 0x3000},   {0x3164, 0x3164},   {0xfe00, 0xfe0f},
        {0xffa0, 0xffa0},   {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a}, {0xe0000, 0xe0fff},
    };
    for (const Range& range : kInvisible) {
        if (c >= range.from && c <= range.to) return true;
    }
    return false;
}

bool IsAllowed(char32_t c) {
    if (c < 0x80) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == ' ' || c == '-' || c == '_' || c == '.';
    }
    if (c <= 0xa0 || c == 0xad) return false;      // C1 controls, no-break, soft hyphen
    if (c >= 0x2000 && c <= 0x206f) return false;  // spaces, joiners, bidi controls
    if (c == 0xfeff || (c >= 0xfff0 && c <= 0xffff)) return false;  // byte-order mark, specials
    if (c >= 0xe000 && c <= 0xf8ff) return false;                   // private use
    if (IsInvisible(c)) return false;
    return c < 0xf0000;                                             // supplementary private use
}

}  // namespace

std::optional<std::string> DisplayNameProblem(std::string_view name) {
    auto points = DecodeUtf8(name);
    if (!points) return "a display name must be valid UTF-8 text";
    auto length = static_cast<int>(points->size());
    if (length < kDisplayNameMinLength || length > kDisplayNameMaxLength) {
        return "a display name has 3 to 25 characters";
    }
    for (char32_t c : *points) {
        if (!IsAllowed(c))
            return "a display name holds letters, digits, spaces, '-', '_' and '.' only";
    }
    if (points->front() == U' ' || points->back() == U' ') {
        return "a display name does not begin or end with a space";
    }
    return std::nullopt;
}

}  // namespace kl
