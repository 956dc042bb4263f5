/*
 * Turns input axes into a step scaled by speed and time, then applies it to x and y separately,
 * refusing on either axis a step that ends outside the box.
 */
#include "game/stage/ControlLaw.h"

namespace kl {

namespace {
float StepAxis(float value, float delta, float low, float high) {
    float next = value + delta;
    // At x = 2.4 a step of 0.2 would reach 2.6, past 2.5, so x stays 2.4, while y may still move
    // in the same step.
    return (next >= low && next <= high) ? next : value;
}
}  // namespace

Vec2 ControlDelta(Vec2 axes, float moveSpeed, float stepSeconds) {
    return {axes.x * moveSpeed * stepSeconds, axes.y * moveSpeed * stepSeconds};
}

Vec3 StepInsideBox(Vec3 current, Vec2 delta) {
    return {StepAxis(current.x, delta.x, ControlBox::kMinX, ControlBox::kMaxX),
            StepAxis(current.y, delta.y, ControlBox::kMinY, ControlBox::kMaxY), current.z};
}

}  // namespace kl
