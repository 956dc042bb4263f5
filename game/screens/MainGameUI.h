#pragma once
// The screen shown while a stage is played: the running time, three stars that empty as the
// time passes the stage's thresholds, an arrow at the side pointing at the man while he is
// more than 2.6 world units off the centre line, the player's name, an info panel with the
// remote news, the stage-1 tutorial and a comment button that offers the review prompt. Its
// settings panel pauses the game (time scale 0) and holds the volume slider and the reset,
// return and rename buttons.
//
// The stage loader hands it every fresh stage through Init, reads TimerTime and
// GetStarCount when the run ends and closes it. Closing it, and Init, always let time run
// again and hide the settings panel, so a run that ends while paused never leaves the next
// load frozen.
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "game/screens/CustomUI.h"
#include "game/screens/ResultNeighbours.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kl {

class AnimationPlayer;
class Camera;
class Image;
class InGameServices;
class Joystick;
class Label;
class RectTransform;
class RenameUI;
class ReviewClient;
class Slider;
class Sprite;
class StageController;

class MainGameUI : public CustomUI, public RunStars {
public:
    static void Describe(content::Fields<MainGameUI>& f);

    // The man is shown the arrow past this distance from the centre line, in world units.
    static constexpr float kManOutsideBound = 2.6f;
    // The arrow's anchored x on the right; the left one stands at minus this, mirrored.
    static constexpr float kArrowX = 241;
    static constexpr const char* kVolumeKey = "Volume";

    // Raised when the last stage's ending video starts.
    Event<> OnLastStageVideoStartCallback;

    // Binds a freshly loaded stage: resets time and stars, listens to its begin, end and
    // video events, hands it the joystick and opens the screen.
    void Init(StageController& stageController);
    void Open() override;
    void Close() override;

    float TimerTime() const { return static_cast<float>(timerTime_); }
    int GetStarCount() override { return currentStarCount_; }
    bool IsTimerRunning() const { return isTimerRunning_; }

    void StartTutorial();
    // Bound in the content to the tutorial overlay's tap.
    void EndTutorial();

    // Where a world point stands in `arrowCanvasRect`: seen by `worldCamera`, then taken
    // into the rectangle through the camera that draws the interface.
    Vec3 WorldToScreenSpace(const Camera& worldCamera, Vec3 worldPos) const;

    // Bound in the content.
    void OnClickOpenConfig();
    void OnClickCloseConfig();
    void OnClickReturnStageSelectUI();
    void OnClickReset();
    void OnVolumeSliderChanged(float f);
    void OnClickRename();
    void OnClickInfo();
    void OnClickComment();

    const std::string requireCommentText = "Enjoying the game ?\nLeave us a feedback !";

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void StartTimer() { isTimerRunning_ = true; }
    void StopTimer(bool /*success*/) { isTimerRunning_ = false; }
    void OnLastStageVideoStart() { OnLastStageVideoStartCallback.Raise(); }
    void AdvanceTimer(float seconds);
    void UpdateArrow();
    void UpdateStarDisplay();
    void ReadStoredVolume();
    void LetTimeRun();
    void SetConfigShown(bool shown);
    bool CommentButtonEnabled() const;

    Label* timerText = nullptr;
    std::vector<Image*> starImgs;
    std::shared_ptr<Sprite> fullStar;
    std::shared_ptr<Sprite> emptyStar;
    Joystick* joystick = nullptr;
    Image* manOutsideBoundHint = nullptr;
    Slider* volumeSlider = nullptr;
    RectTransform* arrowCanvasRect = nullptr;
    Node* tutorialObj = nullptr;
    AnimationPlayer* tutorialAnim = nullptr;
    Node* infoObj = nullptr;
    Label* infoText = nullptr;
    Node* configObj = nullptr;
    RenameUI* renameUI = nullptr;
    Label* playerNameText = nullptr;
    Node* commentButtonObj = nullptr;
    InGameServices* services = nullptr;  // optional

    bool isTimerRunning_ = false;
    double timerTime_ = 0;  // summed in double so whole frames land on whole hundredths
    int currentStarCount_ = 3;
    Weak<StageController> stageController_;
    ReviewClient* reviewManager_ = nullptr;
    std::function<void()> onClickNo_;
};

}  // namespace kl
