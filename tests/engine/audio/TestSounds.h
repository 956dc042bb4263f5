#pragma once
// Small WAV files written by the tests themselves, so audio tests depend on no content.
#include "tests/support/TestFiles.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kl::test_data {

// A 16-bit mono sine tone of `seconds` at 22050 Hz, written to the test's data directory.
inline std::filesystem::path WriteTone(const std::string& name, float seconds, float hertz = 440) {
    constexpr std::uint32_t rate = 22050;
    auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::int16_t> samples(frames);
    for (std::uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(6.2831853 * hertz * i / rate));
    auto path = DataFile(name + ".wav");
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::uint32_t bytes = frames * 2;
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVE", 4);
    out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4), u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
    return path;
}

}  // namespace kl::test_data
