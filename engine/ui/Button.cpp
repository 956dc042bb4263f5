/*
 * Turns pointer events into clicks. OnCreate hooks PointerDown and PointerUp to the input service
 * and OnDestroyed unhooks them. In between, `pointer_` holds the id of the pointer that pressed
 * here, and others are ignored until it lifts. A release over the button leads to Click; one
 * elsewhere only ends the press.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenGroup.h"
#include "engine/ui/UiHit.h"

#include <cmath>

namespace kl {

namespace {

constexpr float kPressedScale = 0.94f;

}  // namespace

Vec2 Button::UiSize() const {
    if (size.x == 0 && size.y == 0)
        if (const Image* image = Get<Image>()) return image->UiSize();
    // The absolute value keeps a mirrored node's size positive: a width of 100 at scale -2 gives
    // 200.
    Vec3 scale = GetNode().WorldScale();
    Rect rect = UiRectOf(GetNode(), {std::abs(size.x * scale.x), std::abs(size.y * scale.y)});
    return {rect.width, rect.height};
}

int Button::PointerOrder() const {
    const Image* image = Get<Image>();
    return image != nullptr ? image->SortOrder() : 0;
}

bool Button::HitBy(Vec2 screen) const { return UiHit(*this, UiSize(), screen); }

void Button::SetInteractable(bool on) {
    interactable = on;
    ShowState();
}

void Button::OnCreate() {
    ShowState();
    input_ = GetScene().FindService<Input>();
    if (input_ == nullptr) return;
    input_->OnPointerDown.Add(Bind(this, &Button::PointerDown));
    input_->OnPointerUp.Add(Bind(this, &Button::PointerUp));
}

void Button::OnDestroyed() {
    if (input_ == nullptr) return;
    input_->OnPointerDown.Remove(Bind(this, &Button::PointerDown));
    input_->OnPointerUp.Remove(Bind(this, &Button::PointerUp));
}

void Button::PointerDown(const PointerEvent& event) {
    // A locked button takes the press too: only its OnClick stays quiet.
    if (pointer_ || !IsActiveAndEnabled()) return;
    if (PressedAt(GetScene(), event.position) != this) return;
    pointer_ = event.id;
    Squeeze(true);
}

void Button::PointerUp(const PointerEvent& event) {
    // With no press under way `pointer_` is empty and equals no id, so stray releases stop here.
    if (pointer_ != event.id) return;
    // Cleared before Click, so handlers already see the button as not pressed.
    pointer_.reset();
    Squeeze(false);
    if (IsActiveAndEnabled() && PressedAt(GetScene(), event.position) == this) Click();
}

bool Button::Interactable() const { return interactable && ScreenGroup::InteractableAbove(GetNode()); }

void Button::Click() {
    if (Interactable()) OnClick.Raise();
    // A handler may add components to the node: call those that were there at the click.
    std::vector<Component*> components;
    for (auto& component : GetNode().Components()) components.push_back(component.get());
    // An earlier handler may have marked one of these for destruction, so each is checked just
    // before its call.
    for (Component* component : components)
        if (!component->IsMarkedForDestroy()) component->OnPointerClick();
}

void Button::ShowState() {
    // Only the button's own flag counts here, not the screen groups above it.
    if (Image* image = Get<Image>()) image->SetStateTint(interactable ? Color{} : disabledColor);
}

void Button::Squeeze(bool pressed) {
    Node& node = GetNode();
    if (pressed) {
        // Read at every press, so a scale set while the button was up is the one it returns to.
        restingScale_ = node.LocalScale();
        node.SetLocalScale(restingScale_ * kPressedScale);
    } else {
        node.SetLocalScale(restingScale_);
    }
}

}  // namespace kl
