/*
 * Puts a joystick under a UI camera, feeds it pointer events in screen pixels, and reads back its
 * axes, its held state and its picture. The fixture's helpers queue the events and StepFrame
 * delivers them, so a press and a drag can share one frame. Offsets are measured from the
 * joystick's centre on screen, where y grows downward, while the axes count up as positive.
 */
#include "engine/input/Joystick.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/render/Pictures.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

constexpr float kNear = 1e-4f;

// A 540 x 960 headless screen whose UI camera maps one world unit to one pixel, with a
// joystick of radius 100 and a dead zone of 0.1 at (0, -300): on screen at (270, 780).
class JoystickTest : public testing::Test {
protected:
    JoystickTest() {
        Node& camera = runtime.GetScene().CreateNode("ui camera");
        auto& ui = camera.Add<Camera>();
        // The orthographic size is half the visible height: 960 / 2 = 480 gives one pixel to a
        // world unit. The world's origin is then at (270, 480), and y = -300 lands at 480 + 300 =
        // 780.
        ui.SetOrthographicSize(480);
        ui.SetCulling(CullingMask::UI);
        Node& node = runtime.GetScene().CreateNode("joystick");
        node.SetPosition({0, -300, 0});
        stick = &node.Add<Joystick>();
        stick->SetRadius(100);
        stick->SetDeadZone(0.1f);
    }
    // Queues the event without stepping the frame. Tests with several pointers pass their own ids.
    void Pointer(PointerPhase phase, Vec2 fromCentre, std::int64_t id = Input::kMousePointer) {
        runtime.GetInput().InjectPointer(phase, id, kCentre + fromCentre);
    }
    // Presses at the centre and drags to `fromCentre` in one frame.
    void Drag(Vec2 fromCentre) {
        Pointer(PointerPhase::Down, {});
        Pointer(PointerPhase::Move, fromCentre);
        runtime.StepFrame();
    }

    static constexpr Vec2 kCentre{270, 780};
    // This size is tied to the camera's 480 and to kCentre; change one and the others must follow.
    Runtime runtime{{Display::Headless, 540, 960}};
    Joystick* stick = nullptr;
};

struct Pull {
    const char* name;
    Vec2 screenOffset;  // pixels, y down
    float horizontal;
    float vertical;
};

void PrintTo(const Pull& p, std::ostream* out) { *out << p.name; }

class JoystickPullTest : public JoystickTest, public testing::WithParamInterface<Pull> {};

TEST_P(JoystickPullTest, TheKnobsOffsetOverTheRadiusGivesTheAxes) {
    Drag(GetParam().screenOffset);
    EXPECT_TRUE(stick->IsHeld());
    EXPECT_NEAR(stick->Horizontal(), GetParam().horizontal, kNear);
    EXPECT_NEAR(stick->Vertical(), GetParam().vertical, kNear);
}

// Past the dead zone the pull is rescaled to start at 0: (distance - 10) / (100 - 10), so 55 px
// gives 45 / 90 = 0.5. The distance is bounded by the radius and the direction kept: (-120, -160)
// is 200 px long, is cut to (-60, -80), and reads (-0.6, 0.8) once y is flipped.
INSTANTIATE_TEST_SUITE_P(
    Offsets, JoystickPullTest,
    testing::Values(Pull{"Centre", {0, 0}, 0, 0}, Pull{"InsideTheDeadZone", {5, 0}, 0, 0},
                    Pull{"OnTheDeadZonesEdge", {0, 10}, 0, 0}, Pull{"HalfWayPastTheDeadZone", {55, 0}, 0.5f, 0},
                    Pull{"AtTheRim", {100, 0}, 1, 0}, Pull{"PastTheRimIsBounded", {250, 0}, 1, 0},
                    Pull{"ScreenUpIsPositive", {0, -100}, 0, 1}, Pull{"ScreenDownIsNegative", {0, 55}, 0, -0.5f},
                    Pull{"Diagonal", {-60, 80}, -0.6f, -0.8f}, Pull{"DiagonalPastTheRim", {-120, -160}, -0.6f, 0.8f}),
    [](const testing::TestParamInfo<Pull>& info) { return std::string(info.param.name); });

TEST_F(JoystickTest, LettingGoReturnsToZero) {
    Drag({100, 0});
    // Let go at the rim, so the zeros cannot come from the pointer being back at the centre.
    Pointer(PointerPhase::Up, {100, 0});
    runtime.StepFrame();
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->Horizontal(), 0);
    EXPECT_EQ(stick->Vertical(), 0);
}

TEST_F(JoystickTest, APressOutsideTheCircleIsNotTaken) {
    // One pixel past the radius of 100. The move that follows is inside the circle, but a move
    // alone does not take the joystick.
    Pointer(PointerPhase::Down, {101, 0});
    Pointer(PointerPhase::Move, {50, 0});
    runtime.StepFrame();
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->Horizontal(), 0);
}

TEST_F(JoystickTest, OnlyThePointerThatTookItMovesIt) {
    Pointer(PointerPhase::Down, {}, 1);
    Pointer(PointerPhase::Move, {55, 0}, 1);
    // The second pointer presses the same spot, pulls the other way and lets go. Following it
    // would read -1 or end the hold, instead of the first pointer's 0.5.
    Pointer(PointerPhase::Down, {}, 2);
    Pointer(PointerPhase::Move, {-100, 0}, 2);
    Pointer(PointerPhase::Up, {-100, 0}, 2);
    runtime.StepFrame();
    EXPECT_TRUE(stick->IsHeld());
    EXPECT_NEAR(stick->Horizontal(), 0.5f, kNear);
}

TEST_F(JoystickTest, ADisabledJoystickReadsZeroAndTakesNoPointer) {
    Drag({100, 0});
    stick->SetEnabled(false);
    // Read before the next step: disabling has to zero the axes at once.
    EXPECT_EQ(stick->Horizontal(), 0);
    // Ends the first drag, so that the next one begins with a fresh press.
    Pointer(PointerPhase::Up, {});
    Drag({100, 0});
    EXPECT_FALSE(stick->IsHeld());
}

TEST_F(JoystickTest, ItStopsListeningWhenDestroyed) {
    Input& input = runtime.GetInput();
    // A count of 1 shows that the joystick's listener is the sole one, so the 0 below can only
    // mean that it was removed.
    EXPECT_EQ(input.OnPointerDown.Count(), 1u);
    runtime.GetScene().Destroy(stick->GetNode());
    runtime.StepFrame();
    EXPECT_EQ(input.OnPointerDown.Count(), 0u);
    EXPECT_EQ(input.OnPointerMove.Count(), 0u);
    EXPECT_EQ(input.OnPointerUp.Count(), 0u);
    Drag({50, 0});  // nothing left to reach
}

TEST_F(JoystickTest, ItIsDrawnAsABaseAndAKnobThatFollowsThePointer) {
    stick->SetColors({0, 0, 1, 1}, {1, 0, 0, 1});
    Drag({50, 0});
    auto file = test::ScratchDirectory("joystick") / "frame.png";
    ASSERT_TRUE(runtime.GetRenderer().SaveScreenshot(file));
    test::Png frame(file);
    // The knob (radius 45) is centred 50 px right of the base's centre.
    EXPECT_EQ(frame.At(320, 780), (test::Rgb{255, 0, 0}));
    // The knob's left edge is at 50 - 45 = 5 px right of the centre, so 60 px to the left shows
    // the base. Upwards, 95 px is just inside the base's rim and 105 px just outside it, on the
    // background.
    EXPECT_EQ(frame.At(270 - 60, 780), (test::Rgb{0, 0, 255}));
    EXPECT_EQ(frame.At(270, 780 - 95), (test::Rgb{0, 0, 255}));
    EXPECT_EQ(frame.At(270, 780 - 105), (test::Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace kl
