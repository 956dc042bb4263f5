// The shipped scene boots headless with every service it names and no error.
#include "app/GameSetup.h"
#include "engine/log/Log.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoClip.h"
#include "engine/runtime/Runtime.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigManager.h"
#include "game/core/VideoManager.h"
#include "game/online/BackendLogin.h"
#include "game/online/OnlineServices.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

TEST(GameSceneTest, BootsHeadlessWithItsServicesAndNoErrors) {
    log::Capture capture;
    Runtime runtime({Display::Headless, 540, 960});
    OnlineServices online(runtime, GameOnlineParts(runtime));
    RegisterGameTypes(runtime);
    ASSERT_TRUE(LoadGameScene(runtime));
    runtime.StepFrames(30);

    EXPECT_NE(AudioManager::Instance, nullptr);
    EXPECT_NE(ConfigManager::Instance(), nullptr);
    ASSERT_NE(BackendLogin::Instance(), nullptr);
    EXPECT_FALSE(BackendLogin::Instance()->PlayerDisplayName().empty());
    EXPECT_EQ(runtime.GetScene().FindAll<Camera>().size(), 2u);
    EXPECT_NE(VideoManager::Instance, nullptr);
    for (const auto& line : capture.Lines()) EXPECT_NE(line.level, log::Level::Error) << line.text;
}

TEST(GameSceneTest, TheSplashClipLoadsByItsKeyAndIsLetGoOnRelease) {
    Runtime runtime;
    OnlineServices online(runtime, GameOnlineParts(runtime));
    RegisterGameTypes(runtime);
    ASSERT_TRUE(LoadGameScene(runtime));
    auto load = runtime.GetAssets().LoadAsync<VideoClip>("Splash");
    runtime.StepFrame();
    ASSERT_TRUE(load.Succeeded()) << load.Error();
    std::weak_ptr<VideoClip> held = load.Result();
    EXPECT_EQ(held.lock()->Name(), "splash.webm");
    runtime.GetAssets().Release(load);
    EXPECT_TRUE(held.expired());
}

TEST(GameSceneTest, TheVideoOverlayPlaysAClipAboveEverythingWithItsSoundOnTheMusicMixer) {
    Runtime runtime({Display::Headless, 540, 960});
    OnlineServices online(runtime, GameOnlineParts(runtime));
    RegisterGameTypes(runtime);
    ASSERT_TRUE(LoadGameScene(runtime));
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
    for (const auto& voice : runtime.GetScene().Service<Audio>().Playing())
        soundOnMixer |= voice.source != nullptr && voice.source->GetNode().Name() == "Video Player" &&
                        voice.source->Output() != nullptr;
    EXPECT_TRUE(soundOnMixer);
}

}  // namespace
}  // namespace kl
