#pragma once
// Something on screen that a pointer press can land on: the user interface's images,
// texts and widgets, and the on-screen joystick. A press goes to the topmost target under
// the pointer, the one drawn last: the highest depth of the camera that draws its layer,
// then the highest sort order, then the latest in hierarchy order. From that target it
// climbs to the nearest node, itself included, whose target takes presses (a button, a
// slider, a text field, the joystick); a target that takes none (a picture, a label) just
// stops the press, so whatever lies under it never hears of it.
#include "engine/render/Layer.h"
#include "engine/scene/Math.h"

namespace kl {

class Scene;

class PointerTarget {
public:
    virtual ~PointerTarget() = default;

    // Whether a press at `screen` (pixels, top left) would land here: the target is live,
    // wants the pointer, and its shape holds the point.
    virtual bool HitBy(Vec2 screen) const = 0;
    virtual Layer PointerLayer() const = 0;
    virtual int PointerOrder() const = 0;
    // Whether it acts on the presses it takes, rather than only stopping them.
    virtual bool TakesPresses() const { return false; }

    // The target a press at `screen` goes to, or null when it lands on none or on one
    // that takes no presses and has no such target above it.
    static PointerTarget* PressedAt(const Scene& scene, Vec2 screen);
    // The topmost target under `screen`, whatever it does with presses.
    static PointerTarget* TopmostAt(const Scene& scene, Vec2 screen);
};

}  // namespace kl
