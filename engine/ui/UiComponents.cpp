#include "engine/ui/UiComponents.h"

#include "engine/content/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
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

void Label::Describe(content::Fields<Label>& f) {
    f.Field("text", &Label::text);
    f.Field("font", &Label::font);  // a fontconfig name, "Comfortaa:bold"
    f.Field("fontSize", &Label::fontSize);  // UI units
    f.Field("color", &Label::color);
    f.Enum("alignment", &Label::alignment,
           {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});
    f.Enum("verticalAlignment", &Label::verticalAlignment,
           {{"Top", TextAlignVertical::Top}, {"Middle", TextAlignVertical::Middle}, {"Bottom", TextAlignVertical::Bottom}});
    f.Field("wrap", &Label::wrap);
    f.Enum("verticalOverflow", &Label::verticalOverflow,
           {{"Overflow", TextOverflow::Overflow}, {"Truncate", TextOverflow::Truncate}});
    f.Field("size", &Label::size);  // UI units
    f.Field("sortOrder", &Label::sortOrder);
}

void RegisterUiComponents(content::Registry& registry) {
    registry.Add<ScreenGroup>("ScreenGroup");
    registry.Add<Image>("Image");
    registry.Add<Button>("Button");
    registry.Add<Label>("Label");
}

}  // namespace kl
