// The screen side of the stage-select screen: the pool of stage buttons, pages, the star
// counter, and the open and close fades.
#include "game/screens/StageSelectUI.h"

#include "engine/content/ContentTemplate.h"
#include "engine/content/Fields.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenGroup.h"
#include "game/core/ConfigManager.h"
#include "game/screens/MainGameUI.h"
#include "game/screens/RenameUI.h"
#include "game/screens/ResultUI.h"
#include "game/screens/StageItem.h"
#include "game/screens/StageSelectServices.h"
#include "game/screens/StarCountDefinition.h"
#include "game/screens/TitleBackgroundController.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kl {

// The strings are the names under which content supplies these fields, so renaming one here means
// renaming it there as well. Base brings in the parent class's part.
void StageSelectUI::Describe(content::Fields<StageSelectUI>& f) {
    f.Base<CustomUI>();
    f.Asset("starCountDefinition", &StageSelectUI::starCountDefinition);
    f.Field("totalStages", &StageSelectUI::totalStages);
    f.Ref("stageRoot", &StageSelectUI::stageRoot);
    f.Ref("mainGameUI", &StageSelectUI::mainGameUI);
    f.Ref("resultUI", &StageSelectUI::resultUI);
    f.Ref("renameUI", &StageSelectUI::renameUI);
    f.Ref("titleBackgroundController", &StageSelectUI::titleBackgroundController);
    f.Ref("stageItemContent", &StageSelectUI::stageItemContent);
    f.Asset("stageItemTemplate", &StageSelectUI::stageItemTemplate);
    f.Field("stageCountperPage", &StageSelectUI::stageCountperPage);
    f.Field("fadeDuration", &StageSelectUI::fadeDuration);
    f.Ref("titleUI", &StageSelectUI::titleUI);
    f.Ref("starCountText", &StageSelectUI::starCountText);
    f.Ref("pageText", &StageSelectUI::pageText);
    f.Ref("leftArrowButton", &StageSelectUI::leftArrowButton);
    f.Ref("rightArrowButton", &StageSelectUI::rightArrowButton);
    f.Ref("demoInfoObj", &StageSelectUI::demoInfoObj);
    f.Ref("demoInfoText", &StageSelectUI::demoInfoText);
    f.Ref("services", &StageSelectUI::services);
}

void StageSelectUI::OnFirstFrame() {
    if (demoInfoObj != nullptr) {
        ConfigManager* config = ConfigManager::Instance();
        demoInfoObj->SetActive(config != nullptr && config->MainConfig().DemoVersion);
    }
    // Corrected before anything else uses it: the page size is the divisor for maxPage_ and the
    // length of the button pool.
    if (stageCountperPage < 1) {
        log::Error("StageSelectUI on node {}: stageCountperPage {} is not a page size; 1 is used", GetNode().Label(),
                   stageCountperPage);
        stageCountperPage = 1;
    }
    currentPage_ = 1;
    // Rounds up so that a partly filled last page counts: 60 stages at 30 a page give 2 pages, 61
    // give 3. The casts matter, as integer division would drop the remainder before ceil sees it.
    // With no stages there is still one page.
    maxPage_ = std::max(1, static_cast<int>(std::ceil(static_cast<float>(totalStages) / static_cast<float>(stageCountperPage))));
    ReadHighestCompletedStage();
    BuildStageItemPool();
    ReadStageStars();
    CheckThresholdTable();
}

void StageSelectUI::BuildStageItemPool() {
    // Both lists are emptied and grown together, because UpdateStageItems uses one index for a
    // button and its click handler.
    stageItems_.clear();
    itemClicks_.clear();
    if (stageItemTemplate == nullptr) {
        log::Error("StageSelectUI on node {} has no stageItemTemplate: no stage can be chosen", GetNode().Label());
        return;
    }
    // Creates only as many buttons as one page holds. Turning a page makes no new ones but binds
    // these to other stage numbers.
    for (int i = 0; i < stageCountperPage; ++i) {
        Node& item = GetScene().Instantiate(*stageItemTemplate, stageItemContent);
        StageItem* stageItem = item.Get<StageItem>();
        if (stageItem == nullptr) {
            log::Error("The stage button template has no StageItem at its root");
            // Further copies would come from the same template, so the loop gives up at the first
            // one without the component. The two lists still match in length.
            return;
        }
        stageItems_.push_back(stageItem);
        itemClicks_.emplace_back();
    }
}

void StageSelectUI::Open(bool skipTransition) {
    CustomUI::Open();
    // Opening this screen ends the stage that is still loaded, which is how a finished run's
    // instance goes away when the player returns here.
    ReleaseStage();
    if (titleBackgroundController != nullptr) titleBackgroundController->Play();
    // The order of these three matters: UpdateStageItems tests the locks against the fresh sum and
    // sets minLockedStage_, which UpdateStarCountText then reads through CounterThreshold.
    UpdateStarCount();
    UpdateStageItems();
    UpdateStarCountText();
    StartRoutine(OpenTransition(skipTransition));
    if (demoInfoText != nullptr) demoInfoText->SetText(services != nullptr ? services->DemoNews() : "");
}

void StageSelectUI::Close() {
    CustomUI::Close();
    StartRoutine(CloseTransition());
}

Routine StageSelectUI::OpenTransition(bool skipTransition) {
    if (canvasGroup == nullptr) co_return;
    if (skipTransition) {
        canvasGroup->SetAlpha(1);
        co_return;
    }
    Tweens& tweens = GetScene().GetServices().tweens;
    canvasGroup->SetBlocksInput(false);
    // The fade from an earlier Close may still be running on this group; left alive, it would pull
    // the alpha towards 0 while the new fade raises it.
    tweens.KillAll(*canvasGroup);
    Tween fade = tweens.Fade(*canvasGroup, 1, fadeDuration);
    fade.From(0);
    co_await WaitForTween(fade);
    canvasGroup->SetBlocksInput(true);
}

// The hidden screen keeps catching the pointer while the alpha "fades" from 0 to 0, so a
// second tap in that time reaches nothing below it.
Routine StageSelectUI::CloseTransition() {
    if (canvasGroup == nullptr) co_return;
    canvasGroup->SetBlocksInput(true);
    Tween fade = GetScene().GetServices().tweens.Fade(*canvasGroup, 0, fadeDuration);
    co_await WaitForTween(fade);
    canvasGroup->SetBlocksInput(false);
}

void StageSelectUI::UpdateStageItems() {
    if (pageText != nullptr) pageText->SetText(std::to_string(currentPage_) + " / " + std::to_string(maxPage_));
    if (leftArrowButton != nullptr) leftArrowButton->SetInteractable(currentPage_ != 1);
    if (rightArrowButton != nullptr) rightArrowButton->SetInteractable(currentPage_ != maxPage_);
    // Cleared on each refresh, since it describes the page being shown and a value from the
    // previous page would mislead CounterThreshold.
    minLockedStage_.reset();
    Weak<StageSelectUI> self(this);
    for (std::size_t i = 0; i < stageItems_.size(); ++i) {
        StageItem& item = *stageItems_[i];
        // Pages and stages both count from 1: with 30 buttons a page, the first button of page 2
        // gets 0 + 30 * 1 + 1 = 31.
        int n = static_cast<int>(i) + stageCountperPage * (currentPage_ - 1) + 1;
        // On the last page the surplus buttons are hidden, not destroyed, so an earlier page can
        // use them again. With 61 stages, page 3 shows one button and hides 29.
        if (n > totalStages) {
            item.GetNode().SetActive(false);
            continue;
        }
        item.GetNode().SetActive(true);
        if (Button* button = item.GetButton()) {
            // A pooled button still carries the handler for the stage it showed before. Without
            // the removal, one click would start a load for the old stage as well as the new one.
            // Handlers added elsewhere stay untouched.
            if (itemClicks_[i]) button->OnClick.Remove(*itemClicks_[i]);
            itemClicks_[i] = Callback<>([self, n] {
                if (StageSelectUI* screen = self.Get()) screen->OnClickStageItem(n);
            });
            button->OnClick.Add(*itemClicks_[i]);
        }
        item.SetStageIndex(n);
        bool locked = !IsUnlocked(n);
        // Stays empty when the whole page is unlocked, and CounterThreshold then searches the
        // other stages.
        if (locked && (!minLockedStage_ || *minLockedStage_ > n)) minLockedStage_ = n;
        item.SetInteractable(!locked);
        item.SetStars(StageStars(n));
        item.SetSpecial(starCountDefinition != nullptr && starCountDefinition->IsSpecial(n));
    }
}

// With every stage of the page unlocked, the counter looks past the page to the next stage
// still locked, and at the last stage once none is.
int StageSelectUI::CounterThreshold() const {
    auto threshold = [this](int stage) {
        return starCountDefinition != nullptr ? starCountDefinition->GetStarCountThreshould(stage)
                                              : StarCountDefinition::kNoThreshold;
    };
    if (minLockedStage_) return threshold(*minLockedStage_);
    for (int n = 1; n <= totalStages; ++n)
        if (!IsUnlocked(n)) return threshold(n);
    return threshold(totalStages);
}

// With thresholds [0, 0, 2, 4], three stages on one page and 2 stars, stage 3 is the lowest locked
// one and the text reads "2/4". With 5 stars nothing is locked, the last stage's threshold is used
// and the text reads "5/4".
void StageSelectUI::UpdateStarCountText() {
    if (starCountText != nullptr) starCountText->SetText(std::to_string(starCount_) + "/" + std::to_string(CounterThreshold()));
}

void StageSelectUI::OnClickNextPage() {
    // The limit keeps the page within maxPage_, as a page beyond it would have no stages to show.
    currentPage_ = std::min(currentPage_ + 1, maxPage_);
    UpdateStageItems();
}

void StageSelectUI::OnClickPrevPage() {
    currentPage_ = std::max(currentPage_ - 1, 1);
    UpdateStageItems();
}

void StageSelectUI::OnClickReturnTitle() {
    Close();
    if (titleUI != nullptr) titleUI->Open();
}

}  // namespace kl
