// The game's flow on the shipped scene: from the stage-select screen into a stage under the
// loading overlay, the run timed by the in-game screen, its end recorded and shown on the
// result screen, and the progress kept across a restart of the game.
#include "engine/content/ApplyFields.h"
#include "engine/time/Clock.h"
#include "engine/ui/Label.h"
#include "game/screens/RenameUI.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/StageSelectServicesLink.h"
#include "tests/app/GameFlowFixture.h"

#include <SDL.h>

namespace kl {
namespace {

class GameFlowTest : public GameFlowFixture {
protected:
    // Only lines at Error level count, so the same words logged as a warning do not satisfy a
    // caller.
    bool LoggedError(const std::string& part) {
        for (const auto& line : capture.Lines())
            if (line.level == log::Level::Error && line.text.find(part) != std::string::npos) return true;
        return false;
    }
    std::string StarCounter() { return Named("stageSelectStarCountNode").Get<Label>()->Text(); }
    // Checks both sides of the progress: the keys must be absent from the store, not merely hold
    // 0, and the values the screen keeps in memory must still be 0. It looks at stage 1 only, so
    // it fits tests that play that stage on a fresh store.
    void ExpectNothingRecorded() {
        EXPECT_FALSE(GameStore().HasKey(StageSelectUI::CompletedStageKey));
        EXPECT_FALSE(GameStore().HasKey("StageStar_1"));
        EXPECT_EQ(Select().HighestCompletedStage(), 0);
        EXPECT_EQ(Select().StageStars(1), 0);
    }
};

TEST_F(GameFlowTest, AFirstClearOfStageOneRecordsSavesUnlocksByStarsAndOutlivesARestart) {
    LaunchToStageSelect();
    EXPECT_EQ(StarCounter(), "0/2");
    ASSERT_NE(ItemOf(2), nullptr);
    EXPECT_FALSE(ItemOf(2)->GetButton()->IsInteractable()) << "stage 2 needs two stars";

    std::vector<int> entered;
    std::vector<std::tuple<int, float, int>> cleared;
    // The listeners are added before the click because entering the stage is announced within the
    // single frame that the click steps. They capture locals by reference, so those vectors must
    // outlive the scene's use of them.
    Select().EnterStageCallback.Add([&](int stage) { entered.push_back(stage); });
    Select().CompleteStageSuccessCallback.Add([&](int stage, float time, int stars) { cleared.emplace_back(stage, time, stars); });
    ClickStage(1);
    EXPECT_EQ(entered, std::vector<int>{1});
    EXPECT_TRUE(Loading().Group()->BlocksInput()) << "the overlay covers the load at once";
    ASSERT_TRUE(WaitForStart(1));
    EXPECT_TRUE(Shown(InGame()));
    EXPECT_TRUE(InGame().IsTimerRunning());
    PlayReplay("stage-01.replay");

    ASSERT_EQ(cleared.size(), 1u);
    auto [stage, time, stars] = cleared[0];
    EXPECT_EQ(stage, 1);
    // The time handed to the listeners and the one left on the in-game timer must agree, so the
    // timer may not run on after the clear.
    EXPECT_FLOAT_EQ(time, InGame().TimerTime());
    EXPECT_EQ(stars, 3) << "the replay clears it well inside ten seconds";
    EXPECT_EQ(GameStore().GetInt(StageSelectUI::CompletedStageKey), 1);
    EXPECT_EQ(GameStore().GetInt("StageStar_1"), 3);
    // A second Store opened on the same file sees what has reached the disk, not what the running
    // game holds in memory. This is what proves that the clear was saved without waiting for the
    // game to shut down.
    Store saved(Store::DefaultFile());
    EXPECT_EQ(saved.GetInt(StageSelectUI::CompletedStageKey), 1) << "the clear was saved at once";
    EXPECT_EQ(saved.GetInt("StageStar_1"), 3);

    Frames(2);
    // Hidden wants an alpha of exactly 0 and Shown exactly 1, so these checks also require that no
    // fade is still under way two frames after the run.
    EXPECT_TRUE(Hidden(InGame()));
    EXPECT_TRUE(Shown(Result()));
    EXPECT_TRUE(Shown(Find<RenameUI>())) << "the first clear asks for a name over the result";
    EXPECT_TRUE(Select().IsNextStageAvailable());

    // The name prompt lies over the result screen and has to be dismissed first, or the next click
    // would not reach the result's button.
    Click("renameConfirm");
    Seconds(0.5f);
    Click("resultStageSelect");
    Seconds(1);
    EXPECT_TRUE(Shown(Select()));
    EXPECT_EQ(Select().CurrentStageController(), nullptr) << "the finished stage is released";
    // Three stars cover the two that stage 2 asks for but not the four of stage 3, so the counter
    // now reads 3 of 4.
    EXPECT_TRUE(ItemOf(2)->GetButton()->IsInteractable());
    EXPECT_FALSE(ItemOf(3)->GetButton()->IsInteractable());
    EXPECT_EQ(StarCounter(), "3/4");

    // Launch destroys the first Boot before it makes the second. The store file is removed only in
    // the fixture's constructor, once per test, so the second boot finds the progress of the first
    // one.
    LaunchToStageSelect();
    EXPECT_EQ(Select().HighestCompletedStage(), 1);
    EXPECT_EQ(Select().StageStars(1), 3);
    EXPECT_TRUE(ItemOf(2)->GetButton()->IsInteractable());
    EXPECT_EQ(StarCounter(), "3/4");
}

TEST_F(GameFlowTest, ADeathWritesNothingAndOpensTheResultAsAFailure) {
    LaunchToStageSelect();
    int cleared = 0;
    Select().CompleteStageSuccessCallback.Add([&](int, float, int) { ++cleared; });
    // PlayReplay returns as soon as the stage reports its end, whether by a clear or a death; the
    // listener's count and the store are what tell the two apart.
    PlayStage(1, "stage-01-death.replay");
    Frames(2);
    EXPECT_EQ(cleared, 0);
    ExpectNothingRecorded();
    EXPECT_TRUE(Hidden(InGame()));
    EXPECT_TRUE(Shown(Result()));
    EXPECT_FALSE(Shown(Find<RenameUI>()));
}

TEST_F(GameFlowTest, TheReturnButtonQuitsWithTheTimeRunSoFarAndWritesNothing) {
    LaunchToStageSelect();
    ClickStage(1);
    ASSERT_TRUE(WaitForStart(1));
    Seconds(1);
    Click("inGameTutorial");  // a tap ends the tutorial
    Click("inGameConfigButton");
    EXPECT_EQ(Game().GetClock().TimeScale(), 0) << "the settings panel pauses the game";
    // Read after the clock has stopped. The click on the return button steps one more frame, and
    // that frame must not add to the time.
    float before = InGame().TimerTime();
    Click("inGameReturn");
    EXPECT_EQ(Game().GetClock().TimeScale(), 1);
    // Right after the quit the controller still exists, ended but not yet released, so it can be
    // asked here.
    EXPECT_TRUE(Select().CurrentStageController()->Ended());
    EXPECT_FLOAT_EQ(InGame().TimerTime(), before) << "the timer stood still while paused";
    ExpectNothingRecorded();
    EXPECT_TRUE(Hidden(InGame()));
    EXPECT_TRUE(InGame().IsTimerRunning()) << "the quit leaves the timer running, unseen";
}

// The developer key clears the stage while the settings panel holds the game paused: the
// run ends with time standing still, and the next load must not freeze in its wait.
TEST_F(GameFlowTest, ARunThatEndsWhilePausedLeavesTheNextLoadRunning) {
    LaunchToStageSelect();
    ClickStage(1);
    ASSERT_TRUE(WaitForStart(1));
    Seconds(1);
    Click("inGameTutorial");
    Click("inGameConfigButton");
    ASSERT_EQ(Game().GetClock().TimeScale(), 0);
    // The tap is only queued here; the following frame delivers it, which works although the time
    // scale is 0.
    test_input::PushKeyTap(SDL_SCANCODE_TAB);
    Frames(1);
    EXPECT_EQ(Game().GetClock().TimeScale(), 1) << "closing the in-game screen lets time run";
    EXPECT_EQ(Select().HighestCompletedStage(), 1);
    Frames(2);
    int loaded = 0;
    // Added after the first load has finished, so the count covers the restart's load alone.
    Select().OnStageEndLoading.Add([&] { ++loaded; });
    Click("renameConfirm");  // the first clear asked for a name
    Seconds(0.5f);
    // These are ASSERTs because the restart click depends on them: with the prompt still up or the
    // result not taking input, the click would miss its button and the later failures would
    // mislead.
    ASSERT_TRUE(Hidden(Find<RenameUI>()));
    ASSERT_TRUE(Shown(Result()));
    ASSERT_TRUE(Result().Group()->BlocksInput());
    Click("resultRestart");
    Seconds(1.5f);
    EXPECT_EQ(loaded, 1) << "the restart loaded a fresh stage";
    EXPECT_NE(Select().CurrentStageController(), nullptr);
    EXPECT_TRUE(Shown(InGame()));
    EXPECT_TRUE(Hidden(Loading()));
}

// Analytics and the advertising adapter hear the screen's stage events through the link.
TEST_F(GameFlowTest, TheServicesLinkCarriesTheStageEventsAndTheDemoNotice) {
    LaunchToStageSelect();
    auto& link = Find<StageSelectServicesLink>();
    // Subscribing through the interface checks the route a service takes, rather than the
    // callbacks on the select screen itself.
    StageEventSource& source = link;
    std::vector<int> entered;
    int cleared = 0;
    source.EnterStageCallback().Add([&](int stage) { entered.push_back(stage); });
    source.CompleteStageSuccessCallback().Add([&](int, float, int) { ++cleared; });
    PlayStage(1, "stage-01.replay");
    EXPECT_EQ(entered, std::vector<int>{1});
    EXPECT_EQ(cleared, 1);
    // The remote settings arrive while the boot screen plays its splash.
    ASSERT_NE(AnalyticsManager::Instance(), nullptr);
    // The same notice is compared at three places: the analytics service, the link and the label
    // on the select screen. The check for an empty text keeps them from agreeing merely because
    // nothing arrived.
    EXPECT_EQ(link.DemoNews(), AnalyticsManager::Instance()->DemoNews());
    EXPECT_FALSE(link.DemoNews().empty());
    EXPECT_EQ(Named("stageSelectDemoTextNode").Get<Label>()->Text(), link.DemoNews());
}

struct BrokenStage {
    const char* what;
    const char* file;  // what the key names instead of the stage
};

// Joins the flow fixture's helpers with a table parameter, so each broken stage gets a freshly
// booted game and an empty store.
class FailedLoadTest : public GameFlowTest, public testing::WithParamInterface<BrokenStage> {};

TEST_P(FailedLoadTest, IsLoggedEndsTheOverlayAndReopensTheStageSelect) {
    LaunchToStageSelect();
    // Points the stage's key at another file after the boot and before the click, since the key is
    // looked up when the stage is loaded. Adding the key again further down puts the real stage
    // back.
    Game().GetAssets().Keys().Add("Stage_1", GetParam().file);
    ClickStage(1);
    Seconds(2);
    EXPECT_TRUE(LoggedError("Stage 1 cannot be loaded from key \"Stage_1\"")) << GetParam().what;
    EXPECT_TRUE(Hidden(Loading()));
    EXPECT_TRUE(Shown(Select()));
    EXPECT_TRUE(Select().Group()->BlocksInput());
    EXPECT_TRUE(Hidden(InGame()));
    EXPECT_EQ(Select().CurrentStageController(), nullptr);
    // Loaded stages are placed under this node, so a template that was created and then rejected
    // must have been removed from it.
    EXPECT_EQ(Named("Stage").ChildCount(), 0) << "nothing of the broken stage is left";

    Game().GetAssets().Keys().Add("Stage_1", "stages/stage-01.json");
    ClickStage(1);
    EXPECT_TRUE(WaitForStart(1)) << "the player can go on playing";
}

// The two cases fail at different points: the first finds nothing to create, while the second
// loads a valid template whose root lacks the controller.
INSTANTIATE_TEST_SUITE_P(Table, FailedLoadTest,
                         testing::Values(BrokenStage{"no template under the key", "stages/no-such-stage.json"},
                                         BrokenStage{"no StageController at the root", "screens/stage-item.json"}));

}  // namespace
}  // namespace kl
