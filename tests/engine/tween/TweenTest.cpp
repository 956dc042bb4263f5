// Single tweens: the timing rule, each kind of target, and each option at exact frames.
#include "TweenFixture.h"

#include "engine/log/Log.h"

namespace kl {
namespace {

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, TheSystemIsOfferedOnTheScene) {
    // Compares addresses: the scene must offer the very object the runtime owns, not a second
    // system with tweens of its own.
    EXPECT_EQ(&scene.GetServices().tweens, &runtime.GetTweens());
}

TEST_F(TweenTest, AFloatMovesThroughItsSetterWithTheDefaultEaseAndEndsExactly) {
    auto& volume = node.Add<Volume>();
    volume.value = 0.2f;
    int completions = 0;
    Tween fade = volume.FadeTo(0, 0.1f).OnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(volume.value, 0.2f);  // nothing moves before the tween phase
    // At adds up the frame times just as the clock hands them out, so the expected values follow
    // the same eased curve. The fifth frame is left out of the loop because it must give the end
    // value exactly, not nearly.
    for (int frame = 1; frame <= 4; ++frame) {
        Step();
        EXPECT_NEAR(volume.value, At(0.2f, 0, frame, 0.1f), 1e-6f) << "frame " << frame;
        EXPECT_TRUE(fade.IsActive());
    }
    Step();
    EXPECT_EQ(volume.value, 0.0f);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(fade.IsDone());
    EXPECT_EQ(completions, 1);
    Step(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// Starts a tween from its per-frame or its late per-frame step on its first frame.
struct Starter : Component {
    bool late = false;
    float value = 0;
    Tween tween;
    void Start() {
        // A handle stays true after its tween has ended, so this starts one tween in the
        // component's lifetime, not a new one whenever the last has finished.
        if (tween) return;
        tween = GetScene().GetServices().tweens.To(*this, [this] { return value; }, [this](float v) { value = v; }, 1,
                                                0.1f);
        tween.SetEase(Ease::Linear);
    }
    // OnFrame runs before the tween phase and OnLateFrame after it. The late flag therefore picks
    // whether the new tween gets its first 0.2 in this frame or in the next.
    void OnFrame() override {
        if (!late) Start();
    }
    void OnLateFrame() override {
        if (late) Start();
    }
};

TEST_F(TweenTest, ATweenStartedBeforeTheTweenPhaseMovesInThatSameFrame) {
    auto& starter = node.Add<Starter>();
    Step();
    ASSERT_TRUE(starter.tween);
    EXPECT_NEAR(starter.value, 0.2f, 1e-6f);
    Step(4);
    EXPECT_EQ(starter.value, 1.0f);
}

TEST_F(TweenTest, ATweenStartedAfterTheTweenPhaseFirstMovesInTheNextFrame) {
    auto& starter = node.Add<Starter>();
    starter.late = true;
    Step();
    ASSERT_TRUE(starter.tween);
    EXPECT_EQ(starter.value, 0.0f);
    Step();
    EXPECT_NEAR(starter.value, 0.2f, 1e-6f);
    // One frame more than it looks: the late start used up a whole frame without movement, so the
    // end comes on the sixth Step rather than the fifth.
    Step(4);
    EXPECT_EQ(starter.value, 1.0f);
    EXPECT_FALSE(starter.tween.IsActive());
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheTweenFirstPlays) {
    auto& volume = node.Add<Volume>();
    Tween fade = volume.FadeTo(1, 0.1f).SetEase(Ease::Linear);
    volume.value = 0.5f;  // set after creation, before the first frame
    Step();
    // One of five frames from 0.5 towards 1 gives 0.5 + 0.5 * 0.2 = 0.6. A start read at creation,
    // when the value was 0, would give 0.2.
    EXPECT_NEAR(volume.value, 0.6f, 1e-6f);
}

TEST_F(TweenTest, EachEaseShapesTheValuesBetweenTheEnds) {
    for (Ease ease : {Ease::Linear, Ease::InOutSine, Ease::OutQuad, Ease::InCubic, Ease::OutBack}) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        // Each ease gets a fresh node, so every fade starts from 0. 0.2 s is ten frames: nine are
        // checked against the curve and the tenth exactly. OutBack overshoots, so values above 10
        // are right on the way.
        auto& volume = scene.CreateNode("v").Add<Volume>();
        volume.FadeTo(10, 0.2f).SetEase(ease);
        for (int frame = 1; frame < 10; ++frame) {
            Step();
            EXPECT_NEAR(volume.value, At(0, 10, frame, 0.2f, ease), 1e-5f) << "frame " << frame;
        }
        Step();
        EXPECT_EQ(volume.value, 10.0f);
    }
}

TEST_F(TweenTest, FromWritesTheStartValueAtOnce) {
    auto& swatch = node.Add<Swatch>();
    swatch.color = {0.5f, 0.25f, 1, 0.7f};
    // From replaces the start only; the fade still ends at 1, and the alpha of 0.7 set before
    // plays no part.
    Tween fade = tweens.Fade(swatch, 1, 1).From(0);
    EXPECT_EQ(swatch.color.a, 0.0f);
    Step();
    EXPECT_NEAR(swatch.color.a, At(0, 1, 1, 1), 1e-6f);
    Step(49);
    EXPECT_EQ(swatch.color, (Color{0.5f, 0.25f, 1, 1}));  // only the alpha moved
}

TEST_F(TweenTest, AFadeNeedsASceneObjectToTrack) {
    // Tinted but not a Component, so the tween system has no scene object whose lifetime it could
    // follow. Fade then returns an empty handle and logs one line, which the Capture collects.
    struct Loose : Tinted {
        Color color;
        Color GetColor() const override { return color; }
        void SetColor(Color c) override { color = c; }
    } loose;
    log::Capture capture;
    Tween fade = tweens.Fade(loose, 0, 1);
    EXPECT_FALSE(fade);
    EXPECT_EQ(capture.Lines().size(), 1u);
    Step();
    EXPECT_EQ(loose.color.a, 1.0f);
}

TEST_F(TweenTest, AFadeTakesAlphaFromItsPresentValue) {
    auto& swatch = node.Add<Swatch>();
    swatch.color.a = 0.8f;
    tweens.Fade(swatch, 0, 2);
    // Fifty frames are 1 s, half of the 2 s fade, and the next fifty bring it to its end.
    Step(50);
    EXPECT_NEAR(swatch.color.a, At(0.8f, 0, 50, 2), 1e-6f);
    Step(50);
    EXPECT_EQ(swatch.color.a, 0.0f);
}

TEST_F(TweenTest, AZeroDurationTweenEndsAtItsFirstFrame) {
    auto& volume = node.Add<Volume>();
    bool completed = false;
    volume.FadeTo(3, 0).OnComplete([&] { completed = true; });
    Step();
    EXPECT_EQ(volume.value, 3.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, LoopsRestartFromTheStartValueAndCarryTheSpareTime) {
    auto& volume = node.Add<Volume>();
    int completions = 0;
    Tween loop = volume.FadeTo(1, 0.1f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++completions; });
    Step(3);
    EXPECT_NEAR(volume.value, 0.6f, 1e-5f);
    Step(2);  // the first cycle ends exactly on a frame: back at the start
    EXPECT_NEAR(volume.value, 0.0f, 1e-5f);
    runtime.StepFrame(0.13f);  // ends the second cycle, 0.03 s into the third
    EXPECT_NEAR(volume.value, 0.3f, 1e-5f);
    EXPECT_TRUE(loop.IsActive());
    // The third cycle stands at 0.03 s, so three frames bring it to 0.09 s and the value to 0.9.
    // The next frame would reach 0.11 s; with no cycle left to take the extra 0.01 s, the value
    // stops at 1.
    Step(3);
    EXPECT_NEAR(volume.value, 0.9f, 1e-5f);
    Step();
    EXPECT_EQ(volume.value, 1.0f);  // the last cycle ends on its end value
    EXPECT_FALSE(loop.IsActive());
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ForeverLoopsNeverComplete) {
    auto& volume = node.Add<Volume>();
    bool completed = false;
    Tween loop = volume.FadeTo(1, 0.1f).SetLoops(Tween::kForever).OnComplete([&] { completed = true; });
    // 1003 frames are 200 cycles of five and three frames over, so the value must match frame 3 of
    // a single cycle. The tolerance is wider than elsewhere because rounding builds up over so
    // many frames.
    Step(1003);
    EXPECT_TRUE(loop.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_NEAR(volume.value, At(0, 1, 3, 0.1f), 1e-4f);
}

TEST_F(TweenTest, TweensOfOneValueApplyInCreationOrder) {
    auto& volume = node.Add<Volume>();
    volume.FadeTo(5, 1);
    // The two ends lie on opposite sides of the start, so the order of writing shows: if the
    // earlier tween were applied last, the value would be heading for 5.
    volume.FadeTo(-5, 1).SetEase(Ease::Linear);
    Step();
    // The later tween starts from what the earlier one wrote in the same phase, and wins.
    float first = At(0, 5, 1, 1);
    EXPECT_NEAR(volume.value, At(first, -5, 1, 1, Ease::Linear), 1e-5f);
}

// Positions.

class MoveTest : public TweenFixture {
protected:
    Node& parent = scene.CreateNode("parent");
    // Takes parent by address, so parent has to stay declared above it: members are initialised in
    // the order of declaration.
    Node& child = scene.CreateNode("child", &parent);
    // A quarter turn about z, with the parent at (1, 2), puts the child's local (x, y) at world (1
    // - y, 2 + x). The expected positions of the child in these tests follow from this.
    void SetUp() override {
        parent.SetPosition({1, 2, 0});
        parent.SetEulerAngles({0, 0, 90});
        child.SetLocalPosition({0, 0, 0});
    }
};

TEST_F(MoveTest, AWorldMoveReachesTheWorldPositionUnderARotatedParent) {
    tweens.Move(child, {3, 2, 0}, 0.1f).SetEase(Ease::Linear);
    Step(2);
    // Two of five frames along world x from 1 to 3: 1 + 2 * 0.4 = 1.8. In the parent's space this
    // is a move along negative y, so writing the target as a local position would fail here.
    ExpectNear(child.Position(), {1.8f, 2, 0});
    Step(3);
    ExpectNear(child.Position(), {3, 2, 0}, 1e-5f);
}

TEST_F(MoveTest, ALocalMoveWorksInTheParentsSpace) {
    tweens.Move(child, {2, 0, 0}, 0.1f, Space::Local).SetEase(Ease::Linear);
    Step(5);
    EXPECT_EQ(child.LocalPosition(), (Vec3{2, 0, 0}));
    ExpectNear(child.Position(), {1, 4, 0});  // the parent's x axis points up the world
}

TEST_F(MoveTest, ARelativeLocalMoveAddsToWhereTheNodeIs) {
    child.SetLocalPosition({0.5f, 0.5f, 0});
    tweens.Move(child, {8, 8, 0}, 4, Space::Local).SetRelative();
    // A hundred frames are 2 s, half of the move. The end is the start plus the offset, 0.5 + 8 =
    // 8.5 on both axes.
    Step(100);
    ExpectNear(child.LocalPosition(), {0.5f + At(0, 8, 100, 4), 0.5f + At(0, 8, 100, 4), 0});
    Step(100);
    EXPECT_EQ(child.LocalPosition(), (Vec3{8.5f, 8.5f, 0}));
}

TEST_F(MoveTest, AnAxisMoveLeavesTheOtherAxesToOthers) {
    Node& man = scene.CreateNode("man");
    man.SetPosition({0.5f, 9, 0});
    // Relative to y = 9, so the fall ends at 9 - 12 = -3 after 150 frames of 0.02 s.
    Tween fall = tweens.MoveAxis(man, Axis::Y, -12, 3).SetRelative().SetEase(Ease::InOutSine);
    Step(75);
    ExpectNear(man.Position(), {0.5f, At(9, -3, 75, 3, Ease::InOutSine), 0});
    man.SetPosition({2, man.Position().y, 0});  // something else moves x meanwhile
    // The second half has to take x from the node as it is now. A tween that kept the whole start
    // position would pull x back from 2 to 0.5.
    Step(75);
    EXPECT_EQ(man.Position(), (Vec3{2, -3, 0}));
    EXPECT_FALSE(fall.IsActive());
}

TEST_F(MoveTest, AnAbsoluteAxisMoveInWorldSpace) {
    child.SetLocalPosition({1, 0, 0});  // world (1, 3, 0)
    // The world x axis is the child's negative local y axis, so the child's local position goes
    // from (1, 0) to (1, 2) while its world y stays at 3.
    tweens.MoveAxis(child, Axis::X, -1, 0.1f).SetEase(Ease::Linear);
    Step(5);
    ExpectNear(child.Position(), {-1, 3, 0});
}

TEST_F(MoveTest, FromPlacesTheNodeAtOnce) {
    Node& n = scene.CreateNode("n");
    tweens.Move(n, {1, 1, 0}, 1).From(Vec3{-1, -1, 0});
    EXPECT_EQ(n.Position(), (Vec3{-1, -1, 0}));
}

// Rotations.

TEST_F(TweenTest, TheEulerModeClimbsPast360FromThePresentAngle) {
    node.SetEulerAngles({0, 0, 30});
    Tween turn = tweens.Rotate(node, {0, 0, 720}, 2, Space::World, RotateMode::Euler);
    // These are frame totals, reached by steps of 10, 30 and 30; the last 30 make the 100 frames
    // of the 2 s turn. The angle climbs from 30 to 720, and ExpectAngle wraps the difference, so
    // 375 matches a reading of 15.
    for (int frame : {10, 40, 70}) {
        Step(frame == 10 ? 10 : 30);
        float z = At(30, 720, frame, 2);
        ExpectAngle(node.EulerAngles().z, z);
    }
    Step(30);
    ExpectAngle(node.EulerAngles().z, 0);  // 720 is a whole number of turns
    EXPECT_FALSE(turn.IsActive());
}

TEST_F(TweenTest, TheEulerModeReadsTheWorldAngleInZeroTo360) {
    Node& parent = scene.CreateNode("parent");
    parent.SetEulerAngles({0, 0, -100});  // world z of the child starts at 260
    Node& child = scene.CreateNode("child", &parent);
    tweens.Rotate(child, {0, 0, 720}, 2, Space::World, RotateMode::Euler).SetEase(Ease::Linear);
    Step(50);
    // Halfway from 260 to 720 is 490, read back as 130. A start taken as -100 would give 310
    // instead, so the test tells the two readings apart.
    ExpectAngle(child.EulerAngles().z, 260 + (720 - 260) * 0.5f);
}

TEST_F(TweenTest, ALoopingSpinTurnsOnceAboutZPerCycle) {
    Node& spike = scene.CreateNode("spike");
    tweens.Rotate(spike, {0, 0, 360}, 0.1f, Space::Local, RotateMode::Euler).SetLoops(Tween::kForever);
    for (int frame = 1; frame <= 12; ++frame) {
        Step();
        // A cycle is five frames, so frames 5 and 10 count as frame 0 of the next one, where the
        // angle is back at its start.
        int inCycle = frame % 5;
        ExpectAngle(spike.LocalEulerAngles().z, At(0, 360, inCycle, 0.1f));
    }
}

TEST_F(TweenTest, TheShortestModeTurnsTheShortWayRound) {
    node.SetEulerAngles({0, 0, 350});
    // No mode is given, so the default applies, which takes the short way: 20 degrees forward
    // through 0. Two of five frames add 8, giving 358; the long way back would stand at 214.
    tweens.Rotate(node, {0, 0, 10}, 0.1f).SetEase(Ease::Linear);
    Step(2);
    ExpectAngle(node.EulerAngles().z, 358);
    Step(3);
    ExpectAngle(node.EulerAngles().z, 10);
}

}  // namespace
}  // namespace kl
