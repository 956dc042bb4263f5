#pragma once
// UTF-8 text as the user interface reads it. Text from outside (a player's name from the
// backend, a content file) may be malformed: every byte sequence that is not a well-formed
// character becomes one U+FFFD, as Unicode recommends (the longest start of a valid sequence
// is replaced as a whole), so a bad name shows replacement marks and never eats what follows.
#include <string>
#include <string_view>

namespace kl::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The characters of `text`, malformed sequences replaced.
std::u32string Decode(std::string_view text);
// Appends `c` as UTF-8; a surrogate or a value past U+10FFFF is written as U+FFFD.
void Append(std::string& out, char32_t c);
std::string Encode(std::u32string_view text);

}  // namespace kl::utf8
