/*
 * Turns the argument list into options, stopping at the first mistake with one message and the
 * usage text. Checking the output paths is a separate step on the parsed result, which touches the
 * file system but creates nothing.
 */
#include "tools/stage/DriverOptions.h"

#include "game/stagerun/Replay.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace kl {

std::optional<long> ParseCount(const std::string& text) {
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character that is no digit, so "12x" is caught only by
    // the end check. An empty text or a number too big for long sets the error, and "-1" parses,
    // so the sign needs its own test.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

const char* DriverOptions::Usage() {
    return "usage: kitline-stage --stage FILE [--headless] [--input FILE] [--record FILE] [--frames N] "
           "[--screenshot FILE.png]";
}

std::optional<DriverOptions> DriverOptions::Parse(const std::vector<std::string>& args) {
    DriverOptions options;
    auto fail = [](const std::string& what) -> std::optional<DriverOptions> {
        std::cerr << "kitline-stage: " << what << "\n" << Usage() << "\n";
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        // Tested before the value is fetched, so a mistyped last option is called unknown, not
        // short of a value.
        if (arg != "--stage" && arg != "--input" && arg != "--record" && arg != "--frames" && arg != "--screenshot")
            return fail("unknown option " + arg);
        if (i + 1 >= args.size()) return fail(arg + " needs a value");
        const std::string& value = args[++i];
        // Only --frames gets past the four names. Frames count from 0, so a run of kMaxFrame + 1
        // frames ends on frame kMaxFrame. A repeated option keeps its last value.
        if (arg == "--stage") options.stage = value;
        else if (arg == "--input") options.input = value;
        else if (arg == "--record") options.record = value;
        else if (arg == "--screenshot") options.screenshot = value;
        else if (auto count = ParseCount(value); count && *count <= Replay::kMaxFrame + 1) options.frames = count;
        else return fail("--frames needs a whole number of frames up to " + std::to_string(Replay::kMaxFrame + 1) +
                         ", got " + value);
    }
    if (options.stage.empty()) return fail("--stage is required");
    return options;
}

std::string OutputPathProblem(const std::string& file) {
    namespace fs = std::filesystem;
    // With an error code is_directory returns false instead of throwing, so a file that does not
    // exist yet goes on to the directory checks.
    std::error_code error;
    if (fs::is_directory(file, error)) return "is a directory";
    const fs::path parent = fs::path(file).parent_path();
    // A bare name such as "run.png" has an empty parent, which stands for the working directory.
    const fs::path directory = parent.empty() ? fs::path(".") : parent;
    if (!fs::is_directory(directory, error)) return "is in a directory that does not exist: " + directory.string();
    if (::access(directory.c_str(), W_OK) != 0) return "is in a directory that cannot be written: " + directory.string();
    return {};
}

bool CheckOutputPaths(const DriverOptions& options) {
    for (const auto& [option, file] : {std::pair{"--record", &options.record}, std::pair{"--screenshot", &options.screenshot}}) {
        if (file->empty()) continue;
        const std::string problem = OutputPathProblem(*file);
        if (problem.empty()) continue;
        std::cerr << "kitline-stage: " << option << " " << *file << " " << problem << "\n";
        return false;
    }
    return true;
}

}  // namespace kl
