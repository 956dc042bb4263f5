#include "engine/ui/UiComponents.h"

#include "engine/content/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenGroup.h"

namespace kl {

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
    f.Handler("onClick", &Button::OnClick);
}

void RegisterUiComponents(content::Registry& registry) {
    registry.Add<ScreenGroup>("ScreenGroup");
    registry.Add<Image>("Image");
    registry.Add<Button>("Button");
    registry.Add<RectTransform>("RectTransform");
}

}  // namespace kl
