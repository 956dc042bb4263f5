#include "engine/ui/UiComponents.h"

#include "engine/content/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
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
}

void Button::Describe(content::Fields<Button>& f) {
    f.Field("size", &Button::size);  // UI units
    f.Handler("onClick", &Button::OnClick);
}

void RegisterUiComponents(content::Registry& registry) {
    registry.Add<ScreenGroup>("ScreenGroup");
    registry.Add<Image>("Image");
    registry.Add<RawImage>("RawImage");
    registry.Add<Button>("Button");
}

}  // namespace kl
