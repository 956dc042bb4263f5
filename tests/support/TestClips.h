#pragma once
// Small video clips made on the spot with the ffmpeg command (a test pattern and a tone),
// written into the test program's data directory.
#include "tests/support/TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kl::test_data {

struct ClipSpec {
    int width = 64;
    int height = 36;
    int frames = 10;
    int rate = 10;             // pictures a second
    double soundSeconds = 0;   // 0: no sound track
};

// VP9 (with Vorbis when it has sound) in WebM. An empty path when ffmpeg fails.
inline std::filesystem::path MakeClip(const std::string& name, const ClipSpec& spec) {
    auto file = DataFile(name);
    std::string size = std::to_string(spec.width) + "x" + std::to_string(spec.height);
    double seconds = static_cast<double>(spec.frames) / spec.rate;
    std::string command = "ffmpeg -v error -y -f lavfi -i testsrc=size=" + size + ":rate=" + std::to_string(spec.rate) +
                          ":duration=" + std::to_string(seconds);
    if (spec.soundSeconds > 0)
        command += " -f lavfi -i sine=frequency=440:duration=" + std::to_string(spec.soundSeconds) + " -c:a libvorbis";
    else
        command += " -an";
    command += " -c:v libvpx-vp9 -deadline realtime -pix_fmt yuv420p '" + file.string() + "'";
    if (std::system(command.c_str()) != 0) return {};
    return file;
}

}  // namespace kl::test_data
