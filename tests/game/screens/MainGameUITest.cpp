// The in-game screen of content/scene.json, driven through real pointer events and a manual
// clock: the timer and its stars, the pause panel, reset and return, the side arrow, the
// news, the name line and the review question.
#include "engine/anim/AnimationPlayer.h"
#include "engine/input/Joystick.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigManager.h"
#include "game/screens/SystemUI.h"
#include "game/stage/Rope.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include "tests/game/screens/InGameFixture.h"

namespace kl {
namespace {

// Drives the in-game screen with pushed pointer events and stepped frames, then reads back its
// labels, sprites, stored volume and time scale. Most tests begin with LoadStage, which hands the
// screen a StandInStage through Init and starts it; they then move the man or raise the stage's
// events by hand. The clock's time scale is shared between test and screen: a test that stretches
// it sets it back to 1 before counting small frames, and a paused screen holds it at 0. The
// derived fixtures further down prepare settings before the screen is built, because it reads them
// as it starts.
class MainGameUITest : public InGameFixture {};

// The fixture's constructor has already stepped one frame, so the hidden state is the screen's own
// start state. No frame runs after LoadStage, so Init itself has to open the screen and fill the
// labels.
TEST_F(MainGameUITest, StartsHiddenAndInitOpensItWithTimeAndStarsReset) {
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(NodeNamed("inGameTutorial").ActiveSelf());
    LoadStage();
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Screen().TimerTime(), 0);
    EXPECT_EQ(Screen().GetStarCount(), 3);
    EXPECT_EQ(StarsShown(), "***");
    EXPECT_TRUE(Screen().IsTimerRunning());
    EXPECT_EQ(NodeNamed("inGameNews").Get<Label>()->Text(), "Six new stages!");
}

// The star goes only once the limit is passed, not when it is reached: frame 600 shows 10.00 with
// three stars, and frame 601, at about 10.02 s, takes one.
TEST_F(MainGameUITest, ExactlyTenSecondsKeepsThreeStarsAndTheNextFrameLosesOne) {
    LoadStage();
    Frames(600);  // 600 frames of 1/60 s: "10.00"
    EXPECT_EQ(TimerShown(), "10.00");
    EXPECT_EQ(Screen().GetStarCount(), 3);
    Frames(1);
    EXPECT_EQ(Screen().GetStarCount(), 2);
    EXPECT_EQ(StarsShown(), "**.");
}

TEST_F(MainGameUITest, TwoThresholdsInOneFrameLoseOneStarAFrame) {
    LoadStage();
    // One frame carrying the timer from 0 past both 10 s and 30 s: the clock caps a frame
    // at a quarter second, so the time scale stretches it.
    runtime.GetClock().SetTimeScale(160);  // 0.25 s of real time = 40 s of game time
    // The timer now stands at 40 s, past both limits, yet this frame takes only one star (3 to 2)
    // and the next takes the second (2 to 1).
    Frame(0.25f);
    // Back at normal speed each further frame adds just 1/60 s, so the later star change comes
    // from the number of frames, not from more time.
    runtime.GetClock().SetTimeScale(1);
    EXPECT_NEAR(Screen().TimerTime(), 40, 1e-3);
    EXPECT_EQ(Screen().GetStarCount(), 2);
    Frames(1);
    EXPECT_EQ(Screen().GetStarCount(), 1);
    Frames(1);
    EXPECT_EQ(Screen().GetStarCount(), 1);  // the last star holds until 999 s
    EXPECT_EQ(StarsShown(), "*..");
}

TEST_F(MainGameUITest, WithNoStarLeftTheTimerKeepsCountingAndTheArrowKeepsWorking) {
    StandInStage& stage = LoadStage();
    runtime.GetClock().SetTimeScale(4000);
    // Each frame adds 0.25 * 4000 = 1000 s, so the first is already past 999 s. With one star lost
    // a frame, three frames empty the row, and the other three run with none left.
    for (int i = 0; i < 6; ++i) Frame(0.25f);
    runtime.GetClock().SetTimeScale(1);
    EXPECT_EQ(Screen().GetStarCount(), 0);
    EXPECT_EQ(StarsShown(), "...");
    float before = Screen().TimerTime();
    stage.man = {3, 9.5f};
    Frames(1);
    // After about 6000 s a float still resolves steps of roughly 0.0005, so one frame of 1/60 s
    // shows up in this comparison.
    EXPECT_GT(Screen().TimerTime(), before);
    EXPECT_TRUE(Arrow().Enabled());
}

TEST_F(MainGameUITest, TheRunsEndStopsTheTimerWhateverTheOutcome) {
    // The second pass calls Init again on the same screen, whose timer the first pass stopped,
    // while the first stage's node is still in the scene.
    for (bool success : {true, false}) {
        StandInStage& stage = LoadStage();
        Frames(30);
        stage.Complete(success);
        // Read straight after the event with no frame between, so the later comparison can be
        // exact: a single extra tick would fail it.
        float stopped = Screen().TimerTime();
        Frames(30);
        EXPECT_EQ(Screen().TimerTime(), stopped) << success;
        EXPECT_FALSE(Screen().IsTimerRunning());
    }
}

TEST_F(MainGameUITest, TheSettingsPanelPausesTheGameAndItsResumeButtonLetsTimeRun) {
    LoadStage();
    Frames(60);
    Click(kConfigButton);
    EXPECT_TRUE(ConfigShown());
    EXPECT_EQ(TimeScale(), 0);
    float paused = Screen().TimerTime();
    // At scale 0 these 120 frames carry no game time, which is why the timer must match exactly.
    // The resume click that follows also lands at scale 0, so the buttons cannot depend on game
    // time.
    Frames(120);
    EXPECT_EQ(Screen().TimerTime(), paused);
    Click(kResume);
    EXPECT_FALSE(ConfigShown());
    EXPECT_EQ(TimeScale(), 1);
    Frames(60);
    EXPECT_GT(Screen().TimerTime(), paused);
}

TEST_F(MainGameUITest, ResetWhilePausedZeroesTheRunAndKeepsThePause) {
    StandInStage& stage = LoadStage();
    // 0.25 s * 48 = 12 s: past the 10 s limit but short of 30 s, so exactly one star goes.
    runtime.GetClock().SetTimeScale(48);
    Frame(0.25f);  // 12 s: two stars
    runtime.GetClock().SetTimeScale(1);
    Frames(1);
    ASSERT_EQ(Screen().GetStarCount(), 2);
    Click(kConfigButton);
    Click(kReset);
    EXPECT_EQ(stage.resets, 1);
    EXPECT_EQ(Screen().TimerTime(), 0);
    EXPECT_EQ(StarsShown(), "***");
    // The label must be rewritten although the game is still paused; a label refreshed only while
    // time advances would go on showing about 12 s here.
    EXPECT_EQ(TimerShown(), "0.00");
    EXPECT_TRUE(ConfigShown());
    EXPECT_EQ(TimeScale(), 0);
    // The time counts on from 0 once the game runs again.
    Click(kResume);
    Frames(30);
    // 30 frames of 1/60 s make 0.5 s; the tolerance leaves room for about one more frame around
    // the resume click.
    EXPECT_NEAR(Screen().TimerTime(), 0.5f, 0.02f);
}

TEST_F(MainGameUITest, ReturnWhilePausedLetsTimeRunBeforeTheStageEndsTheRun) {
    StandInStage& stage = LoadStage();
    float timeAtQuit = -1;
    // Runs inside ForceQuit, when the stage raises the event, so it catches the timer at that very
    // moment rather than after the click has been handled.
    stage.OnForceQuit.Add([&] { timeAtQuit = Screen().TimerTime(); });
    Frames(90);
    Click(kConfigButton);
    Click(kReturn);
    EXPECT_EQ(stage.forceQuits, 1);
    // StandInStage notes the scale before it raises OnForceQuit. A screen that quit first and
    // unpaused afterwards would leave 0 here, and one that never called the stage would leave -1.
    EXPECT_EQ(stage.timeScaleAtForceQuit, 1);
    EXPECT_NEAR(timeAtQuit, 1.5f, 0.02f);
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(ConfigShown());
    EXPECT_EQ(TimeScale(), 1);
    // The force-quit event does not stop the timer: it runs on, unseen, until the next Init.
    Frames(30);
    EXPECT_GT(Screen().TimerTime(), timeAtQuit);
}

TEST_F(MainGameUITest, ARunThatEndsWhilePausedLeavesNoFrozenGameBehind) {
    // Closed by the stage flow while paused (the developer key, or the last stage's video
    // ending under the open panel)...
    StandInStage& stage = LoadStage();
    Click(kConfigButton);
    // Complete only raises the stage's callback; the panel is still open at this point, and the
    // checks come after Close.
    stage.Complete(true);
    Screen().Close();
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(ConfigShown());

    // ...and the next Init finds time running and the panel hidden, even when something
    // paused in between.
    runtime.GetClock().SetTimeScale(0);
    // Sets up the paused state by hand, without the settings button, so the following Init cannot
    // rely on the screen having done the pausing itself.
    NodeNamed("inGameConfig").SetActive(true);
    LoadStage();
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(ConfigShown());
    Frames(30);
    EXPECT_GT(Screen().TimerTime(), 0);
}

TEST_F(MainGameUITest, TheVolumeSliderSetsTheMixerAndStoresEveryMove) {
    LoadStage();
    EXPECT_FALSE(store.HasKey("Volume"));  // nothing stored until the slider moves
    Click(kConfigButton);
    test_input::PushMouseButton(ScreenPoint(kSliderRight), true);
    // The button is still held, so this is a drag. x = 0 lies midway between the slider ends at
    // -160 and 160, which gives 0.5; the pointer is 25 units above the track's y of 120, and only
    // x may count.
    test_input::PushMouseMove(ScreenPoint({0, 145}));
    runtime.StepFrame();
    EXPECT_NEAR(store.GetFloat("Volume", -1), 0.5f, 0.01f);
    EXPECT_NEAR(AudioManager::Instance->GetVolume(), 0.5f, 0.02f);
    // The move comes before the release so that the drag reaches the left end, value 0, while the
    // button is still down.
    test_input::PushMouseMove(ScreenPoint(kSliderLeft));
    test_input::PushMouseButton(ScreenPoint(kSliderLeft), false);
    runtime.StepFrame();
    EXPECT_NEAR(store.GetFloat("Volume", -1), 0, 1e-4);
}

TEST_F(MainGameUITest, TheArrowTurnsUpOnlyPastTheBoundOnEitherSide) {
    StandInStage& stage = LoadStage();
    struct Case {
        float x;
        bool shown;
        float anchoredX, scaleX;
    };
    // Exactly 2.6 on either side still counts as inside; 2.61 is outside. The left side mirrors
    // the arrow with a scale of -1. The closing case at 0 comes after a shown one, so it also
    // checks that the arrow goes away again.
    for (Case c : {Case{2.6f, false, 0, 0}, Case{-2.6f, false, 0, 0}, Case{2.61f, true, 241, 1},
                   Case{-2.61f, true, -241, -1}, Case{0, false, 0, 0}}) {
        stage.man = {c.x, 9.5f};
        Frames(1);
        EXPECT_EQ(Arrow().Enabled(), c.shown) << c.x;
        // Hiding switches off the Image and leaves the node active, so the arrow's node stays
        // active in the hidden cases too.
        EXPECT_TRUE(Arrow().GetNode().ActiveSelf());
        if (!c.shown) continue;
        auto& rect = *Arrow().GetNode().Get<RectTransform>();
        EXPECT_NEAR(rect.AnchoredPosition().x, c.anchoredX, 1e-3) << c.x;
        EXPECT_EQ(Arrow().GetNode().LocalScale().x, c.scaleX) << c.x;
    }
}

TEST_F(MainGameUITest, TheArrowStandsLevelWithTheManOnTheScreen) {
    StandInStage& stage = LoadStage();
    Camera& world = *CameraFor(runtime.GetScene(), Layer::World);
    ScreenSize screen = runtime.GetPlatform().Size();
    for (float y : {9.5f, 6.0f, 13.2f}) {
        stage.man = {-3.4f, y};
        Frames(1);
        float manOnScreen = world.WorldToScreenPoint({-3.4f, y, 0}, screen).y;
        Rect arrow = Arrow().UiRect();
        // The canvas counts y upwards from its centre and the screen counts it downwards from the
        // top, hence the subtraction: an arrow centred at canvas y 100 lies at 480 - 100 = 380.
        float arrowCentre = 480 - (arrow.y + arrow.height / 2);  // canvas to screen pixels
        EXPECT_NEAR(arrowCentre, manOnScreen, 1) << y;
    }
}

TEST_F(MainGameUITest, WithoutAStageTheArrowStaysHidden) {
    Frames(2);
    EXPECT_FALSE(Arrow().Enabled());
    StandInStage& stage = LoadStage();
    stage.man = {5, 9.5f};
    Frames(1);
    EXPECT_TRUE(Arrow().Enabled());
    // The screen was handed this stage by Init and gets no call to let go of it, so it has to cope
    // with the stage vanishing. The local reference must not be used after this either.
    stage.GetNode().GetScene().Destroy(stage.GetNode());
    Frames(2);
    EXPECT_FALSE(Arrow().Enabled());
}

TEST_F(MainGameUITest, TheTutorialPlaysItsClipAndATapEndsIt) {
    LoadStage();
    Screen().StartTutorial();
    auto& anim = *NodeNamed("inGameTutorial").Get<AnimationPlayer>();
    EXPECT_TRUE(NodeNamed("inGameTutorial").ActiveSelf());
    EXPECT_EQ(anim.PlayingClip(), "drag");
    // 45 frames are 0.75 s into the clip: long enough for the hand to have left x = 0, with the
    // clip still playing.
    Frames(45);
    EXPECT_TRUE(anim.IsPlaying());
    EXPECT_NE(NodeNamed("inGameTutorialHand").LocalPosition().x, 0);
    Click({-100, -100});
    EXPECT_FALSE(NodeNamed("inGameTutorial").ActiveSelf());
    EXPECT_TRUE(Screen().IsTimerRunning());
}

TEST_F(MainGameUITest, ARenameShowsTheNewNameAtOnce) {
    LoadStage();
    EXPECT_EQ(NodeNamed("inGamePlayerName").Get<Label>()->Text(), "Player4711");
    BackendLogin::Instance()->UpdateDisplayName("Mia");
    // No frame is stepped after the rename, so the label has to change within the
    // UpdateDisplayName call, not at some later update.
    EXPECT_EQ(NodeNamed("inGamePlayerName").Get<Label>()->Text(), "Mia");
}

TEST_F(MainGameUITest, TheInfoButtonShowsTheNewsAndItsCloseButtonHidesIt) {
    LoadStage();
    Click(kInfoButton);
    EXPECT_TRUE(NodeNamed("inGameInfo").ActiveSelf());
    Click({0, -100});
    EXPECT_FALSE(NodeNamed("inGameInfo").ActiveSelf());
}

TEST_F(MainGameUITest, AYesToTheReviewQuestionRequestsAndLaunchesTheReviewFlow) {
    LoadStage();
    // The client is static and outlives each test; the fixture's constructor resets it, so the
    // request count starts from 0.
    auto& client = ScriptedInGameServices::client;
    Click(kCommentButton);
    EXPECT_EQ(NodeNamed("dialogTitleNode").Get<Label>()->Text(), "Enjoying the game ?\nLeave us a feedback !");
    Click(kYes);
    ASSERT_EQ(client.requests, 1);
    // The scripted client answers only when told to. The review routine waits in between, and the
    // frames after each answer let it resume.
    client.AnswerRequest({ReviewErrorCode::NoError, ReviewFlow{"flow-7"}});
    Frames(2);
    ASSERT_EQ(client.launchedWith, "flow-7");
    client.AnswerLaunch(ReviewErrorCode::NoStoreConnection);
    Frames(2);
    EXPECT_TRUE(capture.HasContaining(log::Level::Info, ReviewErrorCodeName(ReviewErrorCode::NoStoreConnection)));
}

TEST_F(MainGameUITest, ANoToTheReviewQuestionChangesNothing) {
    LoadStage();
    Click(kCommentButton);
    Click(kNo);
    // Gives a wrongly started review routine a few frames to reach the client before the count is
    // checked.
    Frames(5);
    EXPECT_EQ(ScriptedInGameServices::client.requests, 0);
    EXPECT_TRUE(IsOpen());
}

TEST_F(MainGameUITest, TheJoystickIsHandedToTheStageAndSteersItsRope) {
    // Uses stage content with a real Rope, since StandInStage has none for the joystick to move.
    StageController& stage = LoadContentStage("stages/stage-01.json");
    Rope& rope = *runtime.GetScene().FindFirst<Rope>();
    float startX = rope.CurrentPosition().x;
    Vec2 centre{0, -290};  // where the content puts the joystick
    test_input::PushMouseButton(ScreenPoint(centre), true);
    test_input::PushMouseMove(ScreenPoint(centre + Vec2{80, 0}));
    // The stick is held 80 units to the right for 40 frames, about 0.67 s, in which the rope must
    // travel more than 0.3.
    Frames(40);
    EXPECT_GT(rope.CurrentPosition().x, startX + 0.3f);
    test_input::PushMouseButton(ScreenPoint(centre + Vec2{80, 0}), false);
    Frames(1);
    EXPECT_FALSE(stage.Ended());
}

TEST_F(MainGameUITest, TheJoystickShowsAndTakesPressesOnlyWhileTheScreenIsOpen) {
    Node& joystick = NodeNamed("inGameJoystick");
    EXPECT_FALSE(joystick.ActiveSelf());
    LoadStage();
    EXPECT_TRUE(joystick.ActiveSelf());
    Screen().Close();
    EXPECT_FALSE(joystick.ActiveSelf());
    // Presses where the joystick stands when shown and drags 80 units right, the same gesture that
    // steers the rope in the test above; with the screen closed it must read 0.
    test_input::PushMouseButton(ScreenPoint({0, -290}), true);
    test_input::PushMouseMove(ScreenPoint({80, -290}));
    Frames(1);
    EXPECT_EQ(joystick.Get<Joystick>()->Horizontal(), 0);
}

TEST_F(MainGameUITest, TheLastStagesVideoStartIsPassedOn) {
    StandInStage& stage = LoadStage();
    int raised = 0;
    Screen().OnLastStageVideoStartCallback.Add([&] { ++raised; });
    stage.OnLastStageVideoStart.Raise();
    EXPECT_EQ(raised, 1);
}

class CommentButtonOffTest : public InGameFixture {
protected:
    // The config has to be passed through the base constructor: the screen is built there, before
    // this class's own body would run.
    CommentButtonOffTest()
        : InGameFixture([](Runtime& r) {
              auto config = std::make_shared<MainConfig>();
              config->EnableCommentButton = false;
              r.GetScene().CreateNode("ConfigManager").Add<ConfigManager>(config);
          }) {}
};

TEST_F(CommentButtonOffTest, HidesTheButtonAndTheReviewQuestionDoesNothing) {
    LoadStage();
    EXPECT_FALSE(NodeNamed("inGameCommentButton").ActiveSelf());
    // The button is hidden, so the handler is called directly. The setting must therefore be
    // checked in the handler as well, not only where the button is hidden.
    Screen().OnClickComment();  // as the stage flow calls it at the first clear of stage 5
    Frames(2);
    EXPECT_FALSE(SystemUI::Instance()->Group()->Alpha() == 1);
    EXPECT_EQ(ScriptedInGameServices::client.requests, 0);
}

class InGameServicesLinkTest : public InGameFixture {
protected:
    InGameServicesLinkTest() : InGameFixture(nullptr, false) {}
};

TEST_F(InGameServicesLinkTest, WithoutAnAppStoreTheReviewFlowIsLoggedAsNotAvailable) {
    LoadStage();
    EXPECT_EQ(NodeNamed("inGameNews").Get<Label>()->Text(), "");  // no remote settings yet
    Click(kCommentButton);
    Click(kYes);
    Frames(5);
    EXPECT_TRUE(capture.HasContaining(log::Level::Info, ReviewErrorCodeName(ReviewErrorCode::ReviewFlowNotAvailable)));
}

// One row of the volume table. `stored` runs before the screen is built, and `shown` is expected
// on both the slider and the mixer.
struct StoredVolume {
    const char* what;
    std::function<void(Runtime&)> stored;
    float shown;        // on the slider, without telling anyone
    log::Level level;
    const char* logged;  // a line that says what was read or why it was not used
};

class StoredVolumeTest : public testing::WithParamInterface<StoredVolume>, public InGameFixture {
protected:
    // GetParam is static and googletest sets the parameter before it creates the test object, so
    // it can be used in the base initialiser.
    StoredVolumeTest() : InGameFixture(GetParam().stored) {}
};

TEST_P(StoredVolumeTest, IsReadOnTheFirstFrameAndCheckedBeforeItReachesTheSlider) {
    const StoredVolume& c = GetParam();
    // There is no LoadStage here: the stored volume must already have been applied in the single
    // frame the fixture's constructor steps, before any Init.
    auto& slider = *NodeNamed("inGameVolumeSlider").Get<Slider>();
    EXPECT_NEAR(slider.Value(), c.shown, 1e-4) << c.what;
    EXPECT_NEAR(AudioManager::Instance->GetVolume(), c.shown, 0.01f) << c.what;
    EXPECT_TRUE(capture.HasContaining(c.level, c.logged)) << c.what;
    float before = store.HasKey("Volume") ? store.GetFloat("Volume", -1) : -1;
    Frames(2);
    float after = store.HasKey("Volume") ? store.GetFloat("Volume", -1) : -1;
    // NaN never equals itself, so a plain comparison would fail on the NaN row even with the store
    // untouched; this matcher takes two NaNs as equal.
    EXPECT_THAT(after, testing::NanSensitiveFloatEq(before)) << "setting the slider stores nothing";
}

// Each unusable value ends at 1 with a warning. NaN needs its own row because it compares false
// against both ends of a range, so a check for below or above would let it through.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredVolumeTest,
    testing::Values(StoredVolume{"a stored level", [](Runtime& r) { r.GetStore().SetFloat("Volume", 0.3f); }, 0.3f, log::Level::Info, "Read Volume : 0.3"},
                    StoredVolume{"above the range", [](Runtime& r) { r.GetStore().SetFloat("Volume", 7); }, 1, log::Level::Warn,
                                 "\"Volume\" 7 is out of range"},
                    StoredVolume{"not a number", [](Runtime& r) { r.GetStore().SetString("Volume", "loud"); }, 1, log::Level::Warn,
                                 "\"Volume\" is not a number"},
                    StoredVolume{"NaN", [](Runtime& r) { r.GetStore().SetFloat("Volume", std::nanf("")); }, 1, log::Level::Warn,
                                 "\"Volume\" is not a number"}));

}  // namespace
}  // namespace kl
