#pragma once
// Conversions between the scene's values (degrees, Vec2/Vec3) and Box2D's (radians, b2Vec2).
#include "engine/scene/Math.h"

#include <box2d/b2_math.h>

#include <cmath>
#include <numbers>

namespace kl::physics {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline b2Vec2 ToB2(Vec3 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

inline float Radians(float degrees) { return degrees * (std::numbers::pi_v<float> / 180.0f); }
inline float Degrees(float radians) { return radians * (180.0f / std::numbers::pi_v<float>); }

// The same angle in (-pi, pi].
inline float WrapPi(float radians) {
    constexpr float pi = std::numbers::pi_v<float>;
    float a = std::remainder(radians, 2 * pi);
    return a <= -pi ? a + 2 * pi : a;
}

}  // namespace kl::physics
