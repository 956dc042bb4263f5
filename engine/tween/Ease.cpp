/*
 * Computes eased progress from one in curve per family. ApplyEase settles the ends and the linear
 * case, splits the enum value into a family and a variant, and derives the out and in-out curves
 * by mirroring and halving In. This arithmetic and the name lookups both rest on the order of the
 * Ease enum, so the enum, Family and the name table must change together.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kl {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Overshoot of the back curves; the in-out curve overshoots by the same share on each half.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// Periods of the elastic curves, in tenths of the curve's length.
constexpr float kElasticPeriod = 3.0f;
constexpr float kElasticInOutPeriod = 4.5f;

// Indexed by the enum's value, so the order must match it. A forgotten name still compiles: later
// names shift and the last entry is left empty.
constexpr std::array<std::string_view, static_cast<int>(Ease::Count)> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

// The families in enum order; each has an in, an out and an in-out curve.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };

// Four parabolas that meet at height 1. As n equals d squared, an arc reaches 1 at its edges: at t
// = 2/d the second gives 0.5 * 0.5 + 0.75 and the third 0.25 * 0.25 + 0.9375. `top` is the lowest
// value of its arc.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    auto arc = [](float u, float centre, float top) { u -= centre / d; return n * u * u + top; };
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return arc(t, 1.5f, 0.75f);
    if (t < 2.5f / d) return arc(t, 2.25f, 0.9375f);
    return arc(t, 2.625f, 0.984375f);
}

// The in curve of a family; `inOut` picks the constants of the in-out curve's halves.
float In(Family family, float t, bool inOut) {
    switch (family) {
        case Family::Sine: return 1 - std::cos(t * kPi / 2);
        case Family::Quad: return t * t;
        case Family::Cubic: return t * t * t;
        case Family::Quart: return t * t * t * t;
        case Family::Quint: return t * t * t * t * t;
        case Family::Expo: return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Family::Circ: return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
        case Family::Back: {
            float s = inOut ? kBackInOutOvershoot : kBackOvershoot;
            // Ends at (s + 1) - s = 1, and is negative until t = s / (s + 1), about 0.63 with the
            // plain overshoot.
            return (s + 1) * t * t * t - s * t * t;
        }
        case Family::Elastic: {
            if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
            float period = inOut ? kElasticInOutPeriod : kElasticPeriod;
            float u = 10 * t - 10;
            // The quarter-period shift makes the wave land on 1: at t = 1, u is 0 and the sine is
            // that of -pi/2.
            return -std::pow(2.0f, u) * std::sin((u - period / 4) * 2 * kPi / period);
        }
        case Family::Bounce: return 1 - OutBounce(1 - t);
    }
    return t;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear || ease >= Ease::Count) return t;
    // OutCubic is 8, so index is 7: 7 / 3 = 2 picks Cubic and 7 % 3 = 1 the out curve.
    int index = static_cast<int>(ease) - 1;
    auto family = static_cast<Family>(index / 3);
    switch (index % 3) {
        case 0: return In(family, t, false);
        case 1: return 1 - In(family, 1 - t, false);
        default:
            // Each half is an in curve at double speed and half height, the second one mirrored.
            // InOutQuad gives 0.125 at t = 0.25 and 0.875 at t = 0.75.
            return t < 0.5f ? In(family, 2 * t, true) / 2 : 1 - In(family, 2 - 2 * t, true) / 2;
    }
}

std::string_view EaseName(Ease ease) {
    int index = static_cast<int>(ease);
    return index >= 0 && index < static_cast<int>(kNames.size()) ? kNames[index] : "";
}

std::optional<Ease> EaseFromName(std::string_view name) {
    auto it = std::find(kNames.begin(), kNames.end(), name);
    if (it == kNames.end()) return std::nullopt;
    return static_cast<Ease>(it - kNames.begin());
}

}  // namespace kl
