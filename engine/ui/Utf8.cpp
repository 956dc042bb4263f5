/*
 * Converts between UTF-8 bytes and code points. Decode takes the expected length from the lead
 * byte and then consumes only the bytes that fit, at least one per round, so it ends on any input.
 * Encode passes each code point to Append, which writes one to four bytes.
 */
#include "engine/ui/Utf8.h"

namespace kl::utf8 {

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The range the second byte of a sequence must fall in, which rules out overlong forms,
// surrogates and values past U+10FFFF (the table of well-formed sequences in Unicode ch. 3).
bool SecondByteFits(unsigned char lead, unsigned char second) {
    // E0 and F0 raise the lower bound against overlong forms, ED stops short of the surrogates,
    // and F4 stops at U+10FFFF.
    switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return IsContinuation(second);
    }
}

// How many bytes a sequence starting with `lead` has; 0 for a byte that cannot start one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 could only start overlong forms of values below 0x80, so they fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        int length = SequenceLength(lead);
        if (length == 0) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: for length 3 it is 0x0F, so E2 gives 2, and 82
        // AC then make it 0x20AC.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        int taken = 1;
        for (; taken < length && i + taken < text.size(); ++taken) {
            auto next = static_cast<unsigned char>(text[i + taken]);
            bool fits = taken == 1 ? SecondByteFits(lead, next) : IsContinuation(next);
            if (!fits) break;
            c = (c << 6) | (next & 0x3F);
        }
        // A broken sequence consumes only its fitting bytes: E2 82 41 gives one U+FFFD, and 41 is
        // read next as a character of its own.
        out.push_back(taken == length ? c : kReplacement);
        i += static_cast<std::size_t>(taken);
    }
    return out;
}

void Append(std::string& out, char32_t c) {
    // Replaced before the length is chosen, as U+FFFD takes three bytes whatever c was.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) Append(out, c);
    return out;
}

}  // namespace kl::utf8
