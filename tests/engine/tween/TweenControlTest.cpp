// Ending tweens: kill, complete, kill by target, restart, destroyed targets, the time
// scale, and routines that wait for a tween.
#include "TweenFixture.h"

#include "engine/log/Log.h"

namespace kl {
namespace {

// With its defaults, Fade goes linearly from 0 to 1 in 0.1 s, which is five frames of 0.02 s, so
// each frame adds 0.2. Every tween made through it shares the one completions counter.
class TweenControlTest : public TweenFixture {
protected:
    Volume& volume = node.Add<Volume>();
    int completions = 0;
    Tween Fade(float to = 1, float duration = 0.1f) {
        return volume.FadeTo(to, duration).SetEase(Ease::Linear).OnComplete([this] { ++completions; });
    }
};

TEST_F(TweenControlTest, KillLeavesTheValueWhereItStandsAndRunsNoCallback) {
    Tween fade = Fade();
    Step(2);
    fade.Kill();
    EXPECT_FALSE(fade.IsActive());
    // Two of five frames have played: 2 * 0.2 = 0.4. The same value after five more frames shows
    // that the killed tween writes nothing.
    EXPECT_NEAR(volume.value, 0.4f, 1e-6f);
    Step(5);
    EXPECT_NEAR(volume.value, 0.4f, 1e-6f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenControlTest, KillWithCompleteJumpsToTheEndAndRunsTheCallbackOnce) {
    Tween fade = Fade();
    Step(2);
    fade.Kill(true);
    EXPECT_EQ(volume.value, 1.0f);
    EXPECT_EQ(completions, 1);
    fade.Kill(true);  // an ended tween stays ended
    Step(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenControlTest, CompletingATweenThatHasNotPlayedReadsItsStartFirst) {
    volume.value = 2;
    // A relative end depends on the start value, so completing has to read it even though no frame
    // has played: 2 + (-1) = 1. With an unread start of 0 the result would be -1.
    Tween fade = volume.FadeTo(-1, 1).SetRelative();
    fade.Kill(true);
    EXPECT_EQ(volume.value, 1.0f);
}

TEST_F(TweenControlTest, CompletingAForeverLoopEndsItOnItsEndValue) {
    Tween loop = Fade().SetLoops(Tween::kForever);
    // Seven frames are one full cycle of five plus two, so the kill comes in the middle of the
    // second cycle, with the value near 0.4.
    Step(7);
    loop.Kill(true);
    EXPECT_EQ(volume.value, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenControlTest, KillAllReachesOnlyTheTweensOfItsTarget) {
    auto& other = scene.CreateNode("other").Add<Volume>();
    Tween mine = Fade();
    Tween second = Fade(5, 1);
    Tween theirs = other.FadeTo(1, 0.1f).SetEase(Ease::Linear);
    Step(2);
    EXPECT_EQ(tweens.ActiveCount(volume), 2);
    tweens.KillAll(volume);
    EXPECT_FALSE(mine.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(theirs.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(volume), 0);
    EXPECT_EQ(tweens.ActiveCount(), 1);
    // The other target's fade had played two frames before the kill; three more make its five, so
    // it ends exactly on 1.
    Step(3);
    EXPECT_EQ(other.value, 1.0f);
}

TEST_F(TweenControlTest, KillAllWithCompleteSetsEveryEndInCreationOrder) {
    auto& swatch = node.Add<Swatch>();
    Tween fade = tweens.Fade(swatch, 0, 1);
    Tween first = Fade(3, 1);
    Tween last = Fade(7, 1);
    Step();
    // Both fades write the same value, so the order shows in the result: 3 is written first, then
    // 7 replaces it. In the reverse order the value would end at 3.
    tweens.KillAll(volume, true);
    EXPECT_EQ(volume.value, 7.0f);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(fade.IsActive());  // the swatch is another target on the same node
    tweens.KillAll(swatch, true);
    EXPECT_EQ(swatch.color.a, 0.0f);
    tweens.KillAll(swatch, true);  // a target with no tween: nothing happens
}

TEST_F(TweenControlTest, RestartGoesBackToTheStartValueAtOnceAndPlaysAgain) {
    volume.value = 0.5f;
    Tween fade = Fade();
    Step(3);
    EXPECT_NEAR(volume.value, 0.8f, 1e-6f);
    // The start value of 0.5, read on the first play, is kept for the restart, and the elapsed
    // time goes back to zero. Four frames later the value is 0.5 + 0.5 * 4/5 = 0.9, and the fifth
    // completes the tween.
    fade.Restart();
    EXPECT_EQ(volume.value, 0.5f);
    Step(4);
    EXPECT_NEAR(volume.value, 0.9f, 1e-6f);
    EXPECT_TRUE(fade.IsActive());
    Step();
    EXPECT_EQ(completions, 1);
    fade.Restart();  // ended: does nothing
    EXPECT_EQ(volume.value, 1.0f);
}

TEST_F(TweenControlTest, ATweenWhoseTargetIsDestroyedEndsSilently) {
    Tween fade = Fade(1, 1);
    Step(2);
    scene.Destroy(node);
    EXPECT_TRUE(fade.IsActive());  // destroys are carried out at the end of the frame
    // This frame carries out the destroy, and the tween ends with it without running its callback.
    // The volume reference is dangling from here on, so the rest of the test looks at the handle,
    // the counters and the system.
    Step();
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    Step(100);
    fade.Kill(true);  // nothing is left to write to
    fade.Restart();
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenControlTest, ATweenStopsMovingOnTheFrameItsTargetIsDestroyed) {
    Node& mover = scene.CreateNode("mover");
    Node& watcher = scene.CreateNode("watcher");
    Tween move = tweens.Move(mover, {10, 0, 0}, 1).SetEase(Ease::Linear);
    Tween other = tweens.Move(watcher, {10, 0, 0}, 1).SetEase(Ease::Linear);
    Step(5);
    scene.Destroy(mover);
    Step();
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(other.IsActive());
    // The watcher's tween is created after the mover's and must not be skipped when that one ends.
    // It has played all six frames: 10 * 6 * 0.02 = 1.2.
    ExpectNear(watcher.Position(), {1.2f, 0, 0});
}

TEST_F(TweenControlTest, TimeScaleZeroStandsEveryTweenStill) {
    // Ten frames long, so each adds 0.1: 0.3 after three frames, still 0.3 after the fifty paused
    // ones, and 0.4 one frame after the clock resumes.
    Tween fade = Fade(1, 0.2f);
    Node& spinner = scene.CreateNode("spinner");
    tweens.Rotate(spinner, {0, 0, 360}, 0.1f, Space::Local, RotateMode::Euler).SetLoops(Tween::kForever);
    Step(3);
    float spin = spinner.LocalEulerAngles().z;
    runtime.GetClock().SetTimeScale(0);
    auto& late = scene.CreateNode("late").Add<Volume>();
    Tween instant = late.FadeTo(1, 0);  // even a zero-length tween waits
    Step(50);
    EXPECT_NEAR(volume.value, 0.3f, 1e-6f);
    // Compared exactly, because a spin that is written again at a standstill must still give the
    // very same angle.
    EXPECT_EQ(spinner.LocalEulerAngles().z, spin);
    EXPECT_EQ(late.value, 0.0f);
    EXPECT_TRUE(instant.IsActive());
    runtime.GetClock().SetTimeScale(1);
    Step();
    EXPECT_NEAR(volume.value, 0.4f, 1e-6f);
    EXPECT_EQ(late.value, 1.0f);
}

TEST_F(TweenControlTest, HalfTimeScaleHalvesTheSpeed) {
    // The returned handle is dropped, and the tween plays on without it. At half scale each 0.02 s
    // frame counts as 0.01 s, so four frames cover 0.04 of 0.2 s, a fifth of the way.
    Fade(1, 0.2f);
    runtime.GetClock().SetTimeScale(0.5f);
    Step(4);
    EXPECT_NEAR(volume.value, 0.2f, 1e-6f);
}

// Offers two ways to wait for a tween: the ready-made WaitForTween, and WaitUntil polling the
// handle. The log shows whether the routine has got past its wait.
struct Waiter : Component {
    std::vector<std::string> log;
    Routine WaitFor(Tween tween) {
        co_await WaitForTween(tween);
        log.push_back("done");
    }
    Routine WaitUntilInactive(Tween tween) {
        // The lambda holds its own copy of the handle, and as a local of the coroutine it stays
        // alive while the routine is suspended.
        auto inactive = [tween] { return !tween.IsActive(); };
        co_await WaitUntil(inactive);
        log.push_back("done");
    }
};

TEST_F(TweenControlTest, ARoutineResumesInTheFrameAfterItsTweenCompleted) {
    auto& waiter = node.Add<Waiter>();
    Tween fade = Fade();
    waiter.StartRoutine(waiter.WaitFor(fade));
    Step(5);  // the tween ends in this frame's tween phase, after the routines ran
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(waiter.log.empty());
    Step();
    EXPECT_EQ(waiter.log, (std::vector<std::string>{"done"}));
}

TEST_F(TweenControlTest, ARoutineWaitingOnAKilledTweenGoesOn) {
    auto& waiter = node.Add<Waiter>();
    // Ten seconds long, so the tween cannot end by itself within these few frames; only the kill
    // can release the routine.
    Tween fade = Fade(1, 10);
    waiter.StartRoutine(waiter.WaitUntilInactive(fade));
    Step(3);
    EXPECT_TRUE(waiter.log.empty());
    fade.Kill();
    Step();
    EXPECT_EQ(waiter.log, (std::vector<std::string>{"done"}));
}

TEST_F(TweenControlTest, AWaitForAnEndedTweenPassesAtOnce) {
    auto& waiter = node.Add<Waiter>();
    Tween fade = Fade();
    fade.Kill();
    // No Step follows: StartRoutine runs the routine straight away up to its first real wait, and
    // a wait for an ended tween or an empty handle does not suspend it.
    waiter.StartRoutine(waiter.WaitFor(fade));
    EXPECT_EQ(waiter.log, (std::vector<std::string>{"done"}));
    waiter.StartRoutine(waiter.WaitFor(Tween()));
    EXPECT_EQ(waiter.log.size(), 2u);
}

TEST_F(TweenControlTest, AHandleThatNamesNothingDoesNothing) {
    Tween none;
    EXPECT_FALSE(none);
    EXPECT_FALSE(none.IsActive());
    // An empty handle counts as done, so code that waits for it goes on instead of hanging.
    EXPECT_TRUE(none.IsDone());
    none.Kill(true);
    none.Restart();
    // Each setter still returns something to chain on, so callers need not check the handle before
    // setting options.
    none.SetEase(Ease::Linear).SetLoops(3).From(1).SetRelative().OnComplete([] {});
}

TEST_F(TweenControlTest, HandlesOutliveTheTweenSystem) {
    Tween kept;
    {
        Runtime other;
        Node& n = other.GetScene().CreateNode("n");
        kept = other.GetTweens().Move(n, {1, 0, 0}, 1);
        EXPECT_TRUE(kept.IsActive());
    }
    // The two checks differ: the bool test says whether the handle was ever given a tween,
    // IsActive whether that tween still runs. Here the Runtime and its tweens are already gone.
    EXPECT_TRUE(kept);  // it named a tween once
    EXPECT_FALSE(kept.IsActive());
    kept.Kill(true);
}

TEST_F(TweenControlTest, AComponentMayKillItsTweensInItsDestroyStep) {
    struct Owner : Component {
        Tween tween;
        // The move below targets the node, not this component, so KillAll must be given the node
        // to find it.
        void OnDestroyed() override { GetScene().GetServices().tweens.KillAll(GetNode()); }
    };
    Node& n = scene.CreateNode("n");
    auto& owner = n.Add<Owner>();
    owner.tween = tweens.Move(n, {1, 0, 0}, 1);
    // The component and its tween member go away with the node, so the check at the end needs a
    // separate copy of the handle.
    Tween kept = owner.tween;
    Step();
    scene.Destroy(n);
    Step();
    EXPECT_FALSE(kept.IsActive());
}

TEST_F(TweenControlTest, ACompletionCallbackMayStartTheNextTween) {
    Tween next;
    // 0.04 s is two frames, so the second Step completes this tween and runs the callback, which
    // assigns next by reference.
    Tween first = volume.FadeTo(1, 0.04f).SetEase(Ease::Linear).OnComplete([&] {
        next = volume.FadeTo(0, 0.04f).SetEase(Ease::Linear);
    });
    Step(2);
    EXPECT_EQ(volume.value, 1.0f);
    ASSERT_TRUE(next.IsActive());
    Step();  // started during the tween phase, so it first moves in the next frame
    EXPECT_NEAR(volume.value, 0.5f, 1e-6f);
    Step();
    EXPECT_EQ(volume.value, 0.0f);
}

// Completing a fade whose callback starts the next one, forever: the kill ends.
TEST_F(TweenControlTest, KillAllWithCompleteLeavesTweensItsCallbacksStart) {
    // Bounce captures itself by reference, so it has to be declared before it is assigned and must
    // stay alive while tweens may still call it.
    std::function<void()> bounce;
    int started = 0;
    bounce = [&] {
        ++started;
        volume.FadeTo(started % 2, 1).OnComplete(bounce);
    };
    volume.FadeTo(1, 1).OnComplete(bounce);
    tweens.KillAll(volume, true);
    // The first fade's callback raises started to 1 and begins a new fade. KillAll does not
    // complete that one as well, so the count stays at 1 and one tween remains active.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(tweens.ActiveCount(volume), 1);
}

}  // namespace
}  // namespace kl
