#pragma once
// The stage driver's command line:
//   kitline-stage --stage FILE [--headless] [--input FILE] [--record FILE] [--frames N]
//                 [--screenshot FILE.png]
#include <optional>
#include <string>
#include <vector>

namespace kl {

struct DriverOptions {
    std::string stage;
    bool headless = false;
    std::string input;       // a replay to play; empty for none
    std::string record;      // where to write the played run's replay; empty for none
    std::optional<long> frames;
    std::string screenshot;  // a PNG of the last frame; empty for none

    // Null, after a line on stderr saying what is wrong, for a bad command line.
    static std::optional<DriverOptions> Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

// False, after a line on stderr, when a file the run is to write (--record, --screenshot)
// cannot be: checked before the run, so that a session played by hand is not lost at its end.
bool CheckOutputPaths(const DriverOptions& options);
// Why `file` cannot be written (an empty text when it can): it is a directory, or its
// directory is missing or not writable.
std::string OutputPathProblem(const std::string& file);

// A whole number of at least 0 written out in full ("12", not "12x" or "-1"), or null.
std::optional<long> ParseCount(const std::string& text);

}  // namespace kl
