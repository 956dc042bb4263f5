// Sequences: tweens played one after the other, looping from the beginning, restarted,
// killed and completed as one.
#include "TweenFixture.h"

#include "engine/log/Log.h"

namespace kl {
namespace {

class SequenceTest : public TweenFixture {
protected:
    // A mover going back and forth between a and b, a leg per `leg` seconds, as the moving
    // hazards do: both targets read when the sequence is built.
    Tween BackAndForth(Node& mover, Vec3 a, Vec3 b, float leg = 0.1f) {
        // Placed before the legs are made and played: the first leg reads its start when it
        // begins, so this is what makes it start from a.
        mover.SetPosition(a);
        Tween sequence = tweens.Sequence();
        sequence.Append(tweens.Move(mover, b, leg).SetEase(Ease::Linear));
        sequence.Append(tweens.Move(mover, a, leg).SetEase(Ease::Linear));
        sequence.SetLoops(Tween::kForever);
        return sequence;
    }
};

TEST_F(SequenceTest, LegsPlayInTurnAndTheLoopStartsAgainFromTheBeginning) {
    Tween sequence = BackAndForth(node, {0, 0, 0}, {1, 2, 0});
    // A leg of 0.1 s takes five frames of 0.02 s, a fifth of the way each. Frame 5 lands on b,
    // frame 10 is back on a, and frame 11 is the first of the second cycle, at 0.2 again.
    const float expectedX[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.2f, 0.4f};
    for (int frame = 0; frame < 12; ++frame) {
        Step();
        float x = expectedX[frame];
        ExpectNear(node.Position(), {x, 2 * x, 0}, 1e-5f);
    }
    EXPECT_TRUE(sequence.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 1);  // the sequence counts as one
}

TEST_F(SequenceTest, EachLegStartsWhereThePreviousOneEnded) {
    Tween sequence = tweens.Sequence();
    // The relative leg adds its 2 to the x the first leg leaves behind, 4 + 2 = 6. Had its start
    // been read while the sequence was being built, it would end at 0 + 2 = 2.
    sequence.Append(tweens.Move(node, {4, 0, 0}, 0.1f).SetEase(Ease::Linear))
        .Append(tweens.Move(node, {2, 0, 0}, 0.1f).SetRelative().SetEase(Ease::Linear));
    Step(5);
    ExpectNear(node.Position(), {4, 0, 0});
    Step(5);
    ExpectNear(node.Position(), {6, 0, 0});
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, EachCycleUsesTheStartValuesReadInTheFirst) {
    BackAndForth(node, {0, 0, 0}, {1, 0, 0});
    Step(3);
    // The push comes at frame 3 of a ten-frame cycle. It must not turn into a new start value, or
    // the loop would come round to somewhere near 5 instead of 0.
    node.SetPosition({5, 5, 0});  // pushed aside in mid-leg
    Step(7);                        // the loop comes round: back to where it began
    ExpectNear(node.Position(), {0, 0, 0});
    Step();
    ExpectNear(node.Position(), {0.2f, 0, 0});
}

TEST_F(SequenceTest, RestartJumpsBackToWhereTheSequenceBegan) {
    Tween sequence = BackAndForth(node, {-1, 0, 0}, {1, 0, 0}, 1);
    Step(80);  // in the second leg
    // 80 frames are 1.6 s, so the second leg is 0.6 of the way from 1 to -1: 1 - 0.6 * 2 = -0.2.
    ExpectNear(node.Position(), {-0.2f, 0, 0}, 1e-4f);
    sequence.Restart();
    // No step lies between the restart and this check: the restart itself writes the start
    // position. The 25 frames after it are half of the first leg, from -1 to 0.
    ExpectNear(node.Position(), {-1, 0, 0});
    Step(25);
    ExpectNear(node.Position(), {0, 0, 0}, 1e-4f);
}

TEST_F(SequenceTest, RestartBeforeTheSecondLegHasBegunStillGoesBack) {
    Tween sequence = BackAndForth(node, {0, 0, 0}, {1, 0, 0});
    Step(2);
    // At frame 2 the second leg has not yet read a start value, so the rewind has to come from the
    // first leg's alone.
    sequence.Restart();
    ExpectNear(node.Position(), {0, 0, 0});
}

TEST_F(SequenceTest, KillStopsTheSequenceWhereItStands) {
    Tween sequence = BackAndForth(node, {0, 0, 0}, {1, 0, 0});
    Step(7);
    sequence.Kill();
    Step(5);
    // Seven frames are one whole leg and two frames of the way back: 1 - 2 * 0.2 = 0.6.
    ExpectNear(node.Position(), {0.6f, 0, 0});
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, CompletingPlaysEveryLegToItsEndInOrder) {
    Node& other = scene.CreateNode("other");
    int legsDone = 0;
    bool done = false;
    Tween sequence = tweens.Sequence();
    sequence.Append(tweens.Move(node, {3, 0, 0}, 1).OnComplete([&] { ++legsDone; }));
    sequence.Append(tweens.Move(other, {0, 3, 0}, 1).OnComplete([&] { ++legsDone; }));
    sequence.Append(tweens.Move(node, {1, 0, 0}, 1).SetRelative());
    sequence.OnComplete([&] { done = true; });
    Step();
    // The kill comes during the first leg, so the two legs after it have not played at all. They
    // must be completed in order: the relative one needs the 3 written by the first leg to end on
    // 3 + 1 = 4.
    sequence.Kill(true);
    EXPECT_EQ(node.Position(), (Vec3{4, 0, 0}));
    EXPECT_EQ(other.Position(), (Vec3{0, 3, 0}));
    // Two, as the third leg has no callback.
    EXPECT_EQ(legsDone, 2);
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, AFiniteLoopCountEndsOnTheLastLegsEnd) {
    Tween sequence = BackAndForth(node, {0, 0, 0}, {1, 0, 0});
    // Replaces the endless loop set by the helper. Two cycles of ten frames end at frame 20, so
    // frame 19 still finds the sequence active.
    sequence.SetLoops(2);
    Step(19);
    EXPECT_TRUE(sequence.IsActive());
    Step();
    EXPECT_FALSE(sequence.IsActive());
    ExpectNear(node.Position(), {0, 0, 0});
}

TEST_F(SequenceTest, TheDefaultEaseAppliesToLegsThatSetNone) {
    Tween sequence = tweens.Sequence();
    sequence.Append(tweens.MoveAxis(node, Axis::X, 10, 1));
    Step(10);
    // Ten frames are 0.2 of the duration, and OutQuad gives 1 - 0.8 * 0.8 = 0.36, so x is about
    // 3.6.
    EXPECT_NEAR(node.Position().x, At(0, 10, 10, 1), 1e-5f);
}

TEST_F(SequenceTest, ADestroyedTargetEndsTheSequenceSilently) {
    bool done = false;
    Tween sequence = BackAndForth(node, {0, 0, 0}, {1, 0, 0});
    sequence.OnComplete([&] { done = true; });
    Step(3);
    scene.Destroy(node);
    Step();
    EXPECT_FALSE(sequence.IsActive());
    // Twenty more frames are two full cycles, enough for a late completion to show itself.
    Step(20);
    EXPECT_FALSE(done);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, KillAllLeavesSequencesToTheirHandles) {
    Tween sequence = BackAndForth(node, {0, 0, 0}, {1, 0, 0});
    Tween spin = tweens.Rotate(node, {0, 0, 360}, 0.1f, Space::Local, RotateMode::Euler).SetLoops(Tween::kForever);
    Step();
    // Both the spin and the legs act on this node, but a leg belongs to its sequence, so a kill by
    // target passes it over.
    tweens.KillAll(node);
    EXPECT_FALSE(spin.IsActive());
    EXPECT_TRUE(sequence.IsActive());
}

TEST_F(SequenceTest, AppendedTweensAreControlledThroughTheirSequence) {
    log::Capture capture;
    Tween sequence = tweens.Sequence();
    Tween leg = tweens.Move(node, {1, 0, 0}, 0.1f).SetEase(Ease::Linear);
    sequence.Append(leg);
    // A leg counts as active from the time it is appended, before it has played.
    EXPECT_TRUE(leg.IsActive());
    // A leg's own handle cannot control it: both calls are turned down with a warning, and the leg
    // plays on to its end at frame 5. Were the kill obeyed, the sequence would have a hole in it.
    leg.Kill();
    leg.Restart();
    EXPECT_TRUE(leg.IsActive());
    EXPECT_TRUE(capture.HasContaining(log::Level::Warn, "through its sequence"));
    Step(5);
    EXPECT_FALSE(leg.IsActive());
    ExpectNear(node.Position(), {1, 0, 0});
}

TEST_F(SequenceTest, OnlyTweensThatHaveNotPlayedCanBeAppended) {
    log::Capture capture;
    Node& other = scene.CreateNode("other");
    Tween played = tweens.Move(other, {1, 0, 0}, 1);
    // Gives `played` its first frame, which is what bars it from being appended.
    Step();
    Tween sequence = tweens.Sequence();
    sequence.Append(tweens.Move(node, {1, 0, 0}, 1));
    sequence.Append(played);
    sequence.Append(sequence);
    Step();
    Tween late = tweens.Move(node, {0, 1, 0}, 1);
    sequence.Append(late);  // the sequence has begun to play
    // One line for each refusal so far: the tween that has played, the sequence appended to
    // itself, and the leg that came after the sequence had begun.
    EXPECT_EQ(capture.Lines().size(), 3u);
    EXPECT_TRUE(played.IsActive());  // each goes on playing on its own
    EXPECT_TRUE(late.IsActive());
    EXPECT_TRUE(sequence.IsActive());
    Tween leg = tweens.Move(other, {2, 0, 0}, 1);
    Tween ended = tweens.Sequence();
    ended.Kill();
    ended.Append(leg);  // an ended sequence takes nothing
    // Still three: an append to an ended sequence is refused without a log line, and the leg stays
    // an independent tween.
    EXPECT_EQ(capture.Lines().size(), 3u);
    EXPECT_TRUE(leg.IsActive());
}

TEST_F(SequenceTest, AnEmptySequenceEndsAtItsFirstFrame) {
    bool done = false;
    Tween sequence = tweens.Sequence().OnComplete([&] { done = true; });
    // With no legs there is no time to fill, so the first frame completes the sequence and runs
    // its callback as for a normal end.
    Step();
    EXPECT_TRUE(done);
    EXPECT_FALSE(sequence.IsActive());
}

// A leg's callback ends its own sequence: nothing more is written, rewound or reported.
struct KillFromLeg {
    // Becomes the last part of the test's name, so it has to consist of characters that GoogleTest
    // accepts there.
    const char* name;
    int loops;
    // Passed to Kill, and so also whether the sequence's own callback is expected to run.
    bool complete;
};

class SequenceKilledFromALeg : public SequenceTest, public testing::WithParamInterface<KillFromLeg> {};

TEST_P(SequenceKilledFromALeg, StopsWhereTheLegEnded) {
    Node& other = scene.CreateNode("other");
    bool done = false;
    int secondLegs = 0;
    Tween sequence = tweens.Sequence();
    Tween first = tweens.Move(node, {1, 0, 0}, 0.1f).SetEase(Ease::Linear);
    sequence.Append(first);
    // The callback holds `sequence` by reference, so that local must stay alive for as long as the
    // leg can complete.
    sequence.Append(tweens.Move(other, {0, 1, 0}, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
        ++secondLegs;
        sequence.Kill(GetParam().complete);
    }));
    sequence.SetLoops(GetParam().loops).OnComplete([&] { done = true; });
    // The two legs take 0.2 s and leave 0.03 s over. In a looping sequence that rest would carry
    // the node to 0.3 of a new first leg, so the kill has to take effect in the middle of the
    // frame.
    runtime.StepFrame(0.23f);  // past the second leg's end, into the next cycle if any
    EXPECT_FALSE(sequence.IsActive());
    ExpectNear(node.Position(), {1, 0, 0});
    ExpectNear(other.Position(), {0, 1, 0});
    EXPECT_EQ(secondLegs, 1);
    // In the "once" case the sequence is at its natural end when the kill arrives, yet a kill
    // without completion still keeps its callback from running.
    EXPECT_EQ(done, GetParam().complete);
    Step(10);
    ExpectNear(node.Position(), {1, 0, 0});
    EXPECT_EQ(secondLegs, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SequenceKilledFromALeg,
                         testing::Values(KillFromLeg{"once", 1, false}, KillFromLeg{"forever", -1, false},
                                         KillFromLeg{"foreverCompleted", -1, true}),
                         [](auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, AFirstLegKillingItsSequenceLeavesTheSecondUnmoved) {
    Node& other = scene.CreateNode("other");
    other.SetPosition({0, 5, 0});
    Tween sequence = tweens.Sequence();
    sequence.Append(tweens.Move(node, {1, 0, 0}, 0.1f).OnComplete([&] { sequence.Kill(); }));
    sequence.Append(tweens.Move(other, {0, 0, 0}, 0.1f));
    // The frame reaches 0.05 s past the first leg, which would take the second one halfway or
    // further. The kill in between must discard that time, so the other node keeps exactly its old
    // position.
    runtime.StepFrame(0.15f);
    EXPECT_EQ(other.Position(), (Vec3{0, 5, 0}));
}

}  // namespace
}  // namespace kl
