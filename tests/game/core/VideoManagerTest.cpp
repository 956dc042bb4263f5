/*
 * Steps VideoManager through prepare, play and stop in 0.05 s frames and watches three things
 * apart: whether the image object is active, its alpha, and whether the clip plays. They don't
 * change together: the image can be active at alpha 0, and it stays up after the clip has ended
 * until Stop has faded it out. A second fixture puts a button under a full-screen overlay and
 * clicks, to show that the image takes the pointer while it is active.
 */
#include "game/core/VideoManager.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/video/VideoClip.h"
#include "tests/support/SdlEvents.h"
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
    // Rounds to the nearest frame, because a quotient such as 0.3 / 0.05 can fall just under 6 and
    // a bare cast would lose a frame.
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
    // Preparing goes on over later frames, so nothing is ready when the call returns.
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
    // Brings the time since Play to 2.1 s, just past the end of the 2 s clip.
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
    // The fade in had run for just 0.3 s; Stop jumps to full alpha and fades from there.
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(Shown());
    Seconds(0.5f);
    EXPECT_GT(Alpha(), 0);
    EXPECT_LT(Alpha(), 1);
    EXPECT_TRUE(Shown());
    // 1.05 s after Stop, one frame beyond its one-second fade.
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
    // Now 1.7 s after the Stop, whose fade would have hidden the image at 1 s had it lived on; the
    // 2 s clip is still running.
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

// On a screen with a button under the overlay: the overlay takes the pointer while shown.
class VideoManagerOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Node& eye = scene.CreateNode("uiCamera");
        eye.SetPosition({0, 0, -10});
        Camera& camera = eye.Add<Camera>();
        // Half the height of 960, so one unit is one pixel and the button at the origin sits under
        // the click at {270, 480}, the screen's centre.
        camera.SetOrthographicSize(480);
        camera.SetCulling(CullingMask::UI);
        Node& buttonNode = scene.CreateNode("button");
        buttonNode.Add<Button>().SetSize({200, 100});
        buttonNode.Get<Button>()->OnClick.Add([this] { ++clicks; });
        overlay.image.SetSize({540, 960});
        overlay.image.SetSortOrder(10000);
        auto file = test_data::MakeClip("blocking.webm", {64, 36, 30, 10, 0});
        ASSERT_FALSE(file.empty());
        overlay.overlay.Prepare(std::make_shared<VideoClip>(file));
        runtime.StepFrame();
    }
    void Click() {
        test_input::PushClick({270, 480});
        runtime.StepFrame();
    }

    Runtime runtime{{Display::Headless, 540, 960}};
    Scene& scene = runtime.GetScene();
    test_data::VideoOverlay overlay{scene};
    int clicks = 0;
};

TEST_F(VideoManagerOnScreenTest, TheOverlayTakesThePointerOnlyWhileShown) {
    Click();
    EXPECT_EQ(clicks, 1);
    overlay.overlay.Play();
    runtime.StepFrames(3);
    Click();
    EXPECT_EQ(clicks, 1) << "the button under the overlay hears nothing";
    overlay.overlay.Stop();
    // Time for the Stop's fade to end; until the image is hidden it would still take the click.
    runtime.StepFrames(70);
    Click();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace kl
