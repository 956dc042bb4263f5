/*
 * Plays the last stage from its goal to the end of a real one-second clip and checks what the
 * controller reports on the way. A test calls Init, lets a frame pass so the clip can be prepared,
 * then raises the goal or death callback directly instead of moving bodies there. The controller's
 * three callbacks are gathered in members, which show how often and in what order a run ended.
 * Waits are set just short of or just past the clip's length, the overlay's hiding and the
 * preparation limit.
 */
#include "game/stage/LastStageController.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/AudioManager.h"
#include "game/stage/DestinationTrigger.h"
#include "game/stage/EnvironmentInteractor.h"
#include "tests/game/stage/StageFixture.h"
#include "tests/support/TestClips.h"
#include "tests/support/VideoOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kl {
namespace {

// The small stage rooted at the last stage's controller, its ending clip given by `clip`
// (a file in the test's data folder, which the assets read from).
std::string LastStage(const std::string& clip) {
    std::string text = stagetest::SmallStage();
    const std::string plain = R"("type": "StageController",
                   "fields": {)";
    // The match depends on the exact spacing and line break of the small stage's text. If it is
    // not found, the check is recorded and the replace then throws std::out_of_range. The new text
    // ends in a comma, so the fields that were there follow the clip.
    auto at = text.find(plain);
    EXPECT_NE(at, std::string::npos);
    text.replace(at, plain.size(), R"("type": "LastStageController", "fields": {"clip": ")" + clip + R"(", )");
    return text;
}

class LastStageControllerTest : public stagetest::StageFixture {
protected:
    // The clip has to exist and the asset root be set before Use, which loads a stage that names
    // the clip.
    void SetUp() override {
        ASSERT_FALSE(test_data::MakeClip("ending.webm", {64, 36, 10, 10, 0}).empty());  // 1 s
        runtime.GetAssets().SetRoot(test_data::DataFile(""));
        Use("ending.webm");
    }
    // Can be called again to load a stage with another clip. The callbacks are added to the new
    // controller each time, while the gathered results are not cleared.
    void Use(const std::string& clip) {
        Load(LastStage(clip));
        last = dynamic_cast<LastStageController*>(controller);
        ASSERT_NE(last, nullptr);
        // Keeps the value of each completion, so the tests see a second one as well as a wrong
        // one.
        last->OnCompleteCallback.Add([this](bool success) { completions.push_back(success); });
        last->OnForceQuit.Add([this] { ++forceQuits; });
        last->OnLastStageVideoStart.Add([this] { ++videoStarts; });
    }
    void EnterGoal() { On<DestinationTrigger>("goal").OnEnterCallback.Raise(); }
    void Die() { rope->Interactor()->OnDeadCallback.Raise(); }
    bool OverlayShown() const { return overlay.imageObject.ActiveInHierarchy(); }
    // Init, a frame for the clip to be prepared, and the goal.
    void ReachGoal() {
        last->Init();
        Frames(1);
        EnterGoal();
    }

    // Base members come first and SetUp runs after construction, so the overlay is in the scene
    // before a stage is loaded.
    test_data::VideoOverlay overlay{scene};
    AudioSource& music = scene.CreateNode("music").Add<AudioSource>();
    AudioManager& audio = scene.CreateNode("audio").Add<AudioManager>(
        &music, &scene.CreateNode("se").Add<AudioSource>(), std::make_shared<AudioMixer>(std::vector<std::string>{"MasterVolume"}));
    LastStageController* last = nullptr;
    std::vector<bool> completions;
    int forceQuits = 0;
    int videoStarts = 0;
};

TEST_F(LastStageControllerTest, TheGoalFadesTheStagePlaysTheVideoAndClearsAtItsEnd) {
    ReachGoal();
    EXPECT_TRUE(last->VideoStarted());
    EXPECT_EQ(videoStarts, 1);
    EXPECT_TRUE(overlay.overlay.IsPlaying());
    EXPECT_TRUE(OverlayShown());
    EXPECT_FALSE(last->Ended());
    EXPECT_TRUE(completions.empty());
    // 0.9 s is still within the clip of 1 s; the next 0.2 s go past its end, and only then does
    // the clear arrive.
    Seconds(0.9f);
    EXPECT_TRUE(completions.empty()) << "the clear waits for the video";
    Seconds(0.2f);
    EXPECT_EQ(completions, (std::vector<bool>{true}));
    EXPECT_TRUE(last->Ended());
    EXPECT_EQ(videoStarts, 1);
    EXPECT_TRUE(OverlayShown());
    // The overlay stays up when the video ends and is hidden within the following 1.1 s, so the
    // clear comes before the picture goes.
    Seconds(1.1f);
    EXPECT_FALSE(OverlayShown());
    // The whole template faded, the man and the cat too; no rescue animation.
    for (const char* name : {"man", "catSprite", "goal", "wall"}) EXPECT_FLOAT_EQ(On<SpriteRenderer>(name).GetColor().a, 0) << name;
    // The cat is not under the man's transform, so the rescue did not take place.
    EXPECT_NE(Named("cat").Parent(), rope->ManTransform());
}

TEST_F(LastStageControllerTest, TheVideoMutesTheMusic) {
    audio.MuteBgm(false);
    ReachGoal();
    Seconds(1);
    // The music is not merely turned down: its clip has been taken away as well.
    EXPECT_FLOAT_EQ(music.Volume(), 0);
    EXPECT_EQ(music.Clip(), nullptr);
}

TEST_F(LastStageControllerTest, TheDeveloperKeyAndASecondGoalDoNothing) {
    last->Init();
    input.TapKey(Key::Tab);
    Frames(2);
    EXPECT_FALSE(last->VideoStarted());
    EXPECT_TRUE(completions.empty());
    EnterGoal();
    // Raised in the same frame as the first goal, and a third time half way through the video. All
    // three together may give one start and one completion.
    EnterGoal();
    Seconds(0.5f);
    EnterGoal();
    Seconds(1);
    EXPECT_EQ(videoStarts, 1);
    EXPECT_EQ(completions, (std::vector<bool>{true}));
}

TEST_F(LastStageControllerTest, ASpikeDuringTheVideoFailsTheRunOnceAndTheVideoPlaysOn) {
    ReachGoal();
    Seconds(0.3f);
    Die();
    // The failure is reported at once, without waiting for the video. When the video later ends,
    // it must not add a success to a run that has already failed.
    EXPECT_EQ(completions, (std::vector<bool>{false}));
    EXPECT_TRUE(last->Ended());
    EXPECT_TRUE(overlay.overlay.IsPlaying());
    Seconds(1);
    EXPECT_FALSE(overlay.overlay.IsPlaying());
    Seconds(1.1f);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(completions, (std::vector<bool>{false}));
}

TEST_F(LastStageControllerTest, ReturnWhileWaitingForTheVideoStillPlaysItAndNoSuccessFollows) {
    last->Init();
    EnterGoal();  // the clip is seen prepared from the next frame on
    EXPECT_EQ(videoStarts, 0);
    last->ForceQuit();
    EXPECT_EQ(forceQuits, 1);
    // Quitting does not cancel the wait for the clip, so the video starts on the next frame. Its
    // end then reports neither success nor failure.
    Frames(1);
    EXPECT_EQ(videoStarts, 1);
    EXPECT_TRUE(overlay.overlay.IsPlaying());
    Seconds(1.2f);
    EXPECT_FALSE(overlay.overlay.IsPlaying());
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(forceQuits, 1);
}

TEST_F(LastStageControllerTest, AResetDuringTheVideoKeepsTheGoalDeafAndTheEndClears) {
    ReachGoal();
    Seconds(0.3f);
    last->ResetGame();
    // The reset takes back the ended state and the rope's position but not the started video, so
    // the goal raised next is ignored. The video's end still brings the one success.
    EXPECT_FALSE(last->Ended());
    EXPECT_EQ(rope->CurrentPosition(), (Vec3{0, 12, 0}));
    EnterGoal();
    Seconds(1);
    EXPECT_EQ(videoStarts, 1);
    EXPECT_EQ(completions, (std::vector<bool>{true}));
}

TEST_F(LastStageControllerTest, AClipThatFailsIsPassedOverAndTheStageClears) {
    // Plain text under a video name makes the clip fail when it is opened. The stage must not hang
    // on it: it clears one frame after the goal, with no video start reported.
    test_data::WriteDataFile("broken-ending.webm", "no video in here");
    Use("broken-ending.webm");
    log::Capture capture;
    ReachGoal();
    Frames(1);
    EXPECT_EQ(videoStarts, 0);
    EXPECT_EQ(completions, (std::vector<bool>{true}));
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(capture.HasContaining(log::Level::Warn, "the ending video could not be played"));
}

TEST_F(LastStageControllerTest, AClipNeverPreparedIsGivenUpAfterTheLimit) {
    last->Init();
    Frames(1);
    overlay.player.Stop();  // prepared no longer, and nothing prepares it again
    EnterGoal();
    // Stops 0.1 s before the limit and then goes 0.1 s past it. Giving up counts as a success, so
    // a missing video does not block the player.
    Seconds(LastStageController::kPrepareLimit - 0.1f);
    EXPECT_TRUE(completions.empty());
    Seconds(0.2f);
    EXPECT_EQ(completions, (std::vector<bool>{true}));
    EXPECT_EQ(videoStarts, 0);
}

TEST_F(LastStageControllerTest, ReleasingTheStageWhileItsVideoPlaysStopsTheVideoAndHidesTheOverlay) {
    ReachGoal();
    // The run has already ended here while the video still plays, so releasing the stage has to
    // stop the video regardless of that state.
    Die();
    Seconds(0.3f);
    scene.Destroy(*stage);
    // The node is destroyed, so the pointer to it must not be used again.
    stage = nullptr;
    Frames(1);
    EXPECT_FALSE(overlay.overlay.IsPlaying());
    // The hiding is finished after the stage is gone, so it cannot depend on the controller still
    // being there.
    Seconds(1.1f);
    EXPECT_FALSE(OverlayShown());
}

TEST_F(LastStageControllerTest, InitPreparesTheClipAgainAndClearsTheStartedFlag) {
    ReachGoal();
    Seconds(1.1f);
    // A second Init on the same controller, after a finished run, must make it ready for another:
    // the flag is down at once and the clip is prepared again after a frame.
    last->Init();
    EXPECT_FALSE(last->VideoStarted());
    Frames(1);
    EXPECT_TRUE(overlay.overlay.IsPrepared());
}

}  // namespace
}  // namespace kl
