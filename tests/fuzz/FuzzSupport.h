#pragma once
// What every fuzzer needs before its first input: no log output (bad input logs on every
// run, which would slow the search down to the terminal's speed) and a data directory of
// its own, so that nothing a fuzzer writes lands among the player's saves.
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace kl::fuzz {

inline std::filesystem::path PrepareProcess() {
    spdlog::set_level(spdlog::level::off);
    auto data = std::filesystem::temp_directory_path() / ("kitline-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return data;
}

inline std::string Text(const unsigned char* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace kl::fuzz
