#include "engine/ui/Button.h"

#include "engine/render/Camera.h"
#include "engine/render/Platform.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenGroup.h"

#include <algorithm>
#include <cmath>

namespace kl {

namespace {

// The pointer's place in UI units, or nothing when no camera draws the UI or there is no screen.
std::optional<Vec2> UiPoint(const Scene& scene, Vec2 screen) {
    const Camera* camera = CameraFor(scene, Layer::UI);
    ScreenSize size = scene.GetServices().platform.Size();
    if (camera == nullptr || !size.HasArea()) return std::nullopt;
    Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0}, size);
    return Vec2{world.x, world.y};
}

}  // namespace

Vec2 Button::UiSize() const {
    if (size.x == 0 && size.y == 0)
        if (const Image* image = Get<Image>()) return image->UiSize();
    Vec3 scale = GetNode().WorldScale();
    return {std::abs(size.x * scale.x), std::abs(size.y * scale.y)};
}

int Button::SortOrder() const {
    const Image* image = Get<Image>();
    return image != nullptr ? image->SortOrder() : 0;
}

bool Button::Contains(Vec2 ui) const {
    Vec3 centre = GetNode().Position();
    Vec2 half = UiSize() * 0.5f;
    return std::abs(ui.x - centre.x) <= half.x && std::abs(ui.y - centre.y) <= half.y;
}

Button* Button::TopmostAt(const Scene& scene, Vec2 screen) {
    auto ui = UiPoint(scene, screen);
    if (!ui) return nullptr;
    Button* top = nullptr;
    for (Button* button : scene.FindAll<Button>()) {
        if (!button->IsActiveAndEnabled() || !ScreenGroup::BlocksInputAbove(button->GetNode())) continue;
        if (!button->Contains(*ui)) continue;
        // Hierarchy order: a later button of the same order lies on top.
        if (top == nullptr || button->SortOrder() >= top->SortOrder()) top = button;
    }
    return top;
}

void Button::OnCreate() {
    Input& input = GetScene().GetServices().input;
    input.OnPointerDown.Add(Bind(this, &Button::PointerDown));
    input.OnPointerUp.Add(Bind(this, &Button::PointerUp));
}

void Button::OnDestroyed() {
    Input& input = GetScene().GetServices().input;
    input.OnPointerDown.Remove(Bind(this, &Button::PointerDown));
    input.OnPointerUp.Remove(Bind(this, &Button::PointerUp));
}

void Button::PointerDown(const PointerEvent& event) {
    // A locked button takes the press too: only its OnClick stays quiet.
    if (pointer_ || !IsActiveAndEnabled()) return;
    if (TopmostAt(GetScene(), event.position) == this) pointer_ = event.id;
}

void Button::PointerUp(const PointerEvent& event) {
    if (pointer_ != event.id) return;
    pointer_.reset();
    if (IsActiveAndEnabled() && TopmostAt(GetScene(), event.position) == this) Click();
}

bool Button::Interactable() const { return ScreenGroup::InteractableAbove(GetNode()); }

void Button::Click() {
    if (Interactable()) OnClick.Raise();
    // A handler may add components to the node: call those that were there at the click.
    std::vector<Component*> components;
    for (auto& component : GetNode().Components()) components.push_back(component.get());
    for (Component* component : components)
        if (!component->IsMarkedForDestroy()) component->OnPointerClick();
}

}  // namespace kl
