#pragma once
// The stage-select screen and the hub of the game's flow. It owns the player's stored
// progress (the highest cleared stage, the best stars of each stage), unlocks a stage once
// the sum of best stars reaches the stage's threshold, shows the stages as pages of pooled
// stage buttons, loads the chosen stage's template under `stageRoot`, wires it to the
// in-game screen and to itself, and at the end of every run records progress, closes the
// in-game screen and opens the result screen. It owns the one stage instance there is.
//
// A stage load, from a stage button, the result screen's next-stage or restart button:
//   EnterStageCallback(n); stop blocking the pointer; OnStageStartLoading (the overlay)
//   wait 0.5 s of game time (stands still while the game is paused)
//   release the old stage; instantiate the key StagePath with n; Init the stage
//   the in-game screen's Init; hook the stage's outcome; stop the title backdrop
//   CurrentStage := n; Close(); start the stage; the tutorial on stage 1; OnStageEndLoading
// A load that fails (no template under the key, no StageController at its root) is logged
// with the stage and the key, ends the overlay and opens this screen again.
//
// Stored keys: "HIGHEST_COMPLETED_STAGE", "StageStar_{n}" and "PopComment". Values read
// from the store that a game could not have written are logged and kept within range.
#include "engine/routine/Routine.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/screens/CustomUI.h"
#include "game/screens/ResultNeighbours.h"
#include "game/screens/StageLoadEvents.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kl {

namespace content {
class ContentTemplate;
}

class Button;
class Label;
class MainGameUI;
class RenameUI;
class ResultUI;
class StageController;
class StageItem;
class StageSelectServices;
class StarCountDefinition;
class TitleBackgroundController;

class StageSelectUI : public CustomUI, public StageLoadEvents, public StageFlow {
public:
    static void Describe(content::Fields<StageSelectUI>& f);

    // The catalogue key of stage n's template: "{0}" stands for n in decimal.
    static constexpr const char* StagePath = "Stage_{0}";
    static constexpr const char* CompletedStageKey = "HIGHEST_COMPLETED_STAGE";
    static constexpr const char* StageStarKeyPattern = "StageStar_{0}";
    static constexpr const char* PopCommentKey = "PopComment";
    static std::string StageKey(int stage);
    static std::string StageStarKey(int stage);

    // Before every stage load, with the stage number.
    Event<int> EnterStageCallback;
    // At the end of every cleared run: stage, seconds, stars.
    Event<int, float, int> CompleteStageSuccessCallback;

    // Whether the stage after CurrentStage exists and is unlocked.
    bool IsNextStageAvailable() override;
    void EnterNextStage() override;
    void RestartStage() override;

    int CurrentStage() const { return currentStage_; }
    int TotalStage() const { return totalStages; }

    using CustomUI::Open;
    // Without `skipTransition` the screen fades in over `fadeDuration`, taking no pointer
    // input until the fade ends.
    void Open(bool skipTransition) override;
    // The group is hidden at once but keeps catching the pointer for `fadeDuration`.
    void Close() override;

    // Bound in the content.
    void OnClickReturnTitle();
    void OnClickNextPage();
    void OnClickPrevPage();

    // What the screen shows and holds, for tests and tools.
    int StarCount() const { return starCount_; }
    int HighestCompletedStage() const { return highestCompletedStage_; }
    int StageStars(int stage) const;
    int CurrentPage() const { return currentPage_; }
    int MaxPage() const { return maxPage_; }
    const std::vector<StageItem*>& StageItems() const { return stageItems_; }
    StageController* CurrentStageController() const { return currentStageController_.Get(); }

protected:
    void OnFirstFrame() override;

private:
    void OnClickStageItem(int stageIndex);
    void EnterStage(int stage);
    Routine LoadStage(int stageIndex);
    void LoadFailed(int stage, const std::string& key, const std::string& why);
    void WireStage(int stage, StageController& stage_controller);
    void ReleaseStage();
    void OnStageComplete(int stageIndex, bool success);
    void RecordClear(int stage);

    void ReadHighestCompletedStage();
    void ReadStageStars();
    int ReadStoredInt(const std::string& key, int least, int most) const;
    void BuildStageItemPool();
    void CheckThresholdTable() const;

    void UpdateStarCount();
    void UpdateStageItems();
    void UpdateStarCountText();
    bool IsUnlocked(int stage) const;
    // The threshold the star counter shows next to the total.
    int CounterThreshold() const;
    Routine OpenTransition(bool skipTransition);
    Routine CloseTransition();

    // Flow: set in the content.
    std::shared_ptr<StarCountDefinition> starCountDefinition;
    int totalStages = 60;
    Node* stageRoot = nullptr;
    MainGameUI* mainGameUI = nullptr;
    ResultUI* resultUI = nullptr;
    RenameUI* renameUI = nullptr;
    TitleBackgroundController* titleBackgroundController = nullptr;
    // Screen: set in the content.
    Node* stageItemContent = nullptr;
    std::shared_ptr<content::ContentTemplate> stageItemTemplate;
    int stageCountperPage = 30;
    float fadeDuration = 0.4f;
    CustomUI* titleUI = nullptr;
    Label* starCountText = nullptr;
    Label* pageText = nullptr;
    Button* leftArrowButton = nullptr;
    Button* rightArrowButton = nullptr;
    Node* demoInfoObj = nullptr;
    Label* demoInfoText = nullptr;
    StageSelectServices* services = nullptr;  // optional

    // Flow: run-time state.
    Weak<Node> stageInstance_;
    Weak<StageController> currentStageController_;
    int currentStage_ = 0;
    int highestCompletedStage_ = 0;
    std::vector<int> stageStars_;
    int starCount_ = 0;
    // Screen: run-time state.
    std::vector<StageItem*> stageItems_;
    std::vector<std::optional<Callback<>>> itemClicks_;  // the click handler code gave each button
    int currentPage_ = 1;
    int maxPage_ = 1;
    std::optional<int> minLockedStage_;
};

}  // namespace kl
