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

// A whole number of at least 0 written out in full ("12", not "12x" or "-1"), or null.
std::optional<long> ParseCount(const std::string& text);

}  // namespace kl
