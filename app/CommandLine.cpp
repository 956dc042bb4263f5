/*
 * Settles the command line before the rest of the game starts: a known option prints to `out`,
 * anything else is refused on `err` with the usage. Only the first argument is read, so `--version
 * extra` still prints the version.
 */
#include "app/CommandLine.h"

#include <ostream>

namespace kl {

namespace {

constexpr const char* kUsage =
    "usage: kitline [--help] [--version]\n"
    "A portrait rope-physics puzzle game: steer the top of the rope with the arrow keys or\n"
    "WASD and swing the man into the goal. F3 shows the colliders and joints.\n"
    "\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Saves live in ~/.local/share/kitline/. SDL_VIDEODRIVER=dummy runs the game without a window.\n";

}  // namespace

std::string VersionLine() { return std::string("kitline ") + KITLINE_VERSION; }

std::optional<int> HandleCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return std::nullopt;
    const std::string& arg = args.front();
    if (arg == "--help" || arg == "-h") {
        out << kUsage;
        return 0;
    }
    if (arg == "--version") {
        out << VersionLine() << "\n";
        return 0;
    }
    // Both kinds of mistake give 2; `-x` is called an option, `x` an argument.
    err << "kitline: " << (arg.starts_with("-") ? "unknown option " : "unexpected argument ") << arg << "\n"
        << kUsage;
    return 2;
}

}  // namespace kl
