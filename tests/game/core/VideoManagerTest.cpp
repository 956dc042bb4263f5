#include "game/core/VideoManager.h"

#include "engine/runtime/Runtime.h"
#include "engine/video/VideoClip.h"
#include "tests/support/TestClips.h"
#include "tests/support/VideoOverlay.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

constexpr float kFrame = 0.05f;

class VideoManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto file = test_data::MakeClip("overlay.webm", {64, 36, 20, 10, 0});  // 2 s
        ASSERT_FALSE(file.empty());
        clip = std::make_shared<VideoClip>(file);
    }
    void Seconds(float seconds) { runtime.StepFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
    bool Shown() const { return overlay.imageObject.ActiveInHierarchy(); }
    float Alpha() const { return overlay.image.GetColor().a; }

    Runtime runtime;
    test_data::VideoOverlay overlay{runtime.GetScene()};
    VideoManager& video = overlay.overlay;
    std::shared_ptr<VideoClip> clip;
};

TEST_F(VideoManagerTest, IsTheInstanceAndItsImageShowsThePlayersTexture) {
    EXPECT_EQ(VideoManager::Instance, &video);
    EXPECT_EQ(overlay.image.GetRenderTexture(), overlay.player.TargetTexture());
}

TEST_F(VideoManagerTest, PrepareLeavesTheImageHidden) {
    video.Prepare(clip);
    EXPECT_FALSE(video.IsPrepared());
    Seconds(1);
    EXPECT_TRUE(video.IsPrepared());
    EXPECT_FALSE(video.IsPlaying());
    EXPECT_FALSE(Shown());
}

TEST_F(VideoManagerTest, PlayFadesTheImageInOverASecondAndTheClipEndsByItself) {
    video.Prepare(clip);
    Seconds(kFrame);
    video.Play();
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FLOAT_EQ(overlay.image.GetColor().r, 1);
    EXPECT_TRUE(video.IsPlaying());
    Seconds(0.5f);
    EXPECT_GT(Alpha(), 0);
    EXPECT_LT(Alpha(), 1);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Seconds(1.1f);
    EXPECT_FALSE(video.IsPlaying());
    EXPECT_TRUE(Shown()) << "only Stop hides the overlay";
}

TEST_F(VideoManagerTest, StopShowsTheImageOpaqueAtOnceThenFadesAndHidesIt) {
    video.Prepare(clip);
    Seconds(kFrame);
    video.Play();
    Seconds(0.3f);
    video.Stop();
    EXPECT_FALSE(video.IsPlaying());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(Shown());
    Seconds(0.5f);
    EXPECT_GT(Alpha(), 0);
    EXPECT_LT(Alpha(), 1);
    EXPECT_TRUE(Shown());
    Seconds(0.55f);
    EXPECT_FALSE(Shown());
}

TEST_F(VideoManagerTest, APlaySoonAfterAStopIsNotHiddenWhenTheStopsFadeWouldEnd) {
    video.Prepare(clip);
    Seconds(kFrame);
    video.Play();
    Seconds(0.2f);
    video.Stop();
    Seconds(0.5f);
    video.Play();
    Seconds(1.2f);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(video.IsPlaying());
}

TEST_F(VideoManagerTest, AClipThatCannotBeDecodedFailsAndNeverPrepares) {
    video.Prepare(std::make_shared<VideoClip>(test_data::WriteDataFile("broken.webm", "no video")));
    Seconds(0.5f);
    EXPECT_TRUE(video.IsFailed());
    EXPECT_FALSE(video.IsPrepared());
}

TEST_F(VideoManagerTest, ItsDestroyStepReleasesTheRenderTexture) {
    auto target = overlay.player.TargetTexture();
    video.Prepare(clip);
    Seconds(kFrame);
    runtime.GetScene().Destroy(video.GetNode());
    Seconds(kFrame);
    EXPECT_FALSE(target->IsCreated());
}

}  // namespace
}  // namespace kl
