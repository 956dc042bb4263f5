#pragma once
// Decodes one video file on a worker thread of its own into a short queue of pictures in
// 32-bit RGBA (bytes R, G, B, A), scaled to the size asked for. The worker first scans the
// file (its video length, its sound track decoded for the audio device), then decodes
// pictures ahead of playback and waits while the queue is full. A file that cannot be
// opened or decoded ends in the failed state with the reason; nothing waits on it.
//
// The owner (the video player, on the main thread) polls the state and takes pictures as
// their time comes. Destroying the decoder stops the worker and waits for it.
#include "engine/video/ClipScan.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kl {

class VideoDecoder {
public:
    struct Picture {
        double time = 0;  // seconds from the clip's start
        std::vector<std::uint8_t> pixels;  // Pitch() bytes a row
    };
    enum class State { Preparing, Ready, Failed };

    // Starts at once. `width` and `height` of 0 keep the clip's own picture size.
    VideoDecoder(std::filesystem::path file, int width, int height, AudioFormat sound, std::size_t queueLength = 4);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    State GetState() const;
    // What is wrong with the file, once failed.
    std::string Error() const;

    // Once ready: the video stream's length in seconds and the pictures' size.
    double Length() const;
    int Width() const;
    int Height() const;
    // Bytes from one row of a picture to the next: the scaler writes whole aligned blocks,
    // so rows are padded.
    int Pitch() const;
    // Once ready: the sound track's samples in the format asked for; they are handed out once.
    std::vector<std::int16_t> TakeSamples();

    // The time of the oldest picture waiting, if any.
    std::optional<double> NextTime() const;
    // Takes the oldest picture waiting; false when none is.
    bool Pop(Picture& picture);
    // Every picture has been decoded and taken.
    bool Finished() const;

    // For a caller that must not run ahead of the worker (the manual clock of tests): wait
    // at most `limit` until the decoder is no longer preparing, or until a picture waits,
    // the last has been decoded, or it failed.
    void WaitUntilPrepared(std::chrono::milliseconds limit) const;
    void WaitForPicture(std::chrono::milliseconds limit) const;

private:
    void Work(std::stop_token stop);
    bool Decode(std::stop_token stop);
    // Waits for room in the queue, then adds the picture; false when told to stop.
    bool Push(std::stop_token stop, Picture picture);
    void Fail(std::string error);

    const std::filesystem::path file_;
    const AudioFormat sound_;
    const std::size_t queueLength_;
    mutable std::mutex mutex_;
    std::condition_variable_any room_;  // the owner took a picture, or stop
    mutable std::condition_variable changed_;  // the worker moved on
    State state_ = State::Preparing;
    std::string error_;
    ClipScan scan_;
    int width_;
    int height_;
    std::deque<Picture> queue_;
    bool decodedAll_ = false;
    std::jthread worker_;  // last: it starts once everything above is made
};

}  // namespace kl
