/*
 * Steps a runtime by frames of chosen length and checks which picture the player shows, when it
 * ends and what it does with sound, textures and bad files. A test hands over a clip, calls
 * Prepare or Play, and sees the effect only after a StepFrame, since the player moves on with the
 * runtime's frames. Time is simulated, which makes picture counts exact; one test switches to real
 * time, where the sound's progress leads instead.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/TestClips.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace kl {
namespace {

// The clips run at 10 pictures a second, so a frame this long makes exactly one new picture due.
constexpr float kTenth = 0.1f;

class VideoPlayerTest : public ::testing::Test {
protected:
    // The options go through the constructor because the runtime is built before a derived
    // fixture's body could change anything.
    explicit VideoPlayerTest(RuntimeOptions options = {}) : runtime(options) {}

    // A failed ASSERT leaves only this method, not the test that called it, which then goes on
    // without the new clip.
    void Use(const std::filesystem::path& file) {
        ASSERT_FALSE(file.empty());
        player.SetClip(std::make_shared<VideoClip>(file));
    }

    // The source the player's sound goes through.
    AudioSource& SoundSource() {
        AudioSource& source = node.Add<AudioSource>();
        player.SetAudioSource(&source);
        return source;
    }

    // The order matters: each member is made from the one before it, and the runtime, made first,
    // is destroyed last.
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    Node& node = scene.CreateNode("screen");
    VideoPlayer& player = node.Add<VideoPlayer>();
};

// The length stays 0 until the clip is prepared. One frame must be enough, without any sleep,
// although the decoding runs elsewhere.
TEST_F(VideoPlayerTest, IsPreparedFromTheFrameAfterPrepareAndNotBefore) {
    Use(test_data::MakeClip("prepared.webm", {}));
    player.Prepare();
    EXPECT_FALSE(player.IsPrepared());
    EXPECT_EQ(player.Length(), 0);
    runtime.StepFrame(kTenth);
    EXPECT_TRUE(player.IsPrepared());
    EXPECT_NEAR(player.Length(), 1.0, 1e-3);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(VideoPlayerTest, ShowsOnePictureAFrameAtTheClipsRateAndEndsAfterTheLast) {
    Use(test_data::MakeClip("played.webm", {64, 36, 10, 10, 1.5}));
    player.Prepare();
    runtime.StepFrame(kTenth);
    player.Play();
    std::vector<double> shown;
    int frames = 0;
    // The limit of 100 ends the loop if the player never stops, so a fault shows as a wrong count
    // and not as a hang.
    while (player.IsPlaying() && frames < 100) {
        runtime.StepFrame(kTenth);
        ++frames;
        // The frame that ends playback is counted in frames but shows no picture, hence 11 frames
        // for 10 times.
        if (player.IsPlaying()) shown.push_back(player.PictureTime());
    }
    // Picture 0 in the first frame, picture 9 in the tenth, the end at 1.0 s: not the sound's 1.5 s.
    EXPECT_EQ(frames, 11);
    ASSERT_EQ(shown.size(), 10u);
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i], 0.1 * static_cast<double>(i), 1e-3);
    EXPECT_EQ(player.PicturesShown(), 10);
    EXPECT_FALSE(player.IsPlaying());
    runtime.StepFrames(5, kTenth);
    EXPECT_FALSE(player.IsPlaying()) << "it must not loop by itself";
}

TEST_F(VideoPlayerTest, FramesLongerThanAPictureSkipToTheLatestDue) {
    Use(test_data::MakeClip("skipped.webm", {}));
    player.Play();  // prepares first
    runtime.StepFrame(kTenth);  // prepared and started: picture 0
    runtime.StepFrame(0.25f);   // 0.25 s: picture 2
    EXPECT_NEAR(player.PictureTime(), 0.2, 1e-3);
    // Picture 1 was never due at the end of a frame, so only pictures 0 and 2 count as shown. The
    // starting frame adds nothing to the time, which is why it reads 0.25 and not 0.35.
    EXPECT_EQ(player.PicturesShown(), 2);
    EXPECT_NEAR(player.Time(), 0.25, 1e-4);
}

// Five pictures last 0.5 s, so 16 frames reach into a third round. More than 10 shown means that
// it looped more than once.
TEST_F(VideoPlayerTest, LoopsOnlyWhenAsked) {
    Use(test_data::MakeClip("looped.webm", {64, 36, 5, 10, 0}));
    player.SetLooping(true);
    player.Play();
    runtime.StepFrames(16, kTenth);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_GT(player.PicturesShown(), 10);
}

TEST_F(VideoPlayerTest, StopEndsPlaybackAtOnce) {
    Use(test_data::MakeClip("stopped.webm", {}));
    player.Play();
    runtime.StepFrames(3, kTenth);
    // Stop takes effect without a frame and drops the prepared state as well. The later frame
    // shows that nothing starts again by itself.
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.IsPrepared());
    EXPECT_EQ(player.Time(), 0);
    runtime.StepFrame(kTenth);
    EXPECT_FALSE(player.IsPlaying());
}

// The player puts a clip on the source when it starts and takes it off at the end. Twelve frames
// in all go just past the end at 1.0 s, which falls in the eleventh.
TEST_F(VideoPlayerTest, TheSoundTrackPlaysThroughItsSourceUntilTheEnd) {
    AudioSource& source = SoundSource();
    Use(test_data::MakeClip("sounding.webm", {64, 36, 10, 10, 1}));
    player.Play();
    runtime.StepFrame(kTenth);
    ASSERT_NE(source.Clip(), nullptr);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Clip()->Length(), 1.0, 0.05);
    runtime.StepFrames(11, kTenth);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(source.Clip(), nullptr);
}

TEST_F(VideoPlayerTest, InRealTimeThePictureFollowsTheSoundsClockNotTheFrameTimes) {
    AudioSource& source = SoundSource();
    Use(test_data::MakeClip("clocked.webm", {64, 36, 20, 10, 2}));
    player.Prepare();
    runtime.StepFrame(kTenth);
    // Switched only after preparing, so that the clip is ready before real time counts.
    runtime.GetClock().SetRealTime(true);
    player.Play();
    // Three long frames run at once: the device has played next to nothing of the sound.
    runtime.StepFrames(3, 0.25f);
    ASSERT_TRUE(source.IsPlaying());
    // The three frames claim 0.75 s between them. A time below 0.5 shows that they were not added
    // up.
    EXPECT_LT(player.Time(), 0.5);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // This frame claims only a millisecond, so a time above 0.1 can only come from the sound
    // played during the sleep.
    runtime.StepFrame(0.001f);
    EXPECT_GT(player.Time(), 0.1);
}

TEST_F(VideoPlayerTest, AFileThatCannotBeDecodedFailsWithALogLineNamingIt) {
    auto whole = test_data::MakeClip("cut.webm", {});
    ASSERT_FALSE(whole.empty());
    std::string head(200, '\0');
    std::ifstream(whole, std::ios::binary).read(head.data(), 200);
    auto truncated = test_data::DataFile("cut-short.webm");
    std::ofstream(truncated, std::ios::binary) << head;
    for (auto file : {truncated, test_data::WriteDataFile("words.webm", "no pictures here")}) {
        // A new capture for each file keeps the first file's log line from satisfying the check
        // for the second. The player is the same in both rounds, so it must take a new clip after
        // a failure.
        log::Capture capture;
        Use(file);
        player.Play();
        runtime.StepFrames(3, kTenth);
        EXPECT_TRUE(player.IsFailed()) << file;
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_FALSE(player.IsPrepared());
        EXPECT_TRUE(capture.HasContaining(log::Level::Error, "Video player: \"" + file.string() + "\" ")) << file;
    }
}

// Unlike a file cut to 200 bytes, half a file still opens, and reaching its early end is not a
// failure. The 40 frames make 4 s, twice the full clip, so the player has time to stop.
TEST_F(VideoPlayerTest, AClipCutOffHalfwayPlaysWhatItHasAndEnds) {
    auto whole = test_data::MakeClip("halved.webm", {64, 36, 20, 10, 2});
    ASSERT_FALSE(whole.empty());
    auto size = std::filesystem::file_size(whole);
    std::filesystem::resize_file(whole, size / 2);
    Use(whole);
    player.Play();
    runtime.StepFrames(40, kTenth);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_GT(player.PicturesShown(), 0);
    EXPECT_LT(player.PicturesShown(), 20);
}

// The failure is there as soon as Prepare returns, with no frame run.
TEST_F(VideoPlayerTest, NothingToPrepareFails) {
    log::Capture capture;
    player.Prepare();
    EXPECT_TRUE(player.IsFailed());
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "no clip or address to prepare"));
}

// A plain file path serves as the address, and Play prepares it just as it does a clip.
TEST_F(VideoPlayerTest, AnAddressPlaysWhenNoClipIsSet) {
    auto file = test_data::MakeClip("addressed.webm", {});
    player.SetUrl(file.string());
    player.Play();
    runtime.StepFrame(kTenth);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.PicturesShown(), 1);
}

class VideoPlayerDrawnTest : public VideoPlayerTest {
protected:
    VideoPlayerDrawnTest() : VideoPlayerTest(RuntimeOptions{Display::Headless, 54, 96}) {}
};

// The target is half the clip's 64 x 36, so the pictures have to be scaled. After Release the next
// frame must fill the texture again, and a tenth of a second makes a new picture due for it.
TEST_F(VideoPlayerDrawnTest, PicturesGoIntoTheTargetTextureAtItsSize) {
    auto target = std::make_shared<RenderTexture>(32, 18);
    player.SetTargetTexture(target);
    Use(test_data::MakeClip("drawn.webm", {}));
    player.Play();
    EXPECT_FALSE(target->HasPicture());
    runtime.StepFrame(kTenth);
    EXPECT_TRUE(target->HasPicture());
    target->Release();
    EXPECT_FALSE(target->HasPicture());
    runtime.StepFrame(kTenth);
    EXPECT_TRUE(target->HasPicture());
}

TEST_F(VideoPlayerDrawnTest, WithoutATargetItMakesOneOfTheClipsSize) {
    Use(test_data::MakeClip("own-size.webm", {}));
    player.Play();
    runtime.StepFrame(kTenth);
    // An ASSERT, because the lines below follow the pointer.
    ASSERT_NE(player.TargetTexture(), nullptr);
    EXPECT_EQ(player.TargetTexture()->Width(), 64);
    EXPECT_EQ(player.TargetTexture()->Height(), 36);
}

}  // namespace
}  // namespace kl
