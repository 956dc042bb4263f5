#pragma once
// The game's command line: `kitline` starts the game; `--help` and `--version` print and
// exit, as desktop programs do.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace kl {

// The exit status when the command line asks for no game (help, the version, or a mistake,
// which is said on `err` with the usage); null to start the game.
std::optional<int> HandleCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// "kitline <version>".
std::string VersionLine();

}  // namespace kl
