// The flow side of the stage-select screen: stored progress, the unlock rule, the stage
// loader and the end of a run.
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"
#include "engine/ui/ScreenGroup.h"
#include "game/screens/MainGameUI.h"
#include "game/screens/RenameUI.h"
#include "game/screens/ResultUI.h"
#include "game/screens/StageSelectUI.h"
#include "game/screens/StarCountDefinition.h"
#include "game/screens/TitleBackgroundController.h"
#include "game/stage/StageController.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace kl {

namespace {

// Long enough for the loading overlay to cover the screen before the old stage goes.
constexpr float kLoadWaitSeconds = 0.5f;
// Upper limit for a stage's star count when it is read back from the store.
constexpr int kMaxStars = 3;
// Clearing this stage while PopCommentKey is still 0 calls the in-game screen's comment handler,
// see RecordClear.
constexpr int kCommentStage = 5;

// The pattern must contain "{0}": without it find returns npos and replace throws
// std::out_of_range. "Stage_{0}" with 7 gives "Stage_7".
std::string WithNumber(const char* pattern, int n) {
    std::string text = pattern;
    text.replace(text.find("{0}"), 3, std::to_string(n));
    return text;
}

}  // namespace

std::string StageSelectUI::StageKey(int stage) { return WithNumber(StagePath, stage); }
std::string StageSelectUI::StageStarKey(int stage) { return WithNumber(StageStarKeyPattern, stage); }

// Gives 0 for a stage outside the table, which also covers a call made before ReadStageStars has
// filled it.
int StageSelectUI::StageStars(int stage) const {
    return stage >= 0 && stage < static_cast<int>(stageStars_.size()) ? stageStars_[static_cast<std::size_t>(stage)] : 0;
}

// A value the game could not have written (another type, out of range) is logged and kept
// within range, so a damaged store never crashes the game or unlocks everything.
int StageSelectUI::ReadStoredInt(const std::string& key, int least, int most) const {
    const Store& store = GetScene().GetServices().store;
    if (!store.HasKey(key)) return 0;
    // Asks twice with different fallbacks: only when both come back does the key hold no usable
    // number. A stored INT_MIN comes back as INT_MIN both times, so it passes this test and
    // reaches the clamp below.
    if (store.GetInt(key, INT_MIN) == INT_MIN && store.GetInt(key, INT_MAX) == INT_MAX) {
        log::Warn("store: \"{}\" is not a whole number; 0 is used", key);
        return 0;
    }
    int stored = store.GetInt(key);
    int value = std::clamp(stored, least, most);
    if (value != stored) log::Warn("store: \"{}\" {} is out of range {} to {}; {} is used", key, stored, least, most, value);
    return value;
}

void StageSelectUI::ReadHighestCompletedStage() {
    // The max keeps the upper bound from dropping below the lower one, which std::clamp does not
    // allow.
    highestCompletedStage_ = ReadStoredInt(CompletedStageKey, 0, std::max(totalStages, 0));
    log::Info("Read HighestCompletedStage : {}", highestCompletedStage_);
}

void StageSelectUI::ReadStageStars() {
    // One slot more than there are stages, so a stage number is its own index. Slot 0 stays 0 and
    // adds nothing to the sum.
    stageStars_.assign(static_cast<std::size_t>(std::max(totalStages, 0)) + 1, 0);
    for (int n = 1; n <= totalStages; ++n) stageStars_[static_cast<std::size_t>(n)] = ReadStoredInt(StageStarKey(n), 0, kMaxStars);
}

// The table is indexed from 0 without gaps, so covering the last stage means covering all before
// it. With four entries and 60 stages the log names stage 3 of 60.
void StageSelectUI::CheckThresholdTable() const {
    if (starCountDefinition == nullptr) {
        log::Error("StageSelectUI on node {} has no starCountDefinition: every stage stays locked", GetNode().Label());
    } else if (!starCountDefinition->Covers(totalStages)) {
        log::Error("The star count definition holds thresholds up to stage {} of {}: the stages after it stay locked",
                   starCountDefinition->GetStarCountThresholdsLength() - 1, totalStages);
    }
}

void StageSelectUI::UpdateStarCount() { starCount_ = std::accumulate(stageStars_.begin(), stageStars_.end(), 0); }

// Compares with starCount_ as it was last summed, so UpdateStarCount has to run between a change
// of stars and this test.
bool StageSelectUI::IsUnlocked(int stage) const {
    int threshold = starCountDefinition != nullptr ? starCountDefinition->GetStarCountThreshould(stage)
                                                   : StarCountDefinition::kNoThreshold;
    return starCount_ >= threshold;
}

bool StageSelectUI::IsNextStageAvailable() {
    if (currentStage_ >= totalStages) return false;
    // RecordClear raises a stage's best stars without touching starCount_, so the sum is redone
    // here. Otherwise the stars just won would not count towards the next stage.
    UpdateStarCount();
    return IsUnlocked(currentStage_ + 1);
}

void StageSelectUI::EnterNextStage() {
    if (IsNextStageAvailable()) EnterStage(currentStage_ + 1);
}

void StageSelectUI::RestartStage() { EnterStage(currentStage_); }

void StageSelectUI::OnClickStageItem(int stageIndex) { EnterStage(stageIndex); }

// Does not test the lock itself: UpdateStageItems makes the buttons of locked stages
// non-interactable, and EnterNextStage asks IsNextStageAvailable first.
void StageSelectUI::EnterStage(int stage) {
    EnterStageCallback.Raise(stage);
    StartRoutine(LoadStage(stage));
}

void StageSelectUI::ReleaseStage() {
    // The reference is weak, so an instance that is already gone is skipped and a second call does
    // nothing. Open relies on this, as it calls here whether or not a stage is loaded.
    if (Node* instance = stageInstance_.Get()) GetScene().GetServices().assets.ReleaseInstance(*instance);
    stageInstance_.Reset();
    currentStageController_.Reset();
}

Routine StageSelectUI::LoadStage(int stageIndex) {
    if (canvasGroup != nullptr) canvasGroup->SetBlocksInput(false);
    OnStageStartLoading.Raise();
    co_await WaitSeconds(kLoadWaitSeconds);

    ReleaseStage();
    std::string key = StageKey(stageIndex);
    InstanceLoad stageHandle = GetScene().GetServices().assets.InstantiateAsync(key, stageRoot);
    Weak<Node> instance = co_await stageHandle;
    Node* root = instance.Get();
    if (root == nullptr) {
        LoadFailed(stageIndex, key, stageHandle.Error());
        co_return;
    }
    stageInstance_ = root;
    StageController* controller = root->Get<StageController>();
    if (controller == nullptr) {
        // The instance was stored in stageInstance_ above, so this call can take it down again
        // before the failure is reported.
        ReleaseStage();
        LoadFailed(stageIndex, key, "its root carries no StageController");
        co_return;
    }
    currentStageController_ = controller;
    // The controller is set up before the in-game screen and the outcome handlers attach to it.
    // StartStage comes after the handlers are in place and currentStage_ is set, because
    // OnStageComplete passes currentStage_ to the result screen.
    controller->Init();
    WireStage(stageIndex, *controller);
    currentStage_ = stageIndex;
    Close();
    controller->StartStage();
    if (stageIndex == 1 && mainGameUI != nullptr) mainGameUI->StartTutorial();
    OnStageEndLoading.Raise();
}

// Without a way out the overlay would cover the game for good: it ends, and the player is
// back on this screen, over whatever screen the load started from.
void StageSelectUI::LoadFailed(int stage, const std::string& key, const std::string& why) {
    log::Error("Stage {} cannot be loaded from key \"{}\": {}; back to the stage-select screen", stage, key, why);
    if (resultUI != nullptr) resultUI->Close();
    OnStageEndLoading.Raise();
    Open(true);
}

void StageSelectUI::WireStage(int stage, StageController& controller) {
    if (mainGameUI != nullptr) mainGameUI->Init(controller);
    // The handlers are kept by the stage's controller, so they hold this screen weakly and do
    // nothing once it is gone. The stage number is captured by value because the parameter no
    // longer exists when they run.
    Weak<StageSelectUI> self(this);
    controller.OnCompleteCallback.Add([self, stage](bool success) {
        if (StageSelectUI* flow = self.Get()) flow->OnStageComplete(stage, success);
    });
    // A forced quit ends like a failed run: no progress is recorded and the result screen is told
    // there was no success.
    controller.OnForceQuit.Add([self, stage] {
        if (StageSelectUI* flow = self.Get()) flow->OnStageComplete(stage, false);
    });
    if (titleBackgroundController != nullptr) titleBackgroundController->Stop();
}

void StageSelectUI::OnStageComplete(int stageIndex, bool success) {
    // Has to be worked out before RecordClear, which raises highestCompletedStage_ from 0 to 1 on
    // this very clear and would turn the test false.
    bool first = success && highestCompletedStage_ == 0 && stageIndex == 1;
    if (success) RecordClear(stageIndex);
    if (mainGameUI != nullptr) mainGameUI->Close();
    if (resultUI != nullptr) resultUI->Open(currentStage_, success, mainGameUI != nullptr ? mainGameUI->TimerTime() : 0);
    else Open(true);  // a scene without a result screen goes straight back to the stages
    if (first && renameUI != nullptr) renameUI->Open();
}

void StageSelectUI::RecordClear(int stage) {
    Store& store = GetScene().GetServices().store;
    bool changed = false;
    if (stage > highestCompletedStage_) {
        highestCompletedStage_ = stage;
        store.SetInt(CompletedStageKey, stage);
        changed = true;
    }
    int stars = mainGameUI != nullptr ? mainGameUI->GetStarCount() : 0;
    // Raised before the star table below is updated, so a listener that asks StageStars for this
    // stage still gets the previous best.
    CompleteStageSuccessCallback.Raise(stage, mainGameUI != nullptr ? mainGameUI->TimerTime() : 0, stars);
    // Only a better result is written: with a best of 2, a run of 1 or 2 stars changes nothing and
    // a run of 3 replaces it.
    if (stage >= 1 && stage < static_cast<int>(stageStars_.size()) && stars > stageStars_[static_cast<std::size_t>(stage)]) {
        stageStars_[static_cast<std::size_t>(stage)] = stars;
        store.SetInt(StageStarKey(stage), stars);
        changed = true;
    }
    // The mark is set even without an in-game screen. The Save in this branch also writes the
    // progress set above, so one clear saves at most once here.
    if (stage == kCommentStage && store.GetInt(PopCommentKey, 0) == 0) {
        if (mainGameUI != nullptr) mainGameUI->OnClickComment();
        store.SetInt(PopCommentKey, 1);
        store.Save();
    } else if (changed) {
        store.Save();
    }
}

}  // namespace kl
