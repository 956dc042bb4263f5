// The shipped scene boots headless with every service it names and no error, plays its
// splash on the boot screen, and has its video overlay.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScreenGroup.h"
#include "engine/video/VideoClip.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigManager.h"
#include "game/core/VideoManager.h"
#include "game/online/BackendLogin.h"
#include "game/boot/Boot.h"
#include "game/screens/BootUI.h"
#include "game/screens/FadeTextureStream.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

TEST(GameSceneTest, BootsHeadlessWithItsServicesAndNoErrors) {
    log::Capture capture;
    Boot boot({Display::Headless, 540, 960});
    ASSERT_TRUE(boot.LoadScene());
    Runtime& runtime = boot.GetRuntime();
    // Stepping half a second of frames lets the services start before they are looked up, and
    // brings errors logged during the first frames into the capture as well as those from loading.
    runtime.StepFrames(30);

    EXPECT_NE(AudioManager::Instance, nullptr);
    EXPECT_NE(ConfigManager::Instance(), nullptr);
    ASSERT_NE(BackendLogin::Instance(), nullptr);
    EXPECT_FALSE(BackendLogin::Instance()->PlayerDisplayName().empty());
    EXPECT_EQ(runtime.GetScene().FindAll<Camera>().size(), 2u);
    EXPECT_NE(VideoManager::Instance, nullptr);
    for (const auto& line : capture.Lines()) EXPECT_NE(line.level, log::Level::Error) << line.text;
}

// The shipped scene, loaded on a headless run time with its online services.
class ShippedSceneTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(boot.LoadScene()); }
    Boot boot{{Display::Headless, 540, 960}};
    // Must stay declared after boot, because members are initialized in declaration order and this
    // reference is taken from it.
    Runtime& runtime = boot.GetRuntime();
};

TEST_F(ShippedSceneTest, TheBootScreenPlaysTheSplashClipAndStillThenCloses) {
    // The scene was loaded in SetUp, before this capture existed, so the check at the end covers
    // the splash frames and not the load.
    log::Capture capture;
    // This local hides the fixture's Boot member of the same name; the rest of the test reaches
    // the game through runtime.
    auto* boot = runtime.GetScene().FindFirst<BootUI>();
    ASSERT_NE(boot, nullptr);
    auto* splash = runtime.GetScene().FindFirst<FadeTextureStream>();
    ASSERT_NE(splash, nullptr);
    runtime.StepFrames(2);
    EXPECT_TRUE(splash->IsPlaying());
    bool videoShown = false;
    int frames = 0;
    // The limit of 1200 frames makes a splash that never ends fail the duration check instead of
    // hanging the test.
    for (; splash->IsPlaying() && frames < 60 * 20; ++frames) {
        runtime.StepFrame();
        auto* image = splash->GetNode().Get<RawImage>();
        // One frame with a picture is enough. The texture can be null, for instance while no video
        // is being shown, so it is tested first.
        videoShown |= image->GetRenderTexture() != nullptr && image->GetRenderTexture()->HasPicture();
    }
    EXPECT_TRUE(videoShown);
    // The clip's 3 s and the still's 2.5 s, give or take the loading frames.
    EXPECT_NEAR(frames / 60.0, 5.5, 0.3);
    // The boot screen gets one more frame to react to the end of the splash before its alpha is
    // read.
    runtime.StepFrame();
    EXPECT_FLOAT_EQ(boot->Group()->Alpha(), 0);
    for (const auto& line : capture.Lines()) EXPECT_NE(line.level, log::Level::Error) << line.text;
}

TEST_F(ShippedSceneTest, TheSplashClipLoadsByItsKeyAndIsLetGoOnRelease) {
    auto load = runtime.GetAssets().LoadAsync<VideoClip>("Splash");
    runtime.StepFrame();
    ASSERT_TRUE(load.Succeeded()) << load.Error();
    // A weak pointer does not keep the clip alive, so it can show that the load handle was the
    // last owner: once the handle is released, nothing else may still hold the clip.
    std::weak_ptr<VideoClip> held = load.Result();
    EXPECT_EQ(held.lock()->Name(), "splash.webm");
    runtime.GetAssets().Release(load);
    EXPECT_TRUE(held.expired());
}

TEST_F(ShippedSceneTest, TheVideoOverlayPlaysAClipAboveEverythingWithItsSoundOnTheMusicMixer) {
    VideoManager* video = VideoManager::Instance;
    ASSERT_NE(video, nullptr);
    Node* image = nullptr;
    for (int i = 0; i < video->GetNode().ChildCount(); ++i)
        if (video->GetNode().Child(i).Name() == "Video Image") image = &video->GetNode().Child(i);
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->ActiveSelf());
    auto clip = runtime.GetAssets().Load<VideoClip>("videos/ending.webm");
    ASSERT_NE(clip, nullptr);
    video->Prepare(clip);
    // Preparing needs a frame to complete, and playback is started only after IsPrepared has
    // confirmed it.
    runtime.StepFrame();
    ASSERT_TRUE(video->IsPrepared());
    video->Play();
    runtime.StepFrames(70);
    EXPECT_TRUE(image->ActiveInHierarchy());
    auto* raw = image->Get<RawImage>();
    ASSERT_NE(raw, nullptr);
    EXPECT_TRUE(raw->GetRenderTexture()->HasPicture());
    bool soundOnMixer = false;
    // A voice may have no source, so that is checked before its node's name is read. A non-null
    // output shows that the player's sound is routed to a mixer rather than played directly.
    for (const auto& voice : runtime.GetScene().GetServices().audio.Playing())
        soundOnMixer |= voice.source != nullptr && voice.source->GetNode().Name() == "Video Player" &&
                        voice.source->Output() != nullptr;
    EXPECT_TRUE(soundOnMixer);
}

}  // namespace
}  // namespace kl
