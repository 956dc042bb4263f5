/*
 * Builds moving plates and spikes from content-style fields, steps the runtime in frames of a
 * tenth of a second and compares positions with hand-worked values. A plate moves the node it sits
 * on, while a spike sits on the holder and moves another node named in its fields. Both do their
 * set-up on the first frame, so a reset before that frame is a case of its own. The counts of
 * active tweens and running routines show that a reset or a destroyed node leaves no second move
 * or wait behind.
 */
#include "engine/content/ApplyFields.h"
#include "engine/log/Log.h"
#include "engine/physics/Body.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "game/stage/MovingPlate.h"
#include "game/stage/MovingSpike.h"
#include "game/stage/SpikePath.h"

#include <gtest/gtest.h>

namespace kl {
namespace {


constexpr float kFrame = 0.1f;  // tenths of a second keep the legs' arithmetic plain

// Compares x and y only; z is not checked. The tolerance absorbs the rounding that builds up over
// many small frames.
void ExpectAt(const Node& node, Vec3 expected) {
    Vec3 p = node.Position();
    EXPECT_NEAR(p.x, expected.x, 1e-4f);
    EXPECT_NEAR(p.y, expected.y, 1e-4f);
}

// A path from (0, 0) to (4, 0) and the hazard that travels it.
class HazardTest : public ::testing::Test {
protected:
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    Tweens& tweens = runtime.GetTweens();
    Node& environment = scene.CreateNode("environment");
    Node& start = scene.CreateNode("start", &environment);
    Node& end = scene.CreateNode("end", &environment);
    Node& holder = scene.CreateNode("holder", &environment);
    Node& body = scene.CreateNode("spike", &holder);
    // Names that the "#..." values in the fields refer to. A test that uses another node has to
    // add it here before it calls Make.
    std::map<std::string, Node*> ids{{"start", &start}, {"end", &end}, {"spike", &body}};

    // The body starts at (9, 9), away from the path, so a test can tell a body that was placed on
    // the path from one that was never touched.
    void SetUp() override {
        end.SetPosition({4, 0, 0});
        holder.SetPosition({1, 1, 0});
        body.SetPosition({9, 9, 0});
    }
    // As the content loader does: fields are set before the creation step runs.
    template <class C>
    C& Make(Node& node, const nlohmann::json& fields) {
        // The batch holds the creation step back until EndBatch. Without it the component would be
        // created before its fields are applied.
        scene.BeginBatch();
        auto& made = node.Add<C>();
        EXPECT_TRUE(content::ApplyFields(made, fields, {ids}));
        scene.EndBatch();
        return made;
    }
    MovingSpike& Spike(nlohmann::json fields) {
        // Merged over the test's own fields, so these names win. A test that wants a spike without
        // its points has to call Make directly.
        fields.update({{"startPoint", "#start"}, {"endPoint", "#end"}, {"spike", "#spike"}}, true);
        return Make<MovingSpike>(holder, fields);
    }
    MovingPlate& Plate(nlohmann::json fields) {
        fields.update({{"startPoint", "#start"}, {"endPoint", "#end"}}, true);
        return Make<MovingPlate>(body, fields);
    }
    void Frames(int n) { runtime.StepFrames(n, kFrame); }
    float SpinAngle() const { return body.LocalEulerAngles().z; }
};

// The path is 4 units long and a leg takes 1 s, so a frame covers 0.4. After 10 frames the plate
// is at the end, after 20 back at the start and after 25 half way out again, all with a single
// active tween.
TEST_F(HazardTest, PlateTravelsToTheEndAndBackForever) {
    Plate({{"moveDuration", 1.0f}});
    Frames(1);  // first frame: placed at the start, then one frame of travel
    ExpectAt(body, {0.4f, 0, 0});
    Frames(9);
    ExpectAt(body, {4, 0, 0});
    Frames(10);
    ExpectAt(body, {0, 0, 0});
    Frames(5);
    ExpectAt(body, {2, 0, 0});
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(HazardTest, PlateEaseShapesEachLeg) {
    Plate({{"moveDuration", 1.0f}, {"easeType", "InOutSine"}});
    Frames(5);
    ExpectAt(body, {2, 0, 0});  // half way in time is half way in space for in-out sine
    Frames(1);
    // In-out sine at 0.6 of the leg gives (1 - cos(0.6 * pi)) / 2, about 0.65, so x is near 2.6,
    // where linear travel would give 2.4.
    EXPECT_GT(body.Position().x, 2.4f);  // faster than linear in the middle
}

TEST_F(HazardTest, PlateResetBeforeItsFirstFrameChangesNothing) {
    auto& plate = Plate({});
    // No loop has been built yet, so there is nothing to take back and the body stays at (9, 9).
    // The next frame still builds exactly one.
    plate.ResetState();
    ExpectAt(body, {9, 9, 0});
    EXPECT_FALSE(plate.MovingSequence());
    Frames(1);
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(HazardTest, PlateResetInMidLegGoesBackToWhereItsLoopBegan) {
    auto& plate = Plate({{"moveDuration", 1.0f}});
    // 1.3 s is 0.3 s into the way back, so x is about 2.8. After the reset the plate travels
    // outward again instead of finishing that leg.
    Frames(13);  // on its way back
    plate.ResetState();
    ExpectAt(body, {0, 0, 0});
    Frames(5);
    ExpectAt(body, {2, 0, 0});
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(HazardTest, ResetTakesTheHazardsBodiesBackAtOnce) {
    body.Add<Body>(BodyDef{BodyType::Kinematic});
    auto& plate = Plate({{"moveDuration", 1.0f}});
    Frames(6);
    plate.ResetState();
    EXPECT_EQ(body.Get<Body>()->PhysicsPosition(), (Vec2{0, 0}));  // a jump, not a sweep
    Frames(1);
    // Normal travel is 0.4 units in 0.1 s, or 4 units a second. Had the reset been swept, the 2.4
    // units back within one frame would show as 24, so a limit of 5 tells the two apart.
    EXPECT_LT(body.Get<Body>()->LinearVelocity().Length(), 5.0f);
}

TEST_F(HazardTest, ReversedPlateBeginsAtTheEndPointAndResetsThere) {
    auto& plate = Plate({{"reverse", true}, {"moveDuration", 1.0f}});
    Frames(1);
    // Travel starts from the end point: 4 - 0.4 = 3.6.
    ExpectAt(body, {3.6f, 0, 0});
    Frames(4);
    plate.ResetState();
    ExpectAt(body, {4, 0, 0});
}

TEST_F(HazardTest, DestroyedPlateLeavesNoTween) {
    Plate({});
    Frames(2);
    // This tween was not made by the plate, so the count of 0 shows that tweens on a destroyed
    // node end whoever started them. The body goes along as a child of the holder.
    tweens.Move(body, {7, 7, 0}, 5);
    scene.Destroy(holder);
    Frames(1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(HazardTest, SpikeSpinsAndTravelsFromItsStart) {
    Spike({{"moveDuration", 1.0f}, {"rotateDuration", 1.0f}});
    Frames(1);
    ExpectAt(body, {0.4f, 0, 0});
    ExpectAt(holder, {1, 1, 0});  // the component's own node stays where it is
    EXPECT_GT(SpinAngle(), 0);
    EXPECT_EQ(tweens.ActiveCount(), 2);  // the spin and the move
}

TEST_F(HazardTest, ATravellingSpikeShowsItsTrackAndAWarmerMetal) {
    // The sprite has to be there before the spike is made, because the tint is applied in the
    // creation step: no frame is stepped here. The tint replaces red, green and blue and keeps the
    // alpha of 0.5.
    auto& sprite = body.Add<SpriteRenderer>();
    sprite.SetColor({1, 1, 1, 0.5f});
    Spike({});
    ASSERT_NE(holder.Get<SpikePath>(), nullptr);
    EXPECT_EQ(sprite.GetColor(), (Color{MovingSpike::kMovingTint.r, MovingSpike::kMovingTint.g,
                                        MovingSpike::kMovingTint.b, 0.5f}));
}

TEST_F(HazardTest, ASpikeThatOnlySpinsHasTheWarmerMetalButNoTrack) {
    auto& sprite = body.Add<SpriteRenderer>();
    Spike({{"doMove", false}});
    EXPECT_EQ(holder.Get<SpikePath>(), nullptr);
    EXPECT_NE(sprite.GetColor(), (Color{1, 1, 1, 1}));
}

TEST_F(HazardTest, ASpikeWithoutItsPathKeepsItsLook) {
    auto& sprite = body.Add<SpriteRenderer>();
    // Made without the helper, which would fill in the two points.
    Make<MovingSpike>(holder, {{"spike", "#spike"}});
    EXPECT_EQ(holder.Get<SpikePath>(), nullptr);
    EXPECT_EQ(sprite.GetColor(), (Color{1, 1, 1, 1}));
}

TEST_F(HazardTest, SpinTurnsOnceEveryRotateDurationForever) {
    Spike({{"doMove", false}, {"rotateDuration", 0.5f}});
    Frames(1);
    float early = SpinAngle();
    EXPECT_GT(early, 0);
    // A turn of 0.5 s is 5 frames of 0.1 s. The first angle is taken after one frame, so the
    // comparison does not depend on the angle being 0.
    Frames(5);  // one full turn later it stands where it stood
    EXPECT_NEAR(SpinAngle(), early, 1e-3f);
    Frames(100);
    EXPECT_EQ(tweens.ActiveCount(body), 1);
    // Even without a move the spike is placed at its start point; otherwise it would still be at
    // (9, 9).
    ExpectAt(body, {0, 0, 0});  // only spins
}

// Reverse swaps the two points on the first frame, so a reset before it still uses the unswapped
// start at x = 0. The first frame then begins at x = 4 and covers 0.4, which gives 3.6. Two tweens
// are the spin and one move; a move left over from the reset would make three.
TEST_F(HazardTest, SpikeResetBeforeItsFirstFrameWithReverseEndsWithOneMoveBetweenTheSwappedPoints) {
    auto& spike = Spike({{"reverse", true}, {"moveDuration", 1.0f}});
    spike.ResetState();  // before the swap: from the content's start point
    ExpectAt(body, {0, 0, 0});
    Frames(1);
    ExpectAt(body, {3.6f, 0, 0});
    EXPECT_EQ(tweens.ActiveCount(), 2);
    Frames(9);
    ExpectAt(body, {0, 0, 0});
}

TEST_F(HazardTest, SpikeResetBeforeItsFirstFrameWithADelayEndsWithOneWait) {
    auto& spike = Spike({{"reverse", true}, {"startDelay", 0.5f}, {"moveDuration", 1.0f}});
    spike.ResetState();
    EXPECT_TRUE(runtime.Routines().IsRunning(spike.DelayStartRoutine()));
    // The reset has already started a wait. The first frame replaces it with its own, so this
    // handle must stop and just one routine may remain, or two moves would follow.
    RoutineHandle early = spike.DelayStartRoutine();
    Frames(1);
    EXPECT_FALSE(runtime.Routines().IsRunning(early));
    EXPECT_TRUE(runtime.Routines().IsRunning(spike.DelayStartRoutine()));
    EXPECT_EQ(runtime.Routines().RunningCount(), 1u);
    ExpectAt(body, {4, 0, 0});
    // 6 frames make 0.6 s, past the delay of 0.5 s, so the wait has ended and the move exists.
    Frames(5);
    EXPECT_EQ(tweens.ActiveCount(), 2);  // the spin and exactly one move
    EXPECT_TRUE(spike.MovingSequence().IsActive());
    Frames(3);
    EXPECT_LT(body.Position().x, 4);
}

TEST_F(HazardTest, ResetWhileWaitingBeginsAFullNewWaitAtTheStart) {
    auto& spike = Spike({{"startDelay", 1.0f}, {"moveDuration", 1.0f}});
    Frames(7);
    spike.ResetState();
    // 1.4 s have passed since the start but only 0.7 s since the reset. The 5 frames that follow
    // bring the new wait to 1.2 s, past its 1 s.
    Frames(7);  // a fresh second: the old wait would have ended by now
    ExpectAt(body, {0, 0, 0});
    EXPECT_FALSE(spike.MovingSequence());
    Frames(5);
    EXPECT_GT(body.Position().x, 0);
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST_F(HazardTest, ResetWhileTravellingGoesBackAtOnceAndKeepsTheSpin) {
    // A slow turn keeps the angle far below 360 degrees for the whole test, so a later angle can
    // be compared as simply greater.
    auto& spike = Spike({{"moveDuration", 1.0f}, {"rotateDuration", 3.0f}});
    Frames(5);
    float angle = SpinAngle();
    spike.ResetState();
    ExpectAt(body, {0, 0, 0});
    EXPECT_FLOAT_EQ(SpinAngle(), angle);
    Frames(1);
    ExpectAt(body, {0.4f, 0, 0});
    EXPECT_GT(SpinAngle(), angle);
    EXPECT_EQ(tweens.ActiveCount(), 2);
}

TEST_F(HazardTest, NoDelayMeansNoRoutine) {
    // A negative delay counts as none: the move is built on the first frame and the routine handle
    // stays empty.
    auto& spike = Spike({{"startDelay", -1.0f}});
    Frames(1);
    EXPECT_FALSE(spike.DelayStartRoutine());
    EXPECT_TRUE(spike.MovingSequence().IsActive());
}

// The wait runs even though no move will follow. 6 frames are 0.6 s, well past the 0.3 s, and
// still no sequence has been built.
TEST_F(HazardTest, DelayWithoutMoveWaitsAndBuildsNothing) {
    auto& spike = Spike({{"startDelay", 0.3f}, {"doMove", false}});
    Frames(1);
    EXPECT_TRUE(runtime.Routines().IsRunning(spike.DelayStartRoutine()));
    Frames(5);
    EXPECT_FALSE(runtime.Routines().IsRunning(spike.DelayStartRoutine()));
    EXPECT_FALSE(spike.MovingSequence());
    EXPECT_EQ(tweens.ActiveCount(), 1);  // only the spin
}

TEST_F(HazardTest, ReversedSpikeResetsToTheContentsEndPoint) {
    auto& spike = Spike({{"reverse", true}});
    Frames(3);
    // After the first frame the points are swapped, so the start that a reset returns to is the
    // content's end point at x = 4.
    spike.ResetState();
    ExpectAt(body, {4, 0, 0});
}

TEST_F(HazardTest, NothingAdvancesWhileTheGameIsPaused) {
    Plate({{"moveDuration", 1.0f}});
    Node& other = scene.CreateNode("other", &environment);
    Node& ball = scene.CreateNode("ball", &other);
    // The plate already moves the body, so the spike gets a node of its own. It has to be in the
    // map before Make looks the name up.
    ids["ball"] = &ball;
    auto& spike = Make<MovingSpike>(
        other, {{"startPoint", "#start"}, {"endPoint", "#end"}, {"spike", "#ball"}, {"startDelay", 0.2f}});
    Frames(1);
    Vec3 plate = body.Position();
    float angle = ball.LocalEulerAngles().z;
    runtime.GetClock().SetTimeScale(0);
    // 20 frames of 0.1 s would be ten times the delay of 0.2 s. With a time scale of 0 the wait
    // must still be running and no move built.
    Frames(20);
    EXPECT_EQ(body.Position(), plate);
    EXPECT_EQ(ball.LocalEulerAngles().z, angle);
    EXPECT_TRUE(runtime.Routines().IsRunning(spike.DelayStartRoutine()));
    EXPECT_FALSE(spike.MovingSequence());
}

TEST_F(HazardTest, DestroyedSpikeEndsItsMoveWaitAndSpin) {
    // A delay of 5 s is far longer than the test, so the wait can only end because the node is
    // destroyed.
    auto& waiting = Spike({{"startDelay", 5.0f}});
    Frames(2);
    RoutineHandle wait = waiting.DelayStartRoutine();
    scene.Destroy(holder);
    Frames(1);
    EXPECT_FALSE(runtime.Routines().IsRunning(wait));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(HazardTest, HazardWithoutItsPointsStandsStillAndSaysSo) {
    log::Capture capture;
    auto& spike = Make<MovingSpike>(holder, {{"spike", "#spike"}});
    Frames(2);
    // Without its points a reset must not move the body either. The warning names the holder, the
    // node the component sits on, not the spike it would have moved.
    spike.ResetState();
    ExpectAt(body, {9, 9, 0});
    EXPECT_TRUE(capture.Has(log::Level::Warn, "Hazard \"holder\" stands still: its start point is not set"));
}

}  // namespace
}  // namespace kl
