/*
 * Runs the boot sequence in a headless run time with fixed 0.1 s frames and measures it in frame
 * numbers. SetUp makes a real clip and watches the title; Boot then builds the splash and the boot
 * screen and opens it, and the title opens once the splash has gone through its items. Tests step
 * frames and read the image's alpha and texture, the player's state and the frames in which the
 * title opened and the boot screen closed. The last test builds a splash from content text
 * instead.
 */
#include "game/screens/BootUI.h"

#include "engine/content/Loader.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScreenGroup.h"
#include "engine/video/VideoPlayer.h"
#include "game/core/ConfigManager.h"
#include "game/screens/FadeTextureStream.h"
#include "game/screens/ScreenComponents.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/TestClips.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

// At this step a 0.5 s fade takes 5 frames and a 3 s hold about 30, which is where the frame
// counts in the tests come from.
constexpr float kFrame = 0.1f;

// Stands in for the title screen: a screen whose Open is watched.
class TitleStandIn : public CustomUI {
public:
    explicit TitleStandIn(ScreenGroup* group) { canvasGroup = group; }
};

ScreenGroup& GroupOn(Scene& scene, const std::string& name) { return scene.CreateNode(name).Add<ScreenGroup>(); }

// The boot screen, the splash with its image and video player, and a title screen, built
// in code as the content lays them out; the boot screen's Open is called as its
// visibleOnAwake would.
class BootUITest : public ::testing::Test {
protected:
    // Static because it runs from a member initialiser, while the fixture is still being built; it
    // relies on nothing but the scene passed in.
    static Camera& MakeUiCamera(Scene& scene) {
        Node& node = scene.CreateNode("uiCamera");
        node.SetPosition({0, 0, -10});
        Camera& camera = node.Add<Camera>();
        camera.SetOrthographicSize(480);
        camera.SetCulling(CullingMask::UI);
        return camera;
    }
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its clip.
        ASSERT_FALSE(test_data::MakeClip("boot.webm", {64, 36, 20, 10, 0}).empty());  // 2 s
        runtime.GetAssets().SetRoot(test_data::DataFile(""));
        runtime.GetAssets().Keys().Add("Logo", "boot.webm");
        target = std::make_shared<RenderTexture>(64, 36);
        // Video items use this same texture, so the image shows what the player draws into it.
        player.SetTargetTexture(target);
        title.OnOpen.Add([this] { titleOpenedAt = Frame(); });
    }
    // May be called again within a test: it builds new nodes and points image, splash and boot at
    // them. The caller then has to set titleOpenedAt back to -1, or UntilTitle returns 0 at once.
    void Boot(std::vector<FadeTextureInfo> items, bool bootLogo = true) {
        auto config = std::make_shared<MainConfig>();
        config->EnableBootLogo = bootLogo;
        scene.CreateNode("config").Add<ConfigManager>(config);
        Node& splashNode = scene.CreateNode("splash");
        image = &splashNode.Add<RawImage>();
        image->SetSize({540, 960});
        splash = &splashNode.Add<FadeTextureStream>(std::move(items), &player);
        ScreenGroup& group = GroupOn(scene, "boot");
        boot = &group.GetNode().Add<BootUI>(&group, splash, &title);
        boot->OnClose.Add([this] { bootClosedAt = Frame(); });
        // Taken before Open, so startFrame + 1 is the first frame a test steps.
        startFrame = Frame();
        boot->Open();
    }
    std::int64_t Frame() { return runtime.GetClock().FrameCount(); }
    void Step(int frames = 1) { runtime.StepFrames(frames, kFrame); }
    // Steps until the title opens, at most `limit` frames; the frames it took.
    int UntilTitle(int limit = 200) {
        int frames = 0;
        // A negative frame number means not opened yet. If the title does not open, the result is
        // the limit, which the tests' upper bounds reject.
        while (titleOpenedAt < 0 && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
    // A click in the middle of the screen, read in the next frame's input phase.
    void ClickSplash() {
        // The button is on the image's node only during a run. A failed assertion here leaves this
        // helper, not the calling test.
        ASSERT_NE(image->GetNode().Get<Button>(), nullptr) << "no click source outside a run";
        test_input::PushClick({270, 480});
    }
    float Alpha() const { return image->GetColor().a; }
    static FadeTextureInfo Still(bool allowSkip = false) {
        FadeTextureInfo item;
        // Its width of 8 tells a still apart from the video target, which is 64 wide.
        item.renderTexture = std::make_shared<RenderTexture>(8, 8);
        item.allowSkip = allowSkip;
        return item;
    }
    FadeTextureInfo Video(std::string key = "Logo", bool allowSkip = false) {
        FadeTextureInfo item;
        item.renderTexture = target;
        // Despite the field's name this is a catalogue key: "Logo" leads to boot.webm through the
        // entry added in SetUp.
        item.videoPath = std::move(key);
        item.allowSkip = allowSkip;
        return item;
    }

    // Members are initialised in the order declared, so the run time must stay first: the scene,
    // the camera, the player and the title are all made from it.
    Runtime runtime{{Display::Headless, 540, 960}};
    Scene& scene = runtime.GetScene();
    Camera& uiCamera = MakeUiCamera(scene);
    VideoPlayer& player = scene.CreateNode("player").Add<VideoPlayer>();
    ScreenGroup& titleGroup = GroupOn(scene, "title");
    TitleStandIn& title = titleGroup.GetNode().Add<TitleStandIn>(&titleGroup);
    std::shared_ptr<RenderTexture> target;
    RawImage* image = nullptr;
    FadeTextureStream* splash = nullptr;
    BootUI* boot = nullptr;
    std::int64_t startFrame = 0;
    std::int64_t titleOpenedAt = -1;
    std::int64_t bootClosedAt = -1;
};

TEST_F(BootUITest, WithoutTheBootLogoTheTitleOpensOneFrameAfterCreationAndTheSplashNeverShows) {
    Boot({Still()}, false);
    // Open does not open the title within the call, even with no splash to wait for.
    EXPECT_TRUE(titleOpenedAt < 0);
    Step();
    EXPECT_EQ(titleOpenedAt, startFrame + 1);
    EXPECT_EQ(bootClosedAt, titleOpenedAt);
    EXPECT_FLOAT_EQ(boot->Group()->Alpha(), 0) << "closed at once";
    EXPECT_FLOAT_EQ(titleGroup.Alpha(), 1);
    EXPECT_FALSE(image->Enabled());
    EXPECT_FALSE(splash->IsPlaying());
}

TEST_F(BootUITest, AnEmptyListEndsInTheFrameItStartsAndTheTitleOpensThen) {
    Boot({});
    Step();
    EXPECT_EQ(titleOpenedAt, startFrame + 1);
    EXPECT_FALSE(splash->IsPlaying());
    // With no items the click source is already gone, or was not added, by the end of the frame.
    EXPECT_EQ(image->GetNode().Get<Button>(), nullptr);
}

TEST_F(BootUITest, AskesForSixtyFramesASecond) {
    // Set to another rate first, so the 60 below must come from the boot screen and not from a
    // default.
    runtime.GetClock().SetTargetFrameRate(30);
    Boot({});
    Step();
    EXPECT_EQ(runtime.GetClock().TargetFrameRate(), 60);
}

TEST_F(BootUITest, AStillFadesInHoldsOnTheGameClockAndFadesOut) {
    Boot({Still()});
    Step();  // the boot routine's frame: the run begins, the fade-in with it
    EXPECT_TRUE(splash->IsPlaying());
    EXPECT_TRUE(image->Enabled());
    EXPECT_EQ(image->GetRenderTexture()->Width(), 8);
    Step(5);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    // 0.5 s in, 3 s held (the first frame past 3 s), 0.5 s out: the title about 4.1 s on.
    int frames = UntilTitle();
    // Six frames have gone by already. The tolerance accepts 35 to 39 further frames, which leaves
    // room for the frame or so lost at each change of phase.
    EXPECT_NEAR(frames * kFrame, 3.7f, 0.25f);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FALSE(image->Enabled());
    EXPECT_EQ(bootClosedAt, titleOpenedAt);
}

TEST_F(BootUITest, AClickCutsAHoldShortOnlyWhenTheItemAllowsIt) {
    for (bool allowSkip : {false, true}) {
        titleOpenedAt = -1;
        Boot({Still(allowSkip)});
        // The run begins in the first frame and the fade-in is over by the sixth, so the eighth is
        // safely within the hold.
        Step(8);  // in the hold
        ClickSplash();
        Step(1);
        if (allowSkip) {
            EXPECT_LT(Alpha(), 1) << "the fade-out begins in the click's frame";
            // What remains is the 0.5 s fade-out, about 5 frames; without the skip most of the 3 s
            // hold is still ahead.
            EXPECT_LE(UntilTitle(), 6);
        } else {
            EXPECT_FLOAT_EQ(Alpha(), 1);
            EXPECT_GE(UntilTitle(), 20);
        }
    }
}

// A click counts in the frame it arrives and is not saved up: one made during the fade-in must not
// shorten the hold that follows, even on an item that allows skipping.
TEST_F(BootUITest, AClickInAnEarlierFrameIsForgotten) {
    Boot({Still(true)});
    Step(2);  // fading in: nobody looks
    ClickSplash();
    Step(4);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Step(5);
    EXPECT_FLOAT_EQ(Alpha(), 1) << "the hold goes on";
}

TEST_F(BootUITest, AnItemWithNeitherTextureNorClipIsPassedOverAtOnceLeavingTheImageEmpty) {
    // A default item spends no time on fading or holding, so the title opens as early as with an
    // empty list.
    Boot({FadeTextureInfo{}});
    Step();
    EXPECT_EQ(titleOpenedAt, startFrame + 1);
    EXPECT_TRUE(image->IsEmpty());
}

TEST_F(BootUITest, AVideoItemPlaysFadesOutBeforeItsEndAndIsReleased) {
    Boot({Video()});
    Step(2);  // loaded, then prepared
    Step();
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(image->GetRenderTexture(), target);
    // A weak pointer, so the test does not keep the clip alive itself; its expiry shows that the
    // last owner let go.
    std::weak_ptr<VideoClip> clip = player.Clip();
    EXPECT_FALSE(clip.expired());
    Step(5);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Step(11);  // 1.6 s of 2 s: less than 0.5 s left, the fade-out has begun
    EXPECT_LT(Alpha(), 1);
    int frames = UntilTitle();
    EXPECT_LE(frames, 8);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(clip.expired()) << "the clip is let go as soon as it ends";
    // The test still holds the texture object, so this checks that its contents were released, not
    // that it was destroyed.
    EXPECT_FALSE(target->IsCreated());
}

TEST_F(BootUITest, AClickDuringAVideoThatAllowsItStartsItsFadeOut) {
    Boot({Video("Logo", true)});
    Step(6);
    EXPECT_TRUE(player.IsPlaying());
    ClickSplash();
    Step();
    EXPECT_LT(Alpha(), 1);
    EXPECT_LE(UntilTitle(), 6);
}

TEST_F(BootUITest, AVideoThatStopsByItselfEndsWithoutAFadeOut) {
    FadeTextureInfo item = Video();
    item.fadeOutTime = 0;  // never less than 0 s left
    Boot({item, Still()});
    // 3 s cover loading and the whole 2 s clip, so the still has taken over by now.
    Step(30);
    EXPECT_FLOAT_EQ(Alpha(), 1) << "the image keeps its alpha for the next item";
    EXPECT_EQ(image->GetRenderTexture()->Width(), 8);
}

TEST_F(BootUITest, AClipThatCannotBeLoadedOrPreparedIsPassedOverAndTheTitleStillOpens) {
    test_data::WriteDataFile("broken.webm", "no video");
    runtime.GetAssets().Keys().Add("Broken", "broken.webm");
    log::Capture capture;
    // The two fail at different stages: "Missing" has no catalogue entry and fails to load, while
    // "Broken" names an existing file that holds no video and fails when prepared.
    Boot({Video("Missing"), Video("Broken")});
    EXPECT_LE(UntilTitle(), 6);
    EXPECT_TRUE(capture.HasContaining(log::Level::Warn, "Splash: the clip \"Missing\" could not be loaded"));
    EXPECT_TRUE(capture.HasContaining(log::Level::Warn, "Splash: the clip \"Broken\" could not be prepared"));
    EXPECT_FALSE(splash->IsPlaying());
}

TEST_F(BootUITest, DestroyingTheSplashDuringARunEndsItsClickSource) {
    Boot({Still(true)});
    Step(3);
    Button* source = image->GetNode().Get<Button>();
    ASSERT_NE(source, nullptr);
    // Destroys the component alone. The node and its image stay, so the button has to be removed
    // by the splash itself.
    scene.Destroy(*splash);
    Step();
    EXPECT_EQ(image->GetNode().Get<Button>(), nullptr);
}

TEST(FadeTextureStreamContentTest, ReadsItsItemsFromTheNodesBelowInOrder) {
    Runtime runtime;
    // The parser needs these types registered before it can create the components named in the
    // text.
    RegisterScreenComponents(runtime.Components());
    content::Loader loader(runtime.Components(), &runtime.GetAssets());
    auto splash = loader.Parse(R"({"nodes": [{"id": "splash", "components": [
        {"type": "RawImage"}, {"type": "FadeTextureStream", "fields": {"videoPlayer": "#player"}}],
      "children": [
        {"id": "player", "components": [{"type": "VideoPlayer"}]},
        {"id": "logo", "components": [{"type": "FadeTextureItem",
            "fields": {"videoPath": "Splash", "allowSkip": true, "fadeOutTime": 0.25}}]},
        {"id": "still", "components": [{"type": "FadeTextureItem",
            "fields": {"texture": "sprites/cat.svg", "duration": 1.5}}]}]}]})",
                               "splash.json");
    // Fatal, because the result is dereferenced just below.
    ASSERT_NE(splash, nullptr);
    log::Capture capture;
    Node& root = runtime.GetScene().Instantiate(*splash, nullptr);
    runtime.StepFrame();
    auto* stream = root.Get<FadeTextureStream>();
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(root.Get<RawImage>()->Enabled()) << "hidden at creation";
    for (const auto& line : capture.Lines()) EXPECT_NE(line.level, log::Level::Error) << line.text;
    stream->Play();
    EXPECT_TRUE(stream->IsPlaying());
    // The video item first (its key is not in this run time's catalogue), then the still.
    EXPECT_EQ(root.Get<RawImage>()->GetSprite(), nullptr);
    // One frame is enough for the failed clip to be passed over and the still to appear, which
    // also shows that the items follow the order of the child nodes.
    runtime.StepFrame();
    EXPECT_TRUE(capture.HasContaining(log::Level::Warn, "Splash: the clip \"Splash\" could not be loaded"));
    EXPECT_NE(root.Get<RawImage>()->GetSprite(), nullptr);
}

}  // namespace
}  // namespace kl
