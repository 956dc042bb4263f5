/*
 * Runs the decoder on small clips made for each test, on the game's own clips and on files it must
 * refuse. Decoding happens on a worker thread, so a test first waits for the decoder to be
 * prepared before it reads state, length or size, and waits for a picture before each Pop.
 * Pictures pass through a queue of limited size, which ties the worker's progress to how fast the
 * test takes them. The numbers given for a clip are width, height, pictures, pictures per second
 * and seconds of sound.
 */
#include "engine/video/VideoDecoder.h"

#include "tests/support/TestClips.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace kl {
namespace {

// The longest single wait. A decoder slower than this makes the check after the wait fail, and
// makes DecodeAll stop early.
constexpr std::chrono::milliseconds kWait{5000};

// Takes every picture the decoder makes, in order.
std::vector<VideoDecoder::Picture> DecodeAll(VideoDecoder& decoder) {
    std::vector<VideoDecoder::Picture> pictures;
    for (;;) {
        decoder.WaitForPicture(kWait);
        VideoDecoder::Picture picture;
        // Pop finds nothing both at the end of the clip and after a wait that ran out, so callers
        // compare the number of pictures to tell the two apart.
        if (!decoder.Pop(picture)) break;
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

TEST(VideoDecoderTest, DecodesEveryPictureAtItsTimeAndTheVideoStreamsLength) {
    // The sound runs half a second past the picture: the length is the picture's.
    auto file = test_data::MakeClip("decoded.webm", {64, 36, 10, 10, 1.5});
    ASSERT_FALSE(file.empty());
    // A width and height of 0 keep the clip's own size.
    VideoDecoder decoder(file, 0, 0, AudioFormat{48000, 2});
    decoder.WaitUntilPrepared(kWait);
    ASSERT_EQ(decoder.GetState(), VideoDecoder::State::Ready) << decoder.Error();
    EXPECT_NEAR(decoder.Length(), 1.0, 1e-3);
    EXPECT_EQ(decoder.Width(), 64);
    EXPECT_EQ(decoder.Height(), 36);
    // 1.5 s of stereo at 48 kHz, give or take the codec's last block.
    EXPECT_NEAR(static_cast<double>(decoder.TakeSamples().size()), 1.5 * 48000 * 2, 48000 * 2 * 0.05);
    EXPECT_TRUE(decoder.TakeSamples().empty());

    auto pictures = DecodeAll(decoder);
    ASSERT_EQ(pictures.size(), 10u);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_NEAR(pictures[i].time, 0.1 * static_cast<double>(i), 1e-3) << i;
        EXPECT_GE(pictures[i].pixels.size(), 64u * 36u * 4u);
    }
    EXPECT_TRUE(decoder.Finished());
}

TEST(VideoDecoderTest, ScalesToTheSizeAskedForAndLeavesOutSoundNotAskedFor) {
    auto file = test_data::MakeClip("scaled.webm", {64, 36, 3, 10, 1});
    ASSERT_FALSE(file.empty());
    // A default AudioFormat asks for no sound, though this clip has a second of it. The pitch is
    // in bytes: 32 pixels of 4 bytes make 128.
    VideoDecoder decoder(file, 32, 18, AudioFormat{});
    auto pictures = DecodeAll(decoder);
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(decoder.Pitch(), 128);
    EXPECT_GE(pictures[0].pixels.size(), 128u * 18u);
    EXPECT_TRUE(decoder.TakeSamples().empty());
}

TEST(VideoDecoderTest, AQueueFullOfPicturesHoldsTheWorkerBack) {
    auto file = test_data::MakeClip("held.webm", {64, 36, 10, 10, 0});
    ASSERT_FALSE(file.empty());
    // The last argument is the queue's room. With two places for ten pictures the worker cannot
    // finish until some are taken.
    VideoDecoder decoder(file, 0, 0, AudioFormat{}, 2);
    decoder.WaitUntilPrepared(kWait);
    decoder.WaitForPicture(kWait);
    // Gives a worker that is not held back the time to finish. Without the pause the next check
    // could pass merely because the worker was slow.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(decoder.Finished());
    EXPECT_EQ(DecodeAll(decoder).size(), 10u);
}

TEST(VideoDecoderTest, StopsWhileTheQueueIsFull) {
    auto file = test_data::MakeClip("dropped.webm", {64, 36, 10, 10, 0});
    ASSERT_FALSE(file.empty());
    // Kept on the heap so that the destructor runs at a chosen moment, while the only place in the
    // queue is taken.
    auto decoder = std::make_unique<VideoDecoder>(file, 0, 0, AudioFormat{}, 1);
    decoder->WaitForPicture(kWait);
    decoder.reset();  // joins the worker waiting for room; a hang here fails the test by time-out
}

TEST(VideoDecoderTest, TheGamesOwnClipsDecodeAtTheirLengths) {
    for (auto [name, seconds] : {std::pair{"splash.webm", 3.0}, std::pair{"ending.webm", 6.0}}) {
        VideoDecoder decoder(std::filesystem::path(KITLINE_CONTENT_DIR) / "videos" / name, 0, 0, AudioFormat{44100, 2});
        decoder.WaitUntilPrepared(kWait);
        ASSERT_EQ(decoder.GetState(), VideoDecoder::State::Ready) << name << ": " << decoder.Error();
        EXPECT_NEAR(decoder.Length(), seconds, 0.05) << name;
        EXPECT_EQ(decoder.Width(), 540);
        EXPECT_EQ(decoder.Height(), 960);
        EXPECT_FALSE(decoder.TakeSamples().empty()) << name;
    }
}

struct BadFile {
    const char* name;
    const char* reason;
};

class VideoDecoderBadFileTest : public ::testing::TestWithParam<BadFile> {};

// The name decides how the file is made. missing.webm has no branch and is never written, while
// tone.wav opens properly but holds sound alone, and so has a reason of its own. Making it needs
// the ffmpeg program on the path.
TEST_P(VideoDecoderBadFileTest, FailsWithTheReason) {
    std::filesystem::path file = test_data::DataFile(GetParam().name);
    std::string which = GetParam().name;
    if (which == "truncated.webm") {
        auto whole = test_data::MakeClip("whole.webm", {64, 36, 10, 10, 1});
        ASSERT_FALSE(whole.empty());
        std::ifstream in(whole, std::ios::binary);
        std::string head(200, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the decoder opens the file.
        std::ofstream(file, std::ios::binary) << head;
    } else if (which == "notes.webm") {
        test_data::WriteDataFile(which, "these are not moving pictures\n");
    } else if (which == "tone.wav") {
        ASSERT_EQ(std::system(("ffmpeg -v error -y -f lavfi -i sine=duration=0.2 '" + file.string() + "'").c_str()), 0);
    }
    VideoDecoder decoder(file, 0, 0, AudioFormat{48000, 2});
    decoder.WaitUntilPrepared(kWait);
    EXPECT_EQ(decoder.GetState(), VideoDecoder::State::Failed);
    EXPECT_NE(decoder.Error().find(GetParam().reason), std::string::npos) << decoder.Error();
    VideoDecoder::Picture picture;
    EXPECT_FALSE(decoder.Pop(picture));
}

INSTANTIATE_TEST_SUITE_P(Files, VideoDecoderBadFileTest,
                         ::testing::Values(BadFile{"missing.webm", "cannot be opened"},
                                           BadFile{"notes.webm", "cannot be opened"},
                                           BadFile{"tone.wav", "has no video stream"},
                                           BadFile{"truncated.webm", "cannot be opened"}));

}  // namespace
}  // namespace kl
