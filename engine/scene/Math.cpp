/*
 * Builds rotations from degrees, chains them, applies them to vectors, blends them and reads them
 * back as degrees. A product applies its right operand first, which is how the z, x, y order of
 * Euler angles arises. Inverses here are plain conjugates, so the results hold only for unit
 * quaternions.
 */
#include "engine/scene/Math.h"

#include <algorithm>
#include <numbers>

namespace kl {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

Quat AxisAngle(float ax, float ay, float az, float degrees) {
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {ax * s, ay * s, az * s, std::cos(half)};
}
}  // namespace

float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative remainder such as -1e-9 becomes exactly 360 in float after the addition, so
    // it is brought back to 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat Quat::FromEuler(Vec3 d) {
    return AxisAngle(0, 1, 0, d.y) * AxisAngle(1, 0, 0, d.x) * AxisAngle(0, 0, 1, d.z);
}

Vec3 Quat::Euler() const {
    // Rotation matrix entries needed for the z-x-y order.
    float r02 = 2 * (x * z + y * w);
    float r12 = 2 * (y * z - x * w);
    float r22 = 1 - 2 * (x * x + y * y);
    float r10 = 2 * (x * y + z * w);
    float r11 = 1 - 2 * (x * x + z * z);
    float r00 = 1 - 2 * (y * y + z * z);
    float r20 = 2 * (x * z - y * w);
    float ex = std::asin(std::clamp(-r12, -1.0f, 1.0f));
    float ey, ez;
    // Near x = 90 or -90 degrees, y and z turn about the same axis and only their combination can
    // be read, so z is set to 0 and y carries it all.
    if (std::abs(r12) < 0.9999f) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        ey = std::atan2(-r20, r00);
        ez = 0;
    }
    return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

Vec3 Quat::Rotate(Vec3 v) const {
    Quat p{v.x, v.y, v.z, 0};
    Quat r = (*this) * p * Inverse();
    return {r.x, r.y, r.z};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Here sin(theta) is close to zero and dividing by it would lose precision, so blend linearly
    // and restore unit length.
    if (dot > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
               a.w + (b.w - a.w) * t};
        float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
        return {r.x / n, r.y / n, r.z / n, r.w / n};
    }
    float theta = std::acos(dot);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

}  // namespace kl
