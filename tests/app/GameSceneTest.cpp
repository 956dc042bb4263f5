// The shipped scene boots headless with every service it names and no error, plays its
// splash on the boot screen, has its video overlay, and starts the hosted services with
// analytics recording only with the player's consent.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/store/DataDirectory.h"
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
#include "game/services/AdController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/PlaceholderAdverts.h"
#include "tests/game/services/FakeStageSelect.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace kl {
namespace {

TEST(GameSceneTest, BootsHeadlessWithItsServicesAndNoErrors) {
    log::Capture capture;
    Boot boot({Display::Headless, 540, 960});
    ASSERT_TRUE(boot.LoadScene());
    Runtime& runtime = boot.GetRuntime();
    runtime.StepFrames(30);

    EXPECT_NE(AudioManager::Instance, nullptr);
    EXPECT_NE(ConfigManager::Instance(), nullptr);
    ASSERT_NE(BackendLogin::Instance(), nullptr);
    EXPECT_FALSE(BackendLogin::Instance()->PlayerDisplayName().empty());
    EXPECT_EQ(runtime.GetScene().FindAll<Camera>().size(), 2u);
    EXPECT_NE(VideoManager::Instance, nullptr);
    EXPECT_NE(AnalyticsManager::Instance(), nullptr);
    EXPECT_NE(runtime.GetScene().GetServices().Game().hosted, nullptr);
    for (const auto& line : capture.Lines()) EXPECT_NE(line.level, log::Level::Error) << line.text;
}

// One stage entered and cleared in a booted game; what the analytics file then holds.
std::string AnalyticsAfterOneStage(Boot& boot) {
    FakeStageSelect stages;
    if (!boot.LoadScene()) return "no scene";
    AnalyticsManager::Instance()->SetStageEvents(&stages);
    boot.GetRuntime().StepFrames(30);
    stages.enter.Raise(1);
    stages.complete.Raise(1, 12.5f, 3);
    boot.GetRuntime().StepFrame();
    std::ifstream file(DataDirectory() / "analytics-events.jsonl");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(GameSceneTest, WithTheShippedSettingsNoConsentIsGivenAndNoAnalyticsIsWritten) {
    Boot boot({Display::Headless, 540, 960});
    EXPECT_EQ(AnalyticsAfterOneStage(boot), "");
    EXPECT_FALSE(std::filesystem::exists(DataDirectory() / "analytics-events.jsonl"));
}

TEST(GameSceneTest, WithConsentTheBootedGameWritesItsStageEvents) {
    LocalServicesSettings settings;
    settings.consent = ConsentState::Granted;
    Boot boot({Display::Headless, 540, 960}, settings);
    std::string events = AnalyticsAfterOneStage(boot);
    EXPECT_NE(events.find("\"enterStage\""), std::string::npos) << events;
    EXPECT_NE(events.find("\"completeStage\""), std::string::npos) << events;
}

TEST(GameSceneTest, TheMobileAdapterRunsByDefaultWithItsAdvertsHidden) {
    log::Capture capture;
    Boot boot({Display::Headless, 540, 960});
    ASSERT_TRUE(boot.LoadScene());
    boot.GetRuntime().StepFrames(5);
    Scene& scene = boot.GetRuntime().GetScene();
    ASSERT_NE(scene.FindFirst<AdController>(), nullptr);
    EXPECT_TRUE(scene.FindFirst<AdController>()->Enabled());
    EXPECT_NE(boot.Hosted().Ads(), nullptr);
    EXPECT_TRUE(capture.HasContaining(log::Level::Info, "WebAdManager: the hosted services offer no web portal"));
    auto* adverts = scene.FindFirst<PlaceholderAdverts>();
    ASSERT_NE(adverts, nullptr);
    EXPECT_FALSE(adverts->BannerShown());
    EXPECT_FALSE(adverts->InterstitialShown());
}

// The shipped scene, loaded on a headless run time with its online services.
class ShippedSceneTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(boot.LoadScene()); }
    Boot boot{{Display::Headless, 540, 960}};
    Runtime& runtime = boot.GetRuntime();
};

TEST_F(ShippedSceneTest, TheBootScreenPlaysTheSplashClipAndStillThenCloses) {
    log::Capture capture;
    auto* boot = runtime.GetScene().FindFirst<BootUI>();
    ASSERT_NE(boot, nullptr);
    auto* splash = runtime.GetScene().FindFirst<FadeTextureStream>();
    ASSERT_NE(splash, nullptr);
    runtime.StepFrames(2);
    EXPECT_TRUE(splash->IsPlaying());
    bool videoShown = false;
    int frames = 0;
    for (; splash->IsPlaying() && frames < 60 * 20; ++frames) {
        runtime.StepFrame();
        auto* image = splash->GetNode().Get<RawImage>();
        videoShown |= image->GetRenderTexture() != nullptr && image->GetRenderTexture()->HasPicture();
    }
    EXPECT_TRUE(videoShown);
    // The clip's 3 s and the still's 2.5 s, give or take the loading frames.
    EXPECT_NEAR(frames / 60.0, 5.5, 0.3);
    runtime.StepFrame();
    EXPECT_FLOAT_EQ(boot->Group()->Alpha(), 0);
    for (const auto& line : capture.Lines()) EXPECT_NE(line.level, log::Level::Error) << line.text;
}

TEST_F(ShippedSceneTest, TheSplashClipLoadsByItsKeyAndIsLetGoOnRelease) {
    auto load = runtime.GetAssets().LoadAsync<VideoClip>("Splash");
    runtime.StepFrame();
    ASSERT_TRUE(load.Succeeded()) << load.Error();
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
    runtime.StepFrame();
    ASSERT_TRUE(video->IsPrepared());
    video->Play();
    runtime.StepFrames(70);
    EXPECT_TRUE(image->ActiveInHierarchy());
    auto* raw = image->Get<RawImage>();
    ASSERT_NE(raw, nullptr);
    EXPECT_TRUE(raw->GetRenderTexture()->HasPicture());
    bool soundOnMixer = false;
    for (const auto& voice : runtime.GetScene().GetServices().audio.Playing())
        soundOnMixer |= voice.source != nullptr && voice.source->GetNode().Name() == "Video Player" &&
                        voice.source->Output() != nullptr;
    EXPECT_TRUE(soundOnMixer);
}

}  // namespace
}  // namespace kl
