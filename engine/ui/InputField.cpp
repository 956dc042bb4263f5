/*
 * Edits one line of text as whole characters in `chars_`, with `text_` as its UTF-8 copy and
 * `caret_` as an index from 0 to the character count. Handlers bound in OnCreate bring in presses,
 * typed text, compositions and keys, and all but the press handler do nothing without the focus.
 * An edit by the player ends in Changed, which encodes the text, shows it and only then tells
 * listeners. An uncommitted composition stays out of both `chars_` and `text_`, and is merged in
 * only for display.
 */
#include "engine/ui/InputField.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenGroup.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiHit.h"
#include "engine/ui/Utf8.h"

#include <SDL.h>

#include <algorithm>

namespace kl {

namespace {

constexpr int kBlinkFrames = 30;  // half a blink at 60 frames a second

}  // namespace

void InputField::SetText(std::string text) {
    chars_ = utf8::Decode(text);
    if (characterLimit > 0 && static_cast<int>(chars_.size()) > characterLimit) chars_.resize(characterLimit);
    // Encoded again from the cut characters, so `text_` and `chars_` agree: with a limit of 2,
    // "abc" is stored as "ab" and the caret goes to 2.
    text_ = utf8::Encode(chars_);
    caret_ = static_cast<int>(chars_.size());
    Show();
}

void InputField::SetLabels(Label* text, Label* placeholderLabel) {
    textComponent = text;
    placeholder = placeholderLabel;
    Show();
}

bool InputField::HitBy(Vec2 screen) const { return UiHit(*this, size, screen); }

void InputField::OnCreate() {
    Show();
    input_ = GetScene().FindService<Input>();
    if (input_ == nullptr) return;
    input_->OnPointerDown.Add(Bind(this, &InputField::PointerDown));
    input_->OnTextInput.Add(Bind(this, &InputField::TextTyped));
    input_->OnTextEditing.Add(Bind(this, &InputField::Composing));
    input_->OnTextKey.Add(Bind(this, &InputField::KeyPressed));
}

void InputField::OnDestroyed() {
    // The keyboard is given back only if this field holds it, so destroying an unfocused field
    // leaves another's capture alone. OnEndEdit is not raised here.
    if (focused_ && input_ != nullptr) input_->CaptureText(false);
    if (input_ == nullptr) return;
    input_->OnPointerDown.Remove(Bind(this, &InputField::PointerDown));
    input_->OnTextInput.Remove(Bind(this, &InputField::TextTyped));
    input_->OnTextEditing.Remove(Bind(this, &InputField::Composing));
    input_->OnTextKey.Remove(Bind(this, &InputField::KeyPressed));
}

void InputField::OnFrame() {
    // Checked every frame because a field can be disabled, or a group above it blocked, without
    // any press or key to report it.
    if (focused_ && !Interactable()) Blur();
    blinkFrames_ = (blinkFrames_ + 1) % (2 * kBlinkFrames);
}

bool InputField::Interactable() const {
    return interactable && IsActiveAndEnabled() && ScreenGroup::InteractableAbove(GetNode());
}

void InputField::PointerDown(const PointerEvent& event) {
    // The press counts only if PressedAt picks this very field, so something lying over it can
    // take the press and the field loses the focus.
    bool onThis = Interactable() && PressedAt(GetScene(), event.position) == this;
    if (onThis) {
        Focus();
    } else if (focused_) {
        Blur();
    }
}

void InputField::Focus() {
    // A press on a field already in focus leaves the caret where it is.
    if (focused_) return;
    focused_ = true;
    caret_ = static_cast<int>(chars_.size());
    blinkFrames_ = 0;
    if (input_ != nullptr) input_->CaptureText(true);
}

void InputField::Blur() {
    if (!focused_) return;
    // Cleared before OnEndEdit is raised, so a listener already sees the field unfocused, and a
    // nested Blur returns at the guard above instead of raising the event twice.
    focused_ = false;
    composition_.clear();
    if (input_ != nullptr) input_->CaptureText(false);
    Show();
    OnEndEdit.Raise(text_);
}

bool InputField::Admits(char32_t c) const {
    // Tested before `Validator`, which therefore cannot let a tab or line break in.
    if (c < 0x20 || c == 0x7F) return false;  // control characters never go into a line
    return !Validator || Validator(c);
}

void InputField::TextTyped(const std::string& typed) {
    if (!focused_) return;
    // Typed text replaces the composition; left in place, both would show at the caret.
    composition_.clear();
    bool changed = false;
    for (char32_t c : utf8::Decode(typed)) {
        // A full field ends the loop, while a refused character is merely skipped. With a limit of
        // 3, "ab" and the caret at 1, typing "xy" gives "axb" with the caret at 2, and "y" is
        // dropped.
        if (characterLimit > 0 && static_cast<int>(chars_.size()) >= characterLimit) break;
        if (!Admits(c)) continue;
        chars_.insert(chars_.begin() + caret_, c);
        ++caret_;
        changed = true;
    }
    changed ? Changed() : Show();
}

void InputField::Composing(const std::string& composition, int) {
    if (!focused_) return;
    composition_ = composition;
    Show();
}

void InputField::KeyPressed(Key key) {
    if (!focused_) return;
    int length = static_cast<int>(chars_.size());
    // Restarts the blink in its visible half, so the caret can be followed while it moves.
    blinkFrames_ = 0;
    switch (key) {
        case Key::Backspace:
            if (caret_ == 0) return;
            // The caret steps back first and then names the character to erase: in "abc" with the
            // caret at 2, "b" goes and the caret ends at 1.
            chars_.erase(chars_.begin() + --caret_);
            return Changed();
        case Key::Delete:
            if (caret_ == length) return;
            chars_.erase(chars_.begin() + caret_);
            return Changed();
        case Key::Left: caret_ = std::max(caret_ - 1, 0); break;
        case Key::Right: caret_ = std::min(caret_ + 1, length); break;
        case Key::Home: caret_ = 0; break;
        case Key::End: caret_ = length; break;
        case Key::Return:
        case Key::Escape: return Blur();
        default: return;  // nothing else does anything while the field has the keyboard
    }
    Show();
}

void InputField::Changed() {
    text_ = utf8::Encode(chars_);
    Show();
    OnValueChanged.Raise(text_);
}

void InputField::Show() {
    std::u32string shown = chars_;
    // The placeholder below is judged by this merged text, so it hides as soon as a composition
    // starts, even though `text_` is still empty.
    shown.insert(static_cast<std::size_t>(caret_), utf8::Decode(composition_));
    if (textComponent != nullptr) textComponent->SetText(utf8::Encode(shown));
    if (placeholder != nullptr) placeholder->GetNode().SetActive(shown.empty());
}

void InputField::Draw(Renderer& renderer, const View& view) {
    if (!focused_ || textComponent == nullptr) return;
    Rect box = UiRectOf(textComponent->GetNode(), textComponent->Size());
    std::u32string before = chars_.substr(0, static_cast<std::size_t>(caret_));
    before += utf8::Decode(composition_);
    float x = box.x + textComponent->TextWidth(utf8::Encode(before));
    Vec2 centre = view.ToScreen({x + 1, box.y + box.height / 2, 0});
    float pixels = view.PixelsPerUnit();
    // Where the input method puts its candidate window.
    SDL_Rect ime{static_cast<int>(centre.x), static_cast<int>(centre.y - box.height * pixels / 2), 1,
                 static_cast<int>(box.height * pixels)};
    // Set before the blink test, so the candidate window follows the caret through the hidden half
    // of the blink too.
    SDL_SetTextInputRect(&ime);
    if (blinkFrames_ >= kBlinkFrames) return;
    Color ink = textComponent->GetColor();
    ink.a *= ScreenGroup::AlphaAbove(GetNode());
    FillPixelRect(renderer, centre, Vec2{3, textComponent->FontSize() * 1.1f} * pixels, ink);
}

}  // namespace kl
