#pragma once
// A rectangle of the user interface the player clicks: `size` UI units centred on its node
// (the size of the Image on its node when (0, 0)), times the node's scale. A click is a
// pointer pressed and released inside the rectangle, read from kl::Input's pointer events
// and turned into UI units through the camera that sees the UI layer. It counts while the
// button is active and enabled. It raises OnClick (whose handlers content names under
// "onClick", and code adds at run time) only while every screen group above it is
// interactable, then calls OnPointerClick on every component of the button's node either
// way, so a click on a locked button still reaches them (its click sound plays).
//
// Where buttons overlap, the pointer meets the topmost: the highest sort order (that of the
// Image on the button's node, else 0), equal orders the latest in hierarchy order. Buttons
// under a screen group that does not block input are passed through.
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

#include <optional>

namespace kl {

namespace content {
template <class T>
class Fields;
}

class Button : public Component {
public:
    static void Describe(content::Fields<Button>& f);

    Event<> OnClick;

    Vec2 Size() const { return size; }
    void SetSize(Vec2 s) { size = s; }
    // The rectangle's size in UI units as hit-tested, the node's scale included.
    Vec2 UiSize() const;
    int SortOrder() const;
    // Whether the rectangle holds `ui`, a point in the UI camera's units.
    bool Contains(Vec2 ui) const;
    // The button a pointer at `screen` pixels would press, or null.
    static Button* TopmostAt(const Scene& scene, Vec2 screen);

    void OnCreate() override;
    void OnDestroyed() override;

private:
    void PointerDown(const PointerEvent& event);
    void PointerUp(const PointerEvent& event);
    bool Interactable() const;
    void Click();

    Vec2 size;

    std::optional<std::int64_t> pointer_;  // the pointer pressed on this button
};

}  // namespace kl
