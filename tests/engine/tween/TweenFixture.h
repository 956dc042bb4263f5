#pragma once
// A run time on the manual clock, a tintable test drawable, and the expected value of a
// tween at a given frame.
#include "engine/runtime/Runtime.h"
#include "engine/scene/Tinted.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kl {

// The smallest thing a fade can act on.
struct Swatch : Component, Tinted {
    Color color;
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
};

// Holds a float that tweens drive through a getter and a setter, as a sound source's volume.
struct Volume : Component {
    float value = 0;
    Tween FadeTo(float to, float duration) {
        return GetScene().GetServices().tweens.To(*this, [this] { return value; }, [this](float v) { value = v; }, to,
                                               duration);
    }
};

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angles compare round the circle: 359.9999 is near 0.
inline void ExpectAngle(float actual, float expected, float tolerance = 5e-3f) {
    float d = WrapDegrees(actual - expected);
    EXPECT_LT(std::min(d, 360 - d), tolerance) << actual << " is not " << expected;
}

class TweenFixture : public testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    // The value `frames` frames of kFrame into a tween from `a` to `b` over `duration`.
    static float At(float a, float b, int frames, float duration, Ease ease = kDefaultEase) {
        double elapsed = 0;
        for (int i = 0; i < frames; ++i) elapsed += kFrame;
        return a + (b - a) * ApplyEase(ease, static_cast<float>(elapsed / duration));
    }

    void Step(int frames = 1) { runtime.StepFrames(frames, kFrame); }

    Runtime runtime;
    Scene& scene = runtime.GetScene();
    Tweens& tweens = scene.GetServices().tweens;
    Node& node = scene.CreateNode("node");
};

}  // namespace kl
