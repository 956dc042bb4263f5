#pragma once
// How the rope's control point follows the player's input, one physics step at a time.
// The box is in world units and the same on every stage: it just fits the portrait
// picture, so the anchor can never be steered out of sight.
#include "engine/scene/Math.h"

namespace kl {

struct ControlBox {
    static constexpr float kMinX = -2.5f;
    static constexpr float kMaxX = 2.5f;
    static constexpr float kMinY = 5.0f;
    static constexpr float kMaxY = 14.0f;
};

// What one input source (h, v in [-1, 1]) adds in one step: (h × speed × step, v × speed × step).
Vec2 ControlDelta(Vec2 axes, float moveSpeed, float stepSeconds);

// The control point after a step of `delta` from `current`. Each axis is decided alone: a
// step that would leave the box is dropped for that axis (the point does not stop on the
// bound); the bounds belong to the box. z is kept.
Vec3 StepInsideBox(Vec3 current, Vec2 delta);

}  // namespace kl
