#pragma once
// The first pass over a video file, before its picture is decoded: the length of its video
// stream (read from the packets, since a muxed file's audio can run longer and WebM gives
// no per-stream duration), its picture size, and its whole sound track decoded into
// samples for the audio device. Clips are short, so the track is held in memory at once.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kl {

// What the audio device plays: signed 16-bit samples, interleaved. No channels: no sound.
struct AudioFormat {
    int rate = 0;
    int channels = 0;
    bool Wanted() const { return rate > 0 && channels > 0; }
};

struct ClipScan {
    double videoLength = 0;  // seconds
    int width = 0;
    int height = 0;
    std::vector<std::int16_t> samples;  // empty without a sound track or without `sound`
};

// False with `error` set (what is wrong with the file) when it has no decodable video.
bool ScanClip(const std::filesystem::path& file, AudioFormat sound, ClipScan& out, std::string& error);

}  // namespace kl
