/*
 * Applies the state a screen hands over to one stage button's label, star images and marker. The
 * star images take their visibility from SetInteractable and their sprites from SetStars, so those
 * two work in either order. Widgets left unset in the content are skipped.
 */
#include "game/screens/StageItem.h"

#include "engine/content/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/screens/StarImages.h"

#include <algorithm>
#include <span>
#include <string>

namespace kl {

namespace {
constexpr std::size_t kStars = 3;
}

void StageItem::Describe(content::Fields<StageItem>& f) {
    f.Ref("button", &StageItem::button);
    f.Ref("stageText", &StageItem::stageText);
    f.Array("starImgs", &StageItem::starImgs);
    f.Asset("fullStar", &StageItem::fullStar);
    f.Asset("emptyStar", &StageItem::emptyStar);
    f.Ref("specialObj", &StageItem::specialObj);
    f.Ref("starRootObj", &StageItem::starRootObj);
}

void StageItem::SetInteractable(bool b) {
    if (button != nullptr) button->SetInteractable(b);
    for (std::size_t i = 0; i < std::min(kStars, starImgs.size()); ++i)
        if (starImgs[i] != nullptr) starImgs[i]->SetEnabled(b);
}

void StageItem::SetStageIndex(int index) {
    stageIndex_ = index;
    if (stageText != nullptr) stageText->SetText(std::to_string(index));
}

void StageItem::SetSpecial(bool b) {
    if (specialObj != nullptr) specialObj->SetActive(b);
    if (starRootObj != nullptr) starRootObj->SetActive(!b);
    if (stageText != nullptr) stageText->SetEnabled(!b);
}

// The min keeps first() within the list, since asking a span for more elements than it has is
// undefined: with two images wired, two are drawn.
void StageItem::SetStars(int count) {
    ShowStars(std::span(starImgs).first(std::min(kStars, starImgs.size())), count, fullStar, emptyStar);
}

}  // namespace kl
