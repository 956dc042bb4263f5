/*
 * Checks the two pure functions that move the control point: one turns input axes into a step, the
 * other applies that step within a box. The tables pin down a box from -2.5 to 2.5 in x and from 5
 * to 14 in y, with its bounds included. No runtime or scene is needed, and each case carries a
 * text that names it when it fails.
 */
#include "game/stage/ControlLaw.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

struct BoxCase {
    const char* what;
    Vec3 from;
    Vec2 delta;
    Vec3 expected;
};

class ControlBoxCases : public testing::TestWithParam<BoxCase> {};

TEST_P(ControlBoxCases, StepStaysInsideTheBox) {
    const BoxCase& c = GetParam();
    Vec3 got = StepInsideBox(c.from, c.delta);
    EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.what;
    EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.what;
    EXPECT_FLOAT_EQ(got.z, c.expected.z) << c.what;
}

// A step that would leave the box is dropped, not shortened: 2.4 + 0.2 = 2.6 lies past 2.5, so x
// stays 2.4 and does not become 2.5. Each axis is judged alone, which is why a diagonal step at a
// wall still slides along it. In the bound cases the float sums round to the bound itself, so they
// test that it is included.
INSTANTIATE_TEST_SUITE_P(
    Box, ControlBoxCases,
    testing::Values(
        BoxCase{"a step past the right wall is dropped", {2.4f, 9, 0}, {0.2f, 0}, {2.4f, 9, 0}},
        BoxCase{"a smaller step onto the wall is taken", {2.4f, 9, 0}, {0.1f, 0}, {2.5f, 9, 0}},
        BoxCase{"the left bound belongs to the box", {-2.4f, 9, 0}, {-0.1f, 0}, {-2.5f, 9, 0}},
        BoxCase{"the top bound belongs to the box", {0, 13.9f, 0}, {0, 0.1f}, {0, 14, 0}},
        BoxCase{"just below the floor is dropped", {0, 5.0f, 0}, {0, -0.01f}, {0, 5.0f, 0}},
        BoxCase{"the floor itself is accepted", {0, 5.1f, 0}, {0, -0.1f}, {0, 5.0f, 0}},
        BoxCase{"diagonal at the wall moves y only", {2.5f, 9, 0}, {0.1f, 0.1f}, {2.5f, 9.1f, 0}},
        BoxCase{"diagonal at the ceiling moves x only", {1, 14, 0}, {-0.1f, 0.1f}, {0.9f, 14, 0}},
        BoxCase{"z is kept", {0, 9, 3}, {0.1f, 0.1f}, {0.1f, 9.1f, 3}},
        BoxCase{"no input, no move", {1, 9, 0}, {0, 0}, {1, 9, 0}}));

struct DeltaCase {
    const char* what;
    Vec2 axes;
    float speed;
    Vec2 expected;
};

class ControlDeltaCases : public testing::TestWithParam<DeltaCase> {};

// One physics step's move of the control point, before the box has its say.
TEST_P(ControlDeltaCases, DeltaIsAxisTimesSpeedTimesStep) {
    const DeltaCase& c = GetParam();
    Vec2 got = ControlDelta(c.axes, c.speed, 0.02f);
    EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.what;
    EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.what;
}

// With the step of 0.02 used above, 1 * 4 * 0.02 = 0.08 and -0.5 * 4 * 0.02 = -0.04.
INSTANTIATE_TEST_SUITE_P(
    Delta, ControlDeltaCases,
    testing::Values(DeltaCase{"each axis scales by speed and step", {1, -0.5f}, 4, {0.08f, -0.04f}},
                    DeltaCase{"a speed of 0 never moves, whatever the keys", {1, 1}, 0, {0, 0}}));

TEST(ControlLaw, StartOutsideTheBoxStaysUntilAStepLandsInside) {
    // A point placed outside by content cannot creep along outside; one step inside works.
    EXPECT_EQ(StepInsideBox({3, 15, 0}, {0.1f, 0.1f}), (Vec3{3, 15, 0}));
    // 3 - 0.6 = 2.4 and 15 - 1.5 = 13.5 both land inside, so the step is taken. The step before
    // led to 3.1 and 15.1, both still outside, so neither axis moved.
    EXPECT_FLOAT_EQ(StepInsideBox({3, 15, 0}, {-0.6f, -1.5f}).x, 2.4f);
}

}  // namespace
}  // namespace kl
