#pragma once
// A one-line text field. A press on it gives it the focus and the keyboard (Input.h:
// CaptureText), so keys reach it and not the game; a press anywhere else, Return, Escape
// or the field going inactive takes the focus away and raises OnEndEdit.
//
// While focused it takes typed UTF-8 text at the caret, character by character: each must
// pass `Validator` (when set) and the text stays within `characterLimit` characters (none
// when 0). Backspace and Delete remove one whole character; Left, Right, Home and End move
// the caret. An input method's composition shows at the caret until it is committed as
// typed text. `textComponent` shows the text, `placeholder` shows only while it is empty.
// Every change the player makes raises OnValueChanged; SetText tells no one.
//
// The caret is a thin bar in the text label's colour after the characters before it, in a
// label laid out from its left edge.
#include "engine/input/Input.h"
#include "engine/input/PointerTarget.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

#include <functional>
#include <string>

namespace kl {

namespace content {
template <class T>
class Fields;
}

class Label;

class InputField : public Component, public PointerTarget, public Drawable {
public:
    static void Describe(content::Fields<InputField>& f);

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;
    // Decides whether a typed character may go in; all may when empty.
    std::function<bool(char32_t)> Validator;

    const std::string& Text() const { return text_; }
    // Replaces the text (cut to the limit), the caret at its end.
    void SetText(std::string text);
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int limit) { characterLimit = limit; }
    void SetLabels(Label* text, Label* placeholderLabel);
    Label* Placeholder() const { return placeholder; }
    bool IsFocused() const { return focused_; }
    // The caret, in characters from the start.
    int Caret() const { return caret_; }
    const std::string& Composition() const { return composition_; }

    bool HitBy(Vec2 screen) const override;
    Layer PointerLayer() const override { return Layer::UI; }
    int PointerOrder() const override { return sortOrder; }
    bool TakesPresses() const override { return true; }

    Layer DrawLayer() const override { return Layer::UI; }
    int SortOrder() const override { return sortOrder + 1; }
    void Draw(Renderer& renderer, const View& view) override;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void PointerDown(const PointerEvent& event);
    void TextTyped(const std::string& typed);
    void Composing(const std::string& composition, int cursor);
    void KeyPressed(Key key);
    void Focus();
    void Blur();
    bool Interactable() const;
    bool Admits(char32_t c) const;
    void Changed();
    void Show();

    Label* textComponent = nullptr;
    Label* placeholder = nullptr;
    int characterLimit = 0;
    bool interactable = true;
    int sortOrder = 0;
    Vec2 size{300, 60};  // UI units, without a RectTransform

    Input* input_ = nullptr;
    std::u32string chars_;
    std::string text_;
    std::string composition_;
    int caret_ = 0;
    bool focused_ = false;
    int blinkFrames_ = 0;
};

}  // namespace kl
