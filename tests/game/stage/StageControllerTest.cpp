/*
 * Plays whole runs on the fixture's small stage and checks how the controller moves the rope's
 * control point, ends a run and resets it. Most tests call Init, step frames of one physics step
 * each, raise a goal or death event by hand, and then look at parents, colliders, sprites and
 * running tweens. What is true inside an event callback is checked apart from what is true after
 * it, because the order differs between a goal, a death and a quit. A second fixture adds a camera
 * and an on-screen joystick to test input from the pointer.
 */
#include "engine/content/ApplyFields.h"
#include "engine/input/Joystick.h"
#include "engine/log/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/DestinationTrigger.h"
#include "game/stage/EnvironmentInteractor.h"
#include "tests/game/stage/StageFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace kl {
namespace {

using stagetest::kStep;

class StageControllerTest : public stagetest::StageFixture {
protected:
    void SetUp() override {
        // Loads the stage and so has to come before the subscriptions. They belong to this one
        // controller: a test that calls Load again must add its own.
        StageFixture::SetUp();
        controller->OnCompleteCallback.Add([this](bool success) { completions.push_back(success); });
        controller->OnForceQuit.Add([this] { ++forceQuits; });
    }
    // The values stay in force for all later frames until they are injected again.
    void Press(float h, float v) {
        input.InjectAxis("Horizontal", h);
        input.InjectAxis("Vertical", v);
    }
    Vec3 Control() const { return rope->CurrentPosition(); }
    Node& Man() const { return *rope->ManTransform(); }
    EnvironmentInteractor& Marker() const { return *rope->Interactor(); }
    // Raises the trigger's event directly, so no test here depends on the man really reaching the
    // goal.
    void EnterGoal() { On<DestinationTrigger>("goal").OnEnterCallback.Raise(); }
    float Alpha(const std::string& node) const { return On<SpriteRenderer>(node).GetColor().a; }
    bool ColliderEnabled(const std::string& node) const { return On<Collider>(node).Enabled(); }

    // One entry for each completion in the order they came: true for a goal, false for a death.
    // Its length shows whether an outcome was reported twice.
    std::vector<bool> completions;
    int forceQuits = 0;
};

TEST_F(StageControllerTest, KeyboardMovesTheControlPointBySpeedTimesStepOncePlayBegins) {
    Press(1, -1);
    Frames(1);
    EXPECT_EQ(Control(), (Vec3{0, 12, 0}));  // no rope until Init: nothing moves
    controller->Init();
    Frames(1);
    // Speed 4 times a step of 0.02 gives 0.08. The diagonal is not shortened: x and y each move
    // the full 0.08.
    EXPECT_FLOAT_EQ(Control().x, 4 * kStep);
    EXPECT_FLOAT_EQ(Control().y, 12 - 4 * kStep);
    // The rope's own value and the node it controls are separate, so both are checked.
    EXPECT_FLOAT_EQ(rope->ControlledTransform()->Position().x, 4 * kStep);
}

// The box's edges are tabled with the control law; this shows the controller applies it.
TEST_F(StageControllerTest, ControlPointStopsShortOfTheBox) {
    controller->Init();
    Press(1, 1);
    // 200 frames of 0.08 would cover 16 units, far beyond the 2.5 to the side and the 2 upwards
    // that are free.
    Frames(200);
    EXPECT_LE(Control().x, 2.5f);
    // The lower bound proves the point was not stopped early: it must end within one step of the
    // edge, above 2.42.
    EXPECT_GT(Control().x, 2.5f - 4 * kStep);
    EXPECT_LE(Control().y, 14.0f);
    EXPECT_GT(Control().y, 14.0f - 4 * kStep);
}

TEST_F(StageControllerTest, InputAfterTheEndIsIgnored) {
    controller->Init();
    Frames(1);
    controller->ForceQuit();
    // Control() is the rope's own value. The quit has started a tween on the controlled node, so
    // comparing the node's position here would fail.
    Vec3 before = Control();
    Press(-1, -1);
    Frames(10);
    EXPECT_EQ(Control(), before);
}

TEST_F(StageControllerTest, StepDoesNotWaitForTheBeginEvent) {
    int begins = 0;
    controller->OnBeginCallback.Add([&] { ++begins; });
    controller->Init();
    Press(1, 0);
    Frames(1);
    EXPECT_GT(Control().x, 0);
    controller->StartStage();
    EXPECT_EQ(begins, 1);
}

TEST_F(StageControllerTest, DeathEndsTheRunThenTheManFallsAndTheSceneryFades) {
    controller->Init();
    Frames(2);
    Node* manParentAtEvent = nullptr;
    bool endedAtEvent = false;
    int manTweensAtEvent = -1;
    // The state is copied inside the callback, since the fall starts as soon as the subscribers
    // return and would hide what they saw.
    controller->OnCompleteCallback.Add([&](bool) {
        endedAtEvent = controller->Ended();
        manParentAtEvent = Man().Parent();
        manTweensAtEvent = tweens.ActiveCount(Man());
    });
    float y = Man().Position().y;
    float x = Man().Position().x;
    // Taken before the death, because the flight at the end is measured from here: 8 to the right
    // and 8 up.
    Vec3 control = rope->ControlledTransform()->LocalPosition();
    Marker().OnDeadCallback.Raise();

    EXPECT_EQ(completions, (std::vector<bool>{false}));
    EXPECT_TRUE(endedAtEvent);
    EXPECT_EQ(manParentAtEvent, &Named("rope"));  // the subscribers run before he begins to fall
    EXPECT_EQ(manTweensAtEvent, 0);
    EXPECT_EQ(Man().Parent(), stage);
    EXPECT_FALSE(On<Body>("man").Enabled());  // he let go: the tweens alone move him
    // One tween for the fall and one for the spin.
    EXPECT_EQ(tweens.ActiveCount(Man()), 2);
    EXPECT_EQ(tweens.ActiveCount(On<SpriteRenderer>("catSprite")), 1);
    EXPECT_FALSE(ColliderEnabled("goal"));
    EXPECT_FALSE(ColliderEnabled("spike"));
    EXPECT_FALSE(On<Collider>("wall").Enabled());
    EXPECT_TRUE(Named("wall").Components().size() >= 3);

    // The checks follow the animations as they finish: fades and spin by 2 seconds, the fall of 12
    // by 3, the control point's flight by 4.
    Seconds(2);
    EXPECT_FLOAT_EQ(Alpha("goal"), 0);
    EXPECT_FLOAT_EQ(Alpha("catSprite"), 0);
    EXPECT_NEAR(Man().EulerAngles().z, 0, 0.01f);  // 720 degrees: two whole turns
    Seconds(1);
    EXPECT_NEAR(Man().Position().y, y - 12, 1e-3f);
    EXPECT_NEAR(Man().Position().x, x, 1e-4f);  // straight down, whatever the rope does
    Seconds(1);
    Vec3 flown = rope->ControlledTransform()->LocalPosition();
    EXPECT_NEAR(flown.x, control.x + 8, 1e-3f);
    EXPECT_NEAR(flown.y, control.y + 8, 1e-3f);
}

TEST_F(StageControllerTest, OnlyTheFirstColliderOfASpriteNodeIsDisabled) {
    controller->Init();
    controller->ForceQuit();
    auto& components = Named("wall").Components();
    std::vector<bool> enabled;
    for (auto& c : components)
        if (auto* collider = dynamic_cast<Collider*>(c.get())) enabled.push_back(collider->Enabled());
    // The wall carries two colliders, and the end of the run switches off just the one that comes
    // first among its components.
    EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
    EXPECT_TRUE(On<Collider>("plate").Enabled());  // no sprite on its node
}

TEST_F(StageControllerTest, GoalRescuesTheCatBeforeTheEventAndEndsAfterIt) {
    controller->Init();
    Frames(2);
    // Starts as true so that the check below fails if the callback never runs.
    bool endedAtEvent = true;
    Node* catParentAtEvent = nullptr;
    int fadesAtEvent = 0;
    controller->OnCompleteCallback.Add([&](bool) {
        endedAtEvent = controller->Ended();
        catParentAtEvent = Named("cat").Parent();
        fadesAtEvent = tweens.ActiveCount(On<SpriteRenderer>("goal"));
    });
    EnterGoal();
    EXPECT_EQ(completions, (std::vector<bool>{true}));
    // The reverse of a death or a quit, where Ended() already holds inside the event. At a goal
    // the cat has been moved to the man and the fades have begun, but the run ends after the
    // subscribers return.
    EXPECT_FALSE(endedAtEvent);
    EXPECT_EQ(catParentAtEvent, &Man());
    EXPECT_EQ(fadesAtEvent, 1);
    EXPECT_TRUE(controller->Ended());
    EXPECT_EQ(Named("cat").LocalPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(tweens.ActiveCount(On<SpriteRenderer>("catSprite")), 0);  // the cat rides, not fades
    EXPECT_EQ(Man().Parent(), &Named("rope"));
}

TEST_F(StageControllerTest, LeavingEndsTheRunWithoutACompletion) {
    controller->Init();
    bool endedAtEvent = false;
    controller->OnForceQuit.Add([&] { endedAtEvent = controller->Ended(); });
    controller->ForceQuit();
    EXPECT_EQ(forceQuits, 1);
    EXPECT_TRUE(endedAtEvent);
    EXPECT_TRUE(completions.empty());
    // Without a goal nobody carries the cat, so it fades with the scenery while the control point
    // flies off.
    EXPECT_EQ(tweens.ActiveCount(On<SpriteRenderer>("catSprite")), 1);
    EXPECT_EQ(tweens.ActiveCount(*rope->ControlledTransform()), 1);
}

TEST_F(StageControllerTest, OnlyTheFirstOutcomeCounts) {
    controller->Init();
    EnterGoal();
    // The goal entered again, a death and a quit all come after the first outcome, and none of
    // them may add an event or start the fall.
    EnterGoal();
    Marker().OnDeadCallback.Raise();
    controller->ForceQuit();
    EXPECT_EQ(completions, (std::vector<bool>{true}));
    EXPECT_EQ(forceQuits, 0);
    EXPECT_EQ(Man().Parent(), &Named("rope"));  // no death animation
}

TEST_F(StageControllerTest, TabClearsThePlayingStage) {
    controller->Init();
    input.TapKey(Key::Tab);
    Frames(1);
    EXPECT_EQ(completions, (std::vector<bool>{true}));
    EXPECT_EQ(Named("cat").Parent(), &Man());
    input.TapKey(Key::Tab);
    Frames(2);
    EXPECT_EQ(completions.size(), 1u);  // after the end it does nothing
}

// Before Init the controller has no rope and the key is ignored. The tap after Init shows that the
// early one neither ended the run nor disabled the key.
TEST_F(StageControllerTest, TabBeforeTheRopeIsFoundDoesNothing) {
    input.TapKey(Key::Tab);
    Frames(2);
    EXPECT_TRUE(completions.empty());
    EXPECT_FALSE(controller->Ended());
    controller->Init();
    input.TapKey(Key::Tab);
    Frames(1);
    EXPECT_EQ(completions, (std::vector<bool>{true}));
}

TEST_F(StageControllerTest, ResetAfterADeathRestoresTheRopeAndHazardsButNotTheFades) {
    controller->Init();
    Frames(1);
    // Noted before the axes are pressed, as the place the link must return to after it has swung
    // and the control point has flown.
    Vec3 link = Named("link").Position();
    Press(1, 0);
    Frames(20);
    Marker().OnDeadCallback.Raise();
    // Long enough for the fades to be over, so the reset meets sprites at alpha 0 and must leave
    // them there.
    Seconds(2.5f);
    controller->ResetGame();
    EXPECT_FALSE(controller->Ended());
    EXPECT_EQ(Control(), (Vec3{0, 12, 0}));
    EXPECT_NEAR(Named("link").Position().x, link.x, 1e-4f);
    EXPECT_NEAR(Named("link").Position().y, link.y, 1e-4f);
    EXPECT_NEAR(Named("plate").Position().x, -1, 1e-4f);
    EXPECT_FLOAT_EQ(Alpha("goal"), 0);
    EXPECT_FLOAT_EQ(Alpha("catSprite"), 0);
    EXPECT_FALSE(ColliderEnabled("spike"));
    EXPECT_EQ(Man().Parent(), stage);  // stays where the fall left him
    EXPECT_TRUE(On<Body>("man").Enabled());  // but hangs from the rope again
    Press(1, 0);
    Frames(1);
    // One step from x = 0 again, so the reset cleared the earlier movement and reopened the
    // controls.
    EXPECT_FLOAT_EQ(Control().x, 4 * kStep);  // playing again
}

TEST_F(StageControllerTest, TheCarriedCatIsDrawnOverTheMan) {
    // As the stages order them while the cat waits in its goal: behind the man.
    On<SpriteRenderer>("man").SetSortOrder(4);
    On<SpriteRenderer>("catSprite").SetSortOrder(2);
    controller->Init();
    Frames(1);
    EnterGoal();
    // Compares the two orders and names no number: the cat must end up above the man's 4, by
    // whatever amount.
    EXPECT_GT(On<SpriteRenderer>("catSprite").SortOrder(), On<SpriteRenderer>("man").SortOrder());
}

TEST_F(StageControllerTest, ACatAlreadyDrawnOverTheManKeepsItsOrder) {
    On<SpriteRenderer>("man").SetSortOrder(4);
    On<SpriteRenderer>("catSprite").SetSortOrder(9);
    controller->Init();
    Frames(1);
    EnterGoal();
    // 9 is already above 4; raising it anyway would change an order the stage had chosen.
    EXPECT_EQ(On<SpriteRenderer>("catSprite").SortOrder(), 9);
}

TEST_F(StageControllerTest, ACatThatFadesStaysWhereItWasDrawn) {
    On<SpriteRenderer>("man").SetSortOrder(4);
    On<SpriteRenderer>("catSprite").SetSortOrder(2);
    controller->Init();
    Frames(1);
    Marker().OnDeadCallback.Raise();
    EXPECT_EQ(On<SpriteRenderer>("catSprite").SortOrder(), 2);
}

TEST_F(StageControllerTest, ResetAfterAGoalLeavesTheCatOnTheMan) {
    controller->Init();
    Frames(1);
    EnterGoal();
    Seconds(1);
    controller->ResetGame();
    EXPECT_EQ(Named("cat").Parent(), &Man());
    // The reset lets a new outcome count, and a second rescue must work although the cat already
    // hangs on the man.
    EnterGoal();
    EXPECT_EQ(completions, (std::vector<bool>{true, true}));
}

TEST_F(StageControllerTest, DestroyStopsTheEndAnimationsWhereTheyStand) {
    controller->Init();
    Frames(1);
    Marker().OnDeadCallback.Raise();
    // Stops in the middle: after one second the fades, the fall and the flight are all still under
    // way.
    Seconds(1);
    // The controller's destroy step alone, so the animated parts stay to be looked at. It
    // runs at the end of the frame.
    scene.Destroy(*controller);
    Frames(1);
    // Read after the frame in which the destroy takes effect, so later values are compared with
    // the place where the animations were cut off.
    float alpha = Alpha("goal");
    float y = Man().Position().y;
    Vec3 control = rope->ControlledTransform()->Position();
    EXPECT_GT(alpha, 0);
    EXPECT_EQ(tweens.ActiveCount(On<SpriteRenderer>("goal")), 0);
    EXPECT_EQ(tweens.ActiveCount(On<SpriteRenderer>("catSprite")), 0);
    EXPECT_EQ(tweens.ActiveCount(Man()), 0);
    EXPECT_EQ(tweens.ActiveCount(*rope->ControlledTransform()), 0);
    // With the second already played this makes 4, by which time all of them would have finished
    // had they gone on.
    Seconds(3);
    EXPECT_FLOAT_EQ(Alpha("goal"), alpha);  // never completed
    EXPECT_GT(Man().Position().y, y - 12);
    EXPECT_NEAR(rope->ControlledTransform()->Position().x, control.x, 0.05f);
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST_F(StageControllerTest, DestroyingTheWholeStageMidAnimationLeavesNothingRunning) {
    controller->Init();
    EnterGoal();
    Seconds(0.5f);
    scene.Destroy(*stage);
    Frames(1);
    // Counts the tweens of the whole runtime, since the animated nodes are gone and cannot be
    // asked one by one.
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST_F(StageControllerTest, StageMissingItsPartsSaysSoAndStillEnds) {
    // Has to be in place before Load and Init, whose warnings it collects.
    log::Capture capture;
    Load(R"({"nodes": [{"id": "bare", "name": "Bare", "components": [{"type": "StageController"}]}]})");
    controller->Init();
    EXPECT_TRUE(capture.Has(log::Level::Warn,
                            "Stage \"Bare\" in test-stage.json has no active rope: the control point cannot move"));
    EXPECT_TRUE(capture.Has(log::Level::Warn, "Stage \"Bare\" in test-stage.json names no cat"));
    EXPECT_TRUE(capture.Has(log::Level::Warn, "Stage \"Bare\" in test-stage.json names no environment root"));
    int quits = 0;
    controller->OnForceQuit.Add([&] { ++quits; });
    Press(1, 1);
    Frames(2);
    // Without a rope there is no man, and the answer is the origin.
    EXPECT_EQ(controller->GetManPosition(), (Vec2{0, 0}));
    controller->ForceQuit();
    Frames(2);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(controller->Ended());
}

TEST_F(StageControllerTest, ManPositionDropsZ) {
    controller->Init();
    Man().SetPosition({1, 9, 5});
    EXPECT_EQ(controller->GetManPosition(), (Vec2{1, 9}));
}

TEST_F(StageControllerTest, TimeThresholds) {
    EXPECT_EQ(controller->GetTimeThresholds(3), 10);
    EXPECT_EQ(controller->GetTimeThresholds(2), 30);
    EXPECT_EQ(controller->GetTimeThresholds(1), 999);
    // Any other count has no limit left to pass.
    for (int outside : {0, -1, 4, 100}) EXPECT_EQ(controller->GetTimeThresholds(outside), std::numeric_limits<int>::max());
    // The list runs from one star to three, so three stars read the last entry: 5 from {60, 20,
    // 5}.
    ASSERT_TRUE(content::ApplyFields(*controller, {{"timeThresholds", {60, 20, 5}}}));
    EXPECT_EQ(controller->GetTimeThresholds(3), 5);
}

// The on-screen joystick on the world layer: one unit of radius at (0, 6), pressed in the
// middle and dragged a full radius to the right.
class JoystickControlTest : public stagetest::StageFixture {
protected:
    // HoldFullRight gives its points in pixels of exactly this screen size.
    JoystickControlTest() : StageFixture({Display::Headless, 540, 960}) {}
    void SetUp() override {
        StageFixture::SetUp();
        Node& cameraNode = scene.CreateNode("Camera");
        cameraNode.SetPosition({0, 9.5f, -10});
        // Size 5 is half the visible height, so 10 units fill 960 pixels. The camera's y of 9.5
        // sits at pixel 480, and y = 6 lies 3.5 units or 336 pixels further down, at 816.
        cameraNode.Add<Camera>().SetOrthographicSize(5);
        Node& stick = scene.CreateNode("Joystick");
        stick.SetPosition({0, 6, 0});
        joystick = &stick.Add<Joystick>();
        joystick->SetRadius(1);
        joystick->SetLayer(Layer::World);
    }
    void HoldFullRight() {
        // 96 pixels per unit on a 960-pixel-high screen; (0, 6) is at (270, 816).
        input.InjectPointer(PointerPhase::Down, 1, {270, 816});
        input.InjectPointer(PointerPhase::Move, 1, {270 + 96, 816});
    }
    // Belongs to its node and dangles once that node is destroyed.
    Joystick* joystick = nullptr;
};

TEST_F(JoystickControlTest, KeyboardAndJoystickAddUp) {
    controller->Init();
    controller->SetJoystick(joystick);
    HoldFullRight();
    input.InjectAxis("Horizontal", 1);
    Frames(1);
    // Checked first, so that a wrong mapping from pixels to the world shows here and not as a
    // wrong speed.
    ASSERT_FLOAT_EQ(joystick->Horizontal(), 1);
    // The sum of both inputs is not cut back to 1: the point moves 0.16 in one step.
    EXPECT_FLOAT_EQ(rope->CurrentPosition().x, 2 * 4 * kStep);
}

TEST_F(JoystickControlTest, JoystickAloneAndAGoneJoystickIsSkipped) {
    controller->Init();
    controller->SetJoystick(joystick);
    HoldFullRight();
    Frames(1);
    EXPECT_FLOAT_EQ(rope->CurrentPosition().x, 4 * kStep);
    scene.Destroy(joystick->GetNode());
    Frames(1);  // the joystick goes at the end of this frame
    // The pointer is still held down. A joystick that went on counting would move x by 0.16 over
    // the next two frames.
    float x = rope->CurrentPosition().x;
    Frames(2);
    EXPECT_FLOAT_EQ(rope->CurrentPosition().x, x);
}

}  // namespace
}  // namespace kl
