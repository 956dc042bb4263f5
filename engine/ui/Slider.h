#pragma once
// A horizontal slider: a value in [minValue, maxValue] that the player sets by pressing on
// the slider's rectangle and dragging; the value follows the pointer's place across the
// rectangle, left edge the minimum, right edge the maximum, from the press on. With
// `wholeNumbers` it takes whole values only. OnValueChanged (content: "onValueChanged")
// hears every change the player or SetValue makes; SetValueWithoutNotify tells no one.
//
// It shows its value by stretching `fillRect` from the left (its anchors' maximum x) and
// by hanging `handleRect` at that fraction of the width. Like a button, it takes presses
// (PointerTarget.h) and stays still while it or a screen group above it is not interactable.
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

class RectTransform;

class Slider : public Component, public PointerTarget {
public:
    static void Describe(content::Fields<Slider>& f);

    Event<float> OnValueChanged;

    float Value() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool on);
    // Where the value lies in the range, 0 to 1.
    float NormalizedValue() const;
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool on) { interactable = on; }
    void SetParts(RectTransform* fill, RectTransform* handle);

    bool HitBy(Vec2 screen) const override;
    Layer PointerLayer() const override { return Layer::UI; }
    int PointerOrder() const override { return sortOrder; }
    bool TakesPresses() const override { return true; }

    void OnCreate() override;
    void OnDestroyed() override;

private:
    void PointerDown(const PointerEvent& event);
    void PointerMove(const PointerEvent& event);
    void PointerUp(const PointerEvent& event);
    bool Interactable() const;
    void FollowPointer(Vec2 screen);
    // `v` clamped to the range and rounded when whole; true when it changed the value.
    bool Store(float v);
    void ShowValue();

    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    bool interactable = true;
    int sortOrder = 0;
    Vec2 size{300, 40};  // UI units, without a RectTransform
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;

    Input* input_ = nullptr;
    std::optional<std::int64_t> pointer_;
};

}  // namespace kl
