/*
 * Turns one pointer's drag into two axis values and draws the result. PointerDown claims a pointer
 * id, Follow recomputes knob_ and value_ from each position, and Release zeroes both. OffsetOf
 * feeds hit testing and dragging alike, in units of the radius, so 1 means the rim in both.
 */
#include "engine/input/Joystick.h"

#include "engine/render/Camera.h"
#include "engine/render/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace kl {

void Joystick::OnCreate() {
    input_ = GetScene().FindService<Input>();
    if (input_ == nullptr) return;
    input_->OnPointerDown.Add(Bind(this, &Joystick::PointerDown));
    input_->OnPointerMove.Add(Bind(this, &Joystick::PointerMove));
    input_->OnPointerUp.Add(Bind(this, &Joystick::PointerUp));
}

void Joystick::OnDestroyed() {
    if (input_ == nullptr) return;
    input_->OnPointerDown.Remove(Bind(this, &Joystick::PointerDown));
    input_->OnPointerMove.Remove(Bind(this, &Joystick::PointerMove));
    input_->OnPointerUp.Remove(Bind(this, &Joystick::PointerUp));
}

void Joystick::PointerDown(const PointerEvent& event) {
    if (pointer_ || PressedAt(GetScene(), event.position) != this) return;
    auto offset = OffsetOf(event.position);
    if (!offset) return;
    pointer_ = event.id;
    Follow(*offset);
}

void Joystick::PointerMove(const PointerEvent& event) {
    // An empty pointer_ differs from every id, so moves with no press, and those of other fingers,
    // stop here.
    if (pointer_ != event.id) return;
    auto offset = OffsetOf(event.position);
    // A joystick disabled or left without a camera drops the pointer for good; dragging resumes
    // only with a new press.
    if (!offset || !IsActiveAndEnabled()) return Release();
    Follow(*offset);
}

void Joystick::PointerUp(const PointerEvent& event) {
    if (pointer_ == event.id) Release();
}

bool Joystick::HitBy(Vec2 screen) const {
    if (!IsActiveAndEnabled()) return false;
    auto offset = OffsetOf(screen);
    return offset && offset->Length() <= 1;
}

std::optional<Vec2> Joystick::OffsetOf(Vec2 screenPoint) const {
    const Camera* camera = CameraFor(GetScene(), layer);
    const Platform* platform = GetScene().FindService<Platform>();
    // The radius check also protects the divisions below from zero.
    if (camera == nullptr || platform == nullptr || radius <= 0) return std::nullopt;
    Vec3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}, platform->Size());
    Vec3 centre = GetNode().Position();
    return Vec2{(world.x - centre.x) / radius, (world.y - centre.y) / radius};
}

void Joystick::Follow(Vec2 offset) {
    float length = offset.Length();
    knob_ = length > 1 ? offset * (1 / length) : offset;
    float reach = std::min(length, 1.0f);
    // A dead zone of 1 always ends here, since reach is at most 1, which keeps the division by 1 -
    // deadZone from being by zero. The length test does the same for 1 / length.
    if (reach <= deadZone || length == 0) {
        value_ = {};
        return;
    }
    // With a dead zone of 0.1, an offset of (0.55, 0) gives 0.45 / 0.9, so x reads 0.5.
    float strength = (reach - deadZone) / (1 - deadZone);
    Vec2 direction = offset * (1 / length);
    value_ = {std::clamp(direction.x * strength, -1.0f, 1.0f), std::clamp(direction.y * strength, -1.0f, 1.0f)};
}

void Joystick::Release() {
    pointer_.reset();
    knob_ = {};
    value_ = {};
}

void Joystick::Draw(Renderer& renderer, const View& view) {
    Vec3 centre = GetNode().Position();
    float pixels = radius * view.PixelsPerUnit();
    renderer.FillCircle(view.ToScreen(centre), pixels, baseColor);
    Vec3 knob = centre + Vec3{knob_.x * radius, knob_.y * radius, 0};
    renderer.FillCircle(view.ToScreen(knob), pixels * knobRadius, knobColor);
}

}  // namespace kl
