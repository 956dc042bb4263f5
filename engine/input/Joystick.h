#pragma once
// The on-screen joystick: a circle the player drags a knob around with a finger or the
// mouse. It sits at its node's position in the world of the camera that draws its layer
// (the UI camera by default), its radius in that world's units. A press inside the circle
// takes the pointer; until that pointer is lifted its moves set the two axes, the knob's
// offset from the centre over the radius, bounded to the circle. Offsets inside the dead
// zone read 0; beyond it the value grows from 0 at the dead zone's edge to 1 at the rim.
// The press must be the joystick's: a picture or widget drawn over it stops it
// (PointerTarget.h).
#include "engine/input/Input.h"
#include "engine/input/PointerTarget.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"

#include <optional>

namespace kl {

class Joystick : public Component, public Drawable, public PointerTarget {
public:
    static void Describe(content::Fields<Joystick>& f);

    // Each in [-1, 1]; 0 while the joystick is not held.
    float Horizontal() const { return IsActiveAndEnabled() ? value_.x : 0; }
    float Vertical() const { return IsActiveAndEnabled() ? value_.y : 0; }
    bool IsHeld() const { return pointer_.has_value(); }

    float Radius() const { return radius; }
    void SetRadius(float r) { radius = r; }
    // The dead zone as a fraction of the radius.
    float DeadZone() const { return deadZone; }
    void SetDeadZone(float fraction) { deadZone = fraction; }
    void SetLayer(Layer l) { layer = l; }
    void SetSortOrder(int order) { sortOrder = order; }
    void SetColors(Color base, Color knob) {
        baseColor = base;
        knobColor = knob;
    }

    void OnCreate() override;
    void OnDestroyed() override;
    Layer DrawLayer() const override { return layer; }
    int SortOrder() const override { return sortOrder; }
    void Draw(Renderer& renderer, const View& view) override;

    bool HitBy(Vec2 screen) const override;
    Layer PointerLayer() const override { return layer; }
    int PointerOrder() const override { return sortOrder; }
    bool TakesPresses() const override { return true; }

private:
    void PointerDown(const PointerEvent& event);
    void PointerMove(const PointerEvent& event);
    void PointerUp(const PointerEvent& event);
    // The pointer's offset from the centre in radii, or nothing when no camera draws it.
    std::optional<Vec2> OffsetOf(Vec2 screenPoint) const;
    void Follow(Vec2 offset);
    void Release();

    float radius = 90;
    float deadZone = 0.1f;
    float knobRadius = 0.45f;  // a fraction of the radius
    Color baseColor{1, 1, 1, 0.25f};
    Color knobColor{1, 1, 1, 0.6f};
    Layer layer = Layer::UI;
    int sortOrder = 0;

    Input* input_ = nullptr;
    std::optional<std::int64_t> pointer_;
    Vec2 knob_;   // the knob's offset in radii, bounded to the circle
    Vec2 value_;  // the axes, after the dead zone
};

}  // namespace kl
