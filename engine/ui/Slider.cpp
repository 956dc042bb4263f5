/*
 * Turns pointer events from the scene's Input service into a value, and the value into anchors of
 * the fill and handle parts. Changes to the value go through Store, which limits it, redraws the
 * parts and reports whether it differs, so that SetValue can raise the event only on a real
 * change. A drag belongs to the one pointer whose id is in `pointer_`, from its press to its
 * release.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenGroup.h"
#include "engine/ui/UiHit.h"

#include <algorithm>
#include <cmath>

namespace kl {

void Slider::SetValue(float v) {
    if (Store(v)) OnValueChanged.Raise(value);
}

void Slider::SetValueWithoutNotify(float v) { Store(v); }

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    // Sets the same value again, to bring it into the new range and move the parts; listeners hear
    // of it only if the value itself changed.
    SetValue(value);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers = on;
    SetValue(value);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // A reversed range works too: from 10 to 0, the value 7 gives -3 / -10 = 0.3.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetParts(RectTransform* fill, RectTransform* handle) {
    fillRect = fill;
    handleRect = handle;
    ShowValue();
}

bool Slider::Store(float v) {
    float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    v = std::clamp(v, low, high);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value;
    value = v;
    // Done even when the value is unchanged, since the range may not be: 0.5 moves from half to a
    // quarter when the maximum goes from 1 to 2.
    ShowValue();
    return changed;
}

void Slider::ShowValue() {
    float t = NormalizedValue();
    if (fillRect != nullptr) fillRect->SetAnchors(fillRect->AnchorMin(), {t, fillRect->AnchorMax().y});
    if (handleRect != nullptr) handleRect->SetAnchors({t, handleRect->AnchorMin().y}, {t, handleRect->AnchorMax().y});
}

bool Slider::HitBy(Vec2 screen) const { return UiHit(*this, size, screen); }

void Slider::OnCreate() {
    Store(value);
    input_ = GetScene().FindService<Input>();
    if (input_ == nullptr) return;
    input_->OnPointerDown.Add(Bind(this, &Slider::PointerDown));
    input_->OnPointerMove.Add(Bind(this, &Slider::PointerMove));
    input_->OnPointerUp.Add(Bind(this, &Slider::PointerUp));
}

void Slider::OnDestroyed() {
    if (input_ == nullptr) return;
    input_->OnPointerDown.Remove(Bind(this, &Slider::PointerDown));
    input_->OnPointerMove.Remove(Bind(this, &Slider::PointerMove));
    input_->OnPointerUp.Remove(Bind(this, &Slider::PointerUp));
}

bool Slider::Interactable() const {
    return interactable && IsActiveAndEnabled() && ScreenGroup::InteractableAbove(GetNode());
}

void Slider::PointerDown(const PointerEvent& event) {
    if (pointer_ || !Interactable() || PressedAt(GetScene(), event.position) != this) return;
    pointer_ = event.id;
    FollowPointer(event.position);
}

void Slider::PointerMove(const PointerEvent& event) {
    if (pointer_ != event.id) return;
    // Ends the drag for good; becoming interactable again takes a new press.
    if (!Interactable()) return pointer_.reset();
    FollowPointer(event.position);
}

void Slider::PointerUp(const PointerEvent& event) {
    if (pointer_ == event.id) pointer_.reset();
}

void Slider::FollowPointer(Vec2 screen) {
    auto point = CanvasPointAt(GetScene(), screen);
    if (!point) return;
    Rect rect = UiRectOf(GetNode(), size);
    if (rect.width <= 0) return;
    // Only x counts, and a pointer dragged past an edge holds that end. With the rectangle at x
    // 100 and 300 wide, a pointer at 175 gives 0.25, which is 2 in a range of 0 to 8.
    float t = std::clamp((point->x - rect.x) / rect.width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

}  // namespace kl
