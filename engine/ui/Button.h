#pragma once
// A rectangle of the user interface the player clicks: its node's RectTransform, or `size`
// UI units centred on its node (the size of the Image on its node when (0, 0)), times the
// node's scale. A click is a pointer pressed and released on the button, read from
// kl::Input's pointer events and turned into UI units through the camera that sees the UI
// layer; the press must be the button's (PointerTarget.h: the topmost target under the
// pointer is the button, or a picture or label on it or below it). It counts while the
// button is active and enabled. It raises OnClick (whose handlers content names under
// "onClick", and code adds at run time) only while the button itself and every screen
// group above it are interactable, then calls OnPointerClick on every component of the
// button's node either way, so a click on a locked button still reaches them (its click
// sound plays).
//
// A button that is not interactable tints the Image on its node with `disabledColor`;
// while pressed it shrinks a little and springs back when let go.
#include "engine/input/Input.h"
#include "engine/input/PointerTarget.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

#include <optional>

namespace kl {

namespace content {
template <class T>
class Fields;
}

class Button : public Component, public PointerTarget {
public:
    static void Describe(content::Fields<Button>& f);

    Event<> OnClick;

    Vec2 Size() const { return size; }
    void SetSize(Vec2 s) { size = s; }
    // The rectangle's size in UI units as hit-tested, the node's scale included.
    Vec2 UiSize() const;
    // Its own flag, apart from the screen groups above it.
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool on);
    bool IsPressed() const { return pointer_.has_value(); }

    bool HitBy(Vec2 screen) const override;
    Layer PointerLayer() const override { return Layer::UI; }
    int PointerOrder() const override;
    bool TakesPresses() const override { return true; }

    void OnCreate() override;
    void OnDestroyed() override;

private:
    void PointerDown(const PointerEvent& event);
    void PointerUp(const PointerEvent& event);
    bool Interactable() const;
    void Click();
    void ShowState();
    void Squeeze(bool pressed);

    Vec2 size;
    bool interactable = true;
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    Input* input_ = nullptr;
    std::optional<std::int64_t> pointer_;  // the pointer pressed on this button
    Vec3 restingScale_{1, 1, 1};
};

}  // namespace kl
