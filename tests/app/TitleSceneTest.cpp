// The title and its backdrop in the shipped scene, played through real clicks: the game
// opens on the title with its fades, music and effect; the start button takes no clicks
// while an effect plays; Open(true) skips the fades; the backdrop's effects restart only
// after it was stopped; the rope's hook stays on its follow point.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/effects/EffectPlayer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenGroup.h"
#include "game/boot/Boot.h"
#include "game/screens/StageSelectUI.h"
#include "game/screens/TitleBackgroundController.h"
#include "game/screens/TitleUI.h"
#include "tests/support/SdlEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kl {
namespace {

constexpr float kFrame = 1.0f / 60;
// The start button's middle: canvas (0, -300) is screen pixel (270, 780).
constexpr Vec2 kStartButton{270, 780};
// The stage select's first stage button, top left of its grid.
constexpr Vec2 kFirstStageButton{68, 200};

Node* FindNamed(Node& node, std::string_view name) {
    if (node.Name() == name) return &node;
    for (int i = 0; i < node.ChildCount(); ++i)
        if (Node* found = FindNamed(node.Child(i), name)) return found;
    return nullptr;
}

class TitleSceneTest : public testing::Test {
protected:
    TitleSceneTest() {
        if (!boot.LoadScene()) throw std::runtime_error("the shipped scene does not load");
        Scene& scene = runtime.GetScene();
        title = scene.FindFirst<TitleUI>();
        backdrop = scene.FindFirst<TitleBackgroundController>();
        feedback = Named("OpenEffect").Get<EffectPlayer>();
        backdropEffect = Named("BackdropEffect").Get<EffectPlayer>();
        stageSelect = scene.FindFirst<StageSelectUI>();
        if (stageSelect == nullptr) throw std::runtime_error("the shipped scene has no stage-select screen");
        stageSelect->OnOpen.Add([this] { ++stageSelectOpened; });
        title->OnClose.Add([this] { ++titleClosed; });
        // The boot screen and its splash come first in the game; these tests begin on the
        // frame the boot screen hands over to the title.
        for (int frame = 0; frame < 60 * 15 && title->Group()->Alpha() == 0; ++frame) runtime.StepFrame(kFrame);
    }

    Node& Named(std::string_view name) {
        for (int i = 0; i < runtime.GetScene().RootCount(); ++i)
            if (Node* found = FindNamed(runtime.GetScene().Root(i), name)) return *found;
        throw std::runtime_error("the scene has no node " + std::string(name));
    }
    // A node of the backdrop, which a stage's nodes of the same name never shadow.
    Node& OfBackdrop(std::string_view name) {
        if (Node* found = FindNamed(backdrop->GetNode(), name)) return *found;
        throw std::runtime_error("the backdrop has no node " + std::string(name));
    }
    void Step(float seconds) { runtime.StepFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
    void ClickStart() {
        test_input::PushClick(kStartButton);
        runtime.StepFrame(kFrame);
    }
    bool MusicIs(const std::string& name) {
        auto playing = runtime.GetScene().GetServices().audio.Playing();
        return std::any_of(playing.begin(), playing.end(),
                           [&](auto& v) { return !v.oneShot && v.clip->Name() == name; });
    }
    ScreenGroup& TitleGroup() { return *title->Group(); }
    ScreenGroup& BackdropGroup() { return *Named("TitleBackdrop").Get<ScreenGroup>(); }
    // Waits out the title's effect and the fades.
    void Settle() { Step(feedback->Length() + 0.2f); }

    Boot boot{{Display::Headless, 540, 960}};
    Runtime& runtime = boot.GetRuntime();
    TitleUI* title = nullptr;
    TitleBackgroundController* backdrop = nullptr;
    EffectPlayer* feedback = nullptr;
    EffectPlayer* backdropEffect = nullptr;
    StageSelectUI* stageSelect = nullptr;
    int stageSelectOpened = 0;
    int titleClosed = 0;
};

TEST_F(TitleSceneTest, TheGameOpensOnTheTitleFadingInWithItsMusicAndEffect) {
    EXPECT_GT(TitleGroup().Alpha(), 0);
    EXPECT_LT(TitleGroup().Alpha(), 1);
    EXPECT_LT(BackdropGroup().Alpha(), 1);
    EXPECT_TRUE(backdrop->IsPlaying());
    EXPECT_TRUE(feedback->IsPlaying());
    EXPECT_TRUE(backdropEffect->IsPlaying());
    EXPECT_FALSE(TitleGroup().BlocksInput()) << "the start button takes no clicks during the effect";
    Step(TitleUI::kFadeSeconds);
    EXPECT_FLOAT_EQ(TitleGroup().Alpha(), 1);
    EXPECT_FLOAT_EQ(BackdropGroup().Alpha(), 1);
    Step(1);
    EXPECT_TRUE(MusicIs("title"));
    EXPECT_FALSE(feedback->IsPlaying());
    EXPECT_TRUE(TitleGroup().BlocksInput());
}

TEST_F(TitleSceneTest, TheStartButtonTakesNoClickWhileTheOpenEffectPlays) {
    ClickStart();
    Settle();
    EXPECT_EQ(stageSelectOpened, 0);
    EXPECT_EQ(titleClosed, 0);
    EXPECT_FLOAT_EQ(TitleGroup().Alpha(), 1);
}

TEST_F(TitleSceneTest, StartPlaysTheEffectThenOpensTheStageSelectOnceAndCloses) {
    Settle();
    ClickStart();
    EXPECT_TRUE(feedback->IsPlaying());
    EXPECT_FALSE(TitleGroup().BlocksInput());
    EXPECT_EQ(stageSelectOpened, 0) << "the stage select waits for the effect";
    Step(0.1f);
    ClickStart();  // a second click during the close effect goes nowhere
    Settle();
    EXPECT_EQ(stageSelectOpened, 1);
    EXPECT_EQ(titleClosed, 1);
    EXPECT_FLOAT_EQ(TitleGroup().Alpha(), 0);
    EXPECT_FALSE(TitleGroup().Interactable());
    EXPECT_TRUE(backdrop->IsPlaying()) << "the backdrop stays behind the stage select";
}

TEST_F(TitleSceneTest, OpenWithoutTransitionSkipsBothFadesButPlaysEverythingElse) {
    Settle();
    backdrop->Stop();
    title->Close();
    runtime.StepFrame(kFrame);
    float backdropAlpha = BackdropGroup().Alpha();
    title->Open(true);
    Tweens& tweens = runtime.GetScene().GetServices().tweens;
    EXPECT_FLOAT_EQ(TitleGroup().Alpha(), 1);
    EXPECT_EQ(tweens.ActiveCount(TitleGroup()), 0);
    EXPECT_EQ(tweens.ActiveCount(BackdropGroup()), 0);
    EXPECT_FLOAT_EQ(BackdropGroup().Alpha(), backdropAlpha);
    EXPECT_TRUE(backdrop->IsPlaying());
    EXPECT_TRUE(backdropEffect->IsPlaying());
    EXPECT_TRUE(feedback->IsPlaying());
    EXPECT_FALSE(TitleGroup().BlocksInput());
    Settle();
    EXPECT_TRUE(MusicIs("title"));
    EXPECT_TRUE(TitleGroup().BlocksInput());
}

TEST_F(TitleSceneTest, OpenWithTransitionFadesTheTitleInFromTransparent) {
    Settle();
    title->Close();
    title->Open(false);
    runtime.StepFrame(kFrame);
    EXPECT_LT(TitleGroup().Alpha(), 0.2f) << "the fade starts from transparent";
    EXPECT_LT(BackdropGroup().Alpha(), 0.2f);
    Step(TitleUI::kFadeSeconds);
    EXPECT_FLOAT_EQ(TitleGroup().Alpha(), 1);
    EXPECT_FLOAT_EQ(BackdropGroup().Alpha(), 1);
}

TEST_F(TitleSceneTest, TheBackdropRestartsItsEffectsOnlyAfterAStop) {
    float length = backdropEffect->Length();
    Step(length / 2);
    backdrop->Play();  // already playing: nothing restarts
    Step(length / 2 + 0.05f);
    EXPECT_FALSE(backdropEffect->IsPlaying());
    backdrop->Play();
    EXPECT_FALSE(backdropEffect->IsPlaying());

    backdrop->Stop();
    EXPECT_FALSE(backdrop->GetNode().ActiveSelf());
    EXPECT_FALSE(backdrop->IsPlaying());
    backdrop->Play();
    EXPECT_TRUE(backdrop->GetNode().ActiveSelf());
    EXPECT_TRUE(backdropEffect->IsPlaying());
}

TEST_F(TitleSceneTest, TheBackdropHidesWhileAStageIsPlayedAndReturnsWithTheStageSelect) {
    Settle();
    ClickStart();
    Settle();
    Step(0.5f);  // the stage select's own fade-in
    test_input::PushClick(kFirstStageButton);
    Step(2);
    ASSERT_NE(stageSelect->CurrentStage(), 0) << "the first stage has loaded";
    EXPECT_FALSE(backdrop->IsPlaying());
    EXPECT_FALSE(OfBackdrop("Rope").ActiveInHierarchy()) << "the rope is hidden with it";
    stageSelect->Open(true);
    EXPECT_TRUE(backdrop->IsPlaying());
    EXPECT_TRUE(backdropEffect->IsPlaying()) << "its effects start again";
}

TEST_F(TitleSceneTest, TheHookFollowsItsSwayingPointAndTheRopeSwings) {
    Node& hook = OfBackdrop("Hook");
    Node& follow = OfBackdrop("FollowPoint");
    Node& man = *OfBackdrop("Rope").FindChild("Man");
    EXPECT_EQ(backdrop->SnapshotSize(), 12);
    float manStart = man.Position().x;
    for (int i = 0; i < 60; ++i) {
        runtime.StepFrame(kFrame);
        // Pinned in the per-frame step; the sway moves on after it in the same frame.
        EXPECT_NEAR(hook.Position().x, follow.Position().x, 0.05f);
        EXPECT_NEAR(hook.Position().y, follow.Position().y, 1e-4f);
    }
    EXPECT_GT(std::fabs(follow.Position().x - (-0.9f)), 0.1f) << "the follow point sways";
    EXPECT_GT(std::fabs(man.Position().x - manStart), 0.05f) << "the man swings after the hook";
}

}  // namespace
}  // namespace kl
