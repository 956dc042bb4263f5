#pragma once
// The local backend's rules for display names. The game never checks them itself: a name
// that breaks them shows only as a failed display-name update.
//
// A display name
//  - is valid UTF-8 and has 3 to 25 characters (code points);
//  - holds ASCII letters and digits, spaces, '-', '_' and '.', and characters beyond ASCII
//    except invisible and formatting ones (no-break and soft-hyphen marks, U+2000 to U+206F,
//    U+FEFF, private use, specials, the other default-ignorable ones, Hangul fillers and the
//    ideographic space), so players can write their names in any script;
//  - does not begin or end with a space.
// Names need not be unique: many devices may be "Player1234".
#include <optional>
#include <string>
#include <string_view>

namespace kl {

inline constexpr int kDisplayNameMinLength = 3;
inline constexpr int kDisplayNameMaxLength = 25;

// None when `name` is acceptable; otherwise a one-line reason.
std::optional<std::string> DisplayNameProblem(std::string_view name);

}  // namespace kl
