/*
 * Ties the names used in content to the user interface's classes, members and callbacks. A
 * Describe pairs text keys with pointers to members and marks the kind of each: plain values,
 * assets, references to other objects, values picked by name, and handlers. RegisterUiComponents
 * then enters the classes by name in the registry it is given, while the methods of ActiveToggle
 * go to content::Handlers through static calls and not through that registry.
 */
#include "engine/ui/UiComponents.h"

#include "engine/content/Handlers.h"
#include "engine/content/Registry.h"
#include "engine/ui/ActiveToggle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenGroup.h"
#include "engine/ui/Slider.h"

namespace kl {

// The keys are string literals kept apart from the member names: renaming a member leaves content
// as it is, while changing a key changes what content has to say.
void ScreenGroup::Describe(content::Fields<ScreenGroup>& f) {
    f.Field("alpha", &ScreenGroup::alpha);
    f.Field("interactable", &ScreenGroup::interactable);
    f.Field("blocksInput", &ScreenGroup::blocksInput);
}

void Image::Describe(content::Fields<Image>& f) {
    f.Asset("sprite", &Image::sprite);
    f.Field("color", &Image::color);
    f.Field("size", &Image::size);  // UI units
    f.Field("sortOrder", &Image::sortOrder);
    f.Field("raycastTarget", &Image::raycastTarget);
}

void RectTransform::Describe(content::Fields<RectTransform>& f) {
    f.Field("anchorMin", &RectTransform::anchorMin);
    f.Field("anchorMax", &RectTransform::anchorMax);
    f.Field("pivot", &RectTransform::pivot);
    f.Field("anchoredPosition", &RectTransform::anchoredPosition);  // canvas units
    f.Field("size", &RectTransform::size);                          // canvas units
}

void Button::Describe(content::Fields<Button>& f) {
    f.Field("size", &Button::size);  // UI units
    f.Field("interactable", &Button::interactable);
    f.Field("disabledColor", &Button::disabledColor);
    // The key differs in case from the member it binds, so neither can be derived from the other
    // and both are spelled out.
    f.Handler("onClick", &Button::OnClick);
}

void Slider::Describe(content::Fields<Slider>& f) {
    f.Field("minValue", &Slider::minValue);
    f.Field("maxValue", &Slider::maxValue);
    f.Field("value", &Slider::value);
    f.Field("wholeNumbers", &Slider::wholeNumbers);
    f.Field("interactable", &Slider::interactable);
    f.Field("sortOrder", &Slider::sortOrder);
    f.Field("size", &Slider::size);  // UI units
    // The two parts are declared as references, like ActiveToggle's panel and InputField's two
    // text members, and not as values of the slider's own.
    f.Ref("fillRect", &Slider::fillRect);
    f.Ref("handleRect", &Slider::handleRect);
    f.Handler("onValueChanged", &Slider::OnValueChanged);
}

void ActiveToggle::Describe(content::Fields<ActiveToggle>& f) { f.Ref("panel", &ActiveToggle::panel); }

void GridLayout::Describe(content::Fields<GridLayout>& f) {
    f.Field("cellSize", &GridLayout::cellSize);
    f.Field("spacing", &GridLayout::spacing);
    f.Field("padding", &GridLayout::padding);
    f.Field("columns", &GridLayout::columns);
    // Content picks the corner by one of these strings. The table is separate from the enum, so a
    // corner added to Corner also needs a row here before content can name it.
    f.Enum("startCorner", &GridLayout::startCorner,
           {{"UpperLeft", Corner::UpperLeft}, {"UpperRight", Corner::UpperRight},
            {"LowerLeft", Corner::LowerLeft}, {"LowerRight", Corner::LowerRight}});
    f.Field("centreRows", &GridLayout::centreRows);
}

void VerticalLayout::Describe(content::Fields<VerticalLayout>& f) {
    f.Field("spacing", &VerticalLayout::spacing);
    f.Field("padding", &VerticalLayout::padding);
    f.Field("stretchWidth", &VerticalLayout::stretchWidth);
    f.Field("sideMargin", &VerticalLayout::sideMargin);
}

void InputField::Describe(content::Fields<InputField>& f) {
    f.Ref("textComponent", &InputField::textComponent);
    f.Ref("placeholder", &InputField::placeholder);
    f.Field("characterLimit", &InputField::characterLimit);
    f.Field("interactable", &InputField::interactable);
    f.Field("sortOrder", &InputField::sortOrder);
    f.Field("size", &InputField::size);  // UI units
    f.Handler("onValueChanged", &InputField::OnValueChanged);
    f.Handler("onEndEdit", &InputField::OnEndEdit);
}

// A component needs its line here as well as a Describe: the one gives the class its name, the
// other the names of its members.
void RegisterUiComponents(content::Registry& registry) {
    registry.Add<ScreenGroup>("ScreenGroup");
    registry.Add<Image>("Image");
    registry.Add<RawImage>("RawImage");
    registry.Add<Button>("Button");
    registry.Add<RectTransform>("RectTransform");
    registry.Add<Slider>("Slider");
    registry.Add<ActiveToggle>("ActiveToggle");
    registry.Add<GridLayout>("GridLayout");
    registry.Add<VerticalLayout>("VerticalLayout");
    registry.Add<Label>("Label");
    registry.Add<InputField>("InputField");
    // The class prefix is part of the literal and is not built from the template argument, so the
    // two have to be kept in step by hand.
    content::Handlers::Add<ActiveToggle>("ActiveToggle.Show", &ActiveToggle::Show);
    content::Handlers::Add<ActiveToggle>("ActiveToggle.Hide", &ActiveToggle::Hide);
    content::Handlers::Add<ActiveToggle>("ActiveToggle.Toggle", &ActiveToggle::Toggle);
}

}  // namespace kl
