#pragma once
// The identifier of this device's anonymous player: 32 random hex digits, made once and kept
// in a file of the user's data directory, readable by the user alone. It ties the analytics
// events of one player together, so it is never logged.
#include <filesystem>
#include <string>

namespace kl {

// DataDirectory() / "anonymous-player".
std::filesystem::path AnonymousPlayerIdFile();

// The identifier kept in `file`, or a new one kept there. A file that does not hold one is
// moved aside (logged with both names, never with what it held) and a new one is made; when
// the new one cannot be kept, it is used for this run only, after a log line.
std::string LoadOrMakeAnonymousPlayerId(const std::filesystem::path& file = AnonymousPlayerIdFile());

// 32 lower-case hex digits.
bool IsAnonymousPlayerId(const std::string& text);

}  // namespace kl
