/*
 * Pins down the easing curves as pure functions of progress, from 0 to 1, and the mapping between
 * eases and their names. The general tests walk the enum by number up to Count, so a newly added
 * ease is covered as soon as it has a value below Count. Sample values then fix the shape of
 * single curves, and a symmetry test ties the In and Out curves together.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kl {
namespace {

constexpr int kEaseCount = static_cast<int>(Ease::Count);

TEST(EaseTest, EveryEaseRunsFromZeroToOneAndClampsOutside) {
    for (int i = 0; i < kEaseCount; ++i) {
        auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(ease)));
        // The ends are compared exactly, since tweens promise to land on their end value. A bare
        // formula may miss them: 2^(10t - 10), which fits the InExpo sample below, gives about
        // 0.001 at 0.
        EXPECT_EQ(ApplyEase(ease, 0), 0.0f);
        EXPECT_EQ(ApplyEase(ease, 1), 1.0f);
        EXPECT_EQ(ApplyEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(ApplyEase(ease, 1.5f), 1.0f);
        // Each curve is continuous at its ends (the circle's is steep there).
        EXPECT_NEAR(ApplyEase(ease, 1e-6f), 0.0f, 0.01f);
        EXPECT_NEAR(ApplyEase(ease, 1 - 1e-6f), 1.0f, 0.01f);
    }
}

TEST(EaseTest, CurvesHaveTheirKnownValues) {
    const float pi = std::numbers::pi_v<float>;
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // An InOut curve is its In curve at double speed and half height, then the mirror image:
    // InOutQuad at 0.25 is 0.5 * 0.5 / 2 = 0.125. InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. The
    // Back and Elastic samples lie outside 0 to 1 on purpose, as those curves overshoot between
    // their ends.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InSine, 0.5f, 1 - std::cos(pi / 4)},
        {Ease::OutSine, 0.5f, std::sin(pi / 4)},
        {Ease::InOutSine, 0.25f, (1 - std::cos(pi / 4)) / 2},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 1 - 0.03125f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 1 - 0.03125f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, OutCurvesMirrorInCurves) {
    // Relies on the order of the enum: from value 1 on it runs in groups of three, with an In
    // curve first and its Out curve next. An ease inserted inside a group would pair the wrong
    // curves here.
    for (int i = 1; i < kEaseCount; i += 3) {
        auto in = static_cast<Ease>(i);
        auto out = static_cast<Ease>(i + 1);
        SCOPED_TRACE(std::string(EaseName(in)));
        for (float t : {0.1f, 0.37f, 0.8f}) EXPECT_NEAR(ApplyEase(out, t), 1 - ApplyEase(in, 1 - t), 1e-5f);
    }
}

TEST(EaseTest, TheDefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int i = 0; i < kEaseCount; ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    }
    EXPECT_EQ(EaseName(Ease::InOutSine), "InOutSine");
    EXPECT_EQ(EaseFromName("Linear"), Ease::Linear);
    EXPECT_EQ(EaseFromName("OutBounce"), Ease::OutBounce);
    EXPECT_EQ(EaseFromName("linear"), std::nullopt);
    EXPECT_EQ(EaseFromName(""), std::nullopt);
    // Count is a bound for loops and not an ease, so its name must not be found.
    EXPECT_EQ(EaseFromName("Count"), std::nullopt);
}

}  // namespace
}  // namespace kl
