/*
 * Keeps the run's time and star count and shows them, with the side arrow, on the game interface.
 * Init binds a stage, whose begin and complete events switch the timer on and off; OnFrame then
 * advances the time and compares it with that stage's thresholds. The stage is held weakly and
 * looked up again at each use, so the screen can outlive it. The time scale is shared with the
 * whole game: the settings panel sets it to 0, and closing the panel, leaving the stage, Init and
 * Close set it back to 1.
 */
#include "game/screens/MainGameUI.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/input/Joystick.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigManager.h"
#include "game/online/BackendLogin.h"
#include "game/screens/InGameServices.h"
#include "game/screens/RenameUI.h"
#include "game/screens/StarImages.h"
#include "game/screens/SystemUI.h"
#include "game/stage/StageController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kl {

namespace {

// A run time this close above a threshold still counts as on it: the frame times summed to
// reach "10.00" carry float rounding, and a player who sees 10.00 has not passed 10 s.
constexpr double kThresholdTolerance = 1e-4;

}  // namespace

void MainGameUI::OnCreate() {
    // The base step calls this class's own Open or Close, so both run before OnFirstFrame and must
    // cope with parts that are not set.
    CustomUI::OnCreate();
    if (tutorialObj != nullptr) tutorialObj->SetActive(false);
}

void MainGameUI::OnFirstFrame() {
    reviewManager_ = services != nullptr ? services->ReviewManager() : nullptr;
    ReadStoredVolume();
    if (BackendLogin* backend = BackendLogin::Instance()) {
        if (playerNameText != nullptr) playerNameText->SetText(backend->PlayerDisplayName());
        // The backend keeps this listener and nothing here removes it, so it holds the screen
        // weakly and does nothing once the screen is gone.
        backend->OnPlayerDisplayNameUpdated.Add([self = Weak<MainGameUI>(this)](const std::string& name) {
            if (self && self->playerNameText != nullptr) self->playerNameText->SetText(name);
        });
    }
    if (commentButtonObj != nullptr) commentButtonObj->SetActive(CommentButtonEnabled());
}

void MainGameUI::ReadStoredVolume() {
    Store& store = GetScene().GetServices().store;
    AudioManager* audio = AudioManager::Instance;
    // With nothing usable in the store, the slider shows the mixer's present level, or 1 without
    // an audio manager.
    float volume = audio != nullptr ? audio->GetVolume() : 1;
    if (store.HasKey(kVolumeKey)) {
        // NaN as the fallback marks a value that cannot be read, which a fallback of 0 would
        // confuse with a stored silence.
        float stored = store.GetFloat(kVolumeKey, std::numeric_limits<float>::quiet_NaN());
        if (!std::isfinite(stored)) {
            log::Warn("store: \"{}\" is not a number; the mixer's level is kept", kVolumeKey);
        } else {
            float least = volumeSlider != nullptr ? volumeSlider->MinValue() : 0;
            float most = volumeSlider != nullptr ? volumeSlider->MaxValue() : 1;
            // The slider's own range sets the limits: with a range of 0 to 1, a stored 1.7 becomes
            // 1 for both mixer and slider. The stored value itself is not rewritten here.
            volume = std::clamp(stored, least, most);
            if (volume != stored)
                log::Warn("store: \"{}\" {} is out of range {} to {}; {} is used", kVolumeKey, stored, least, most, volume);
            log::Info("Read Volume : {}", volume);
            if (audio != nullptr) audio->SetVolume(volume);
        }
    }
    // Set without notifying, so that showing the level does not count as a player's change and get
    // written to the store.
    if (volumeSlider != nullptr) volumeSlider->SetValueWithoutNotify(volume);
}

bool MainGameUI::CommentButtonEnabled() const {
    ConfigManager* config = ConfigManager::Instance();
    return config == nullptr || config->MainConfig().EnableCommentButton;
}

void MainGameUI::Init(StageController& stageController) {
    stageController_ = &stageController;
    SetConfigShown(false);
    LetTimeRun();
    timerTime_ = 0;
    currentStarCount_ = 3;
    UpdateStarDisplay();
    // The listeners are added to the stage's own events and not removed here, so Init is meant to
    // run once for each loaded stage.
    stageController.OnBeginCallback.Add(Bind(this, &MainGameUI::StartTimer));
    stageController.OnCompleteCallback.Add(Bind(this, &MainGameUI::StopTimer));
    stageController.OnLastStageVideoStart.Add(Bind(this, &MainGameUI::OnLastStageVideoStart));
    stageController.SetJoystick(joystick);
    Open();
}

void MainGameUI::Open() {
    CustomUI::Open();
    ShowJoystick(true);
    // The news is read again at each opening, because it may have been empty the last time.
    if (infoText != nullptr) infoText->SetText(services != nullptr ? services->NewsInConfig() : std::string());
}

void MainGameUI::Close() {
    LetTimeRun();
    SetConfigShown(false);
    CustomUI::Close();
    ShowJoystick(false);
}

// The joystick is drawn and takes presses apart from the screen group, so it goes with the
// screen: hidden, it would still show and catch presses meant for the screens over the game.
void MainGameUI::ShowJoystick(bool shown) {
    if (joystick != nullptr) joystick->GetNode().SetActive(shown);
}

void MainGameUI::LetTimeRun() { GetScene().GetServices().clock.SetTimeScale(1); }

void MainGameUI::SetConfigShown(bool shown) {
    if (configObj != nullptr) configObj->SetActive(shown);
}

void MainGameUI::OnFrame() {
    if (isTimerRunning_) AdvanceTimer(GetScene().GetServices().clock.DeltaTime());
    UpdateArrow();
}

void MainGameUI::AdvanceTimer(float seconds) {
    timerTime_ += seconds;
    if (timerText != nullptr) timerText->SetText(FormatNumber(timerTime_, "#0.00"));
    StageController* stage = stageController_.Get();
    // One star a frame at most, so a frame that passes two thresholds loses the second
    // star on the next frame.
    if (stage == nullptr || currentStarCount_ <= 0) return;
    // The threshold is looked up by the stars still held. If the one for 3 stars is 10 s, a time
    // of 10.00005 keeps them, since the excess is below 0.0001, while 10.02 leaves 2, and the next
    // frame compares with the threshold for 2. At 0 stars no lookup is made.
    if (timerTime_ - stage->GetTimeThresholds(currentStarCount_) > kThresholdTolerance) {
        --currentStarCount_;
        UpdateStarDisplay();
    }
}

void MainGameUI::UpdateArrow() {
    if (manOutsideBoundHint == nullptr) return;
    StageController* stage = stageController_.Get();
    if (stage == nullptr) {
        manOutsideBoundHint->SetEnabled(false);
        return;
    }
    Vec2 man = stage->GetManPosition();
    bool right = man.x > kManOutsideBound;
    // The limits themselves count as inside. At x = 2.7 the arrow stands at 241 unmirrored; at x =
    // -2.7 it stands at -241 with its x scale negated.
    if (!right && man.x >= -kManOutsideBound) {
        manOutsideBoundHint->SetEnabled(false);
        return;
    }
    manOutsideBoundHint->SetEnabled(true);
    Node& arrow = manOutsideBoundHint->GetNode();
    arrow.SetLocalScale({right ? 1.0f : -1.0f, 1, 1});
    float height = man.y;
    if (const Camera* world = CameraFor(GetScene(), Layer::World)) height = WorldToScreenSpace(*world, {man.x, man.y, 0}).y;
    if (auto* rect = arrow.Get<RectTransform>()) rect->SetAnchoredPosition({right ? kArrowX : -kArrowX, height});
}

Vec3 MainGameUI::WorldToScreenSpace(const Camera& worldCamera, Vec3 worldPos) const {
    ScreenSize screen = GetScene().GetServices().platform.Size();
    Vec3 s = worldCamera.WorldToScreenPoint(worldPos, screen);
    // The rectangle lies on the interface's canvas, so the screen point goes back through
    // the camera that draws the interface: the world camera would put it at the man's
    // world height in canvas units, far off the screen.
    const Camera* ui = CameraFor(GetScene(), Layer::UI);
    // Without the rectangle or an interface camera the result stays in screen coordinates, not the
    // rectangle's.
    if (arrowCanvasRect == nullptr || ui == nullptr) return {s.x, s.y, 0};
    Vec2 local = arrowCanvasRect->ScreenToLocalPoint({s.x, s.y}, *ui, screen);
    return {local.x, local.y, 0};
}

void MainGameUI::UpdateStarDisplay() {
    ShowStars(starImgs, currentStarCount_, fullStar, emptyStar);
}

void MainGameUI::StartTutorial() {
    if (tutorialObj != nullptr) tutorialObj->SetActive(true);
    if (tutorialAnim != nullptr) tutorialAnim->PlayDefault();
}

void MainGameUI::EndTutorial() {
    if (tutorialObj != nullptr) tutorialObj->SetActive(false);
}

void MainGameUI::OnClickOpenConfig() {
    GetScene().GetServices().clock.SetTimeScale(0);
    SetConfigShown(true);
}

void MainGameUI::OnClickCloseConfig() {
    LetTimeRun();
    SetConfigShown(false);
}

void MainGameUI::OnClickReturnStageSelectUI() {
    LetTimeRun();
    // The stage is told to quit before the screen closes; if it is already gone, the screen still
    // closes.
    if (StageController* stage = stageController_.Get()) stage->ForceQuit();
    Close();
}

void MainGameUI::OnClickReset() {
    // The same starting values as in Init, but the stage stays bound and its listeners are not
    // added again.
    timerTime_ = 0;
    currentStarCount_ = 3;
    UpdateStarDisplay();
    // The label is written here because AdvanceTimer refreshes it only while the timer runs, and a
    // reset may come when it is stopped.
    if (timerText != nullptr) timerText->SetText(FormatNumber(timerTime_, "#0.00"));
    if (StageController* stage = stageController_.Get()) stage->ResetGame();
}

void MainGameUI::OnVolumeSliderChanged(float f) {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->SetVolume(f);
    // The level is stored at each change, even without an audio manager, and ReadStoredVolume
    // picks it up on a later first frame.
    GetScene().GetServices().store.SetFloat(kVolumeKey, f);
}

void MainGameUI::OnClickRename() {
    if (renameUI != nullptr) renameUI->Open();
}

void MainGameUI::OnClickInfo() {
    if (infoObj != nullptr) infoObj->SetActive(true);
}

void MainGameUI::OnClickComment() {
    // The setting is checked again at the click, since the button's visibility was decided only
    // once, in OnFirstFrame.
    if (!CommentButtonEnabled() || SystemUI::Instance() == nullptr) return;
    // Answering no needs no action, so an empty callback is made once and handed to each later
    // dialog.
    if (!onClickNo_) onClickNo_ = [] {};
    SystemUI::Instance()->OpenDialogYesNoButton(
        requireCommentText,
        [self = Weak<MainGameUI>(this)] {
            // The answer can come after this screen is gone, hence the weak handle. The review
            // client and services are checked only now, so the question appears even without them
            // and a yes is merely logged.
            if (!self) return;
            if (self->reviewManager_ == nullptr || self->services == nullptr) {
                log::Info("review: no review client here");
                return;
            }
            self->StartRoutine(self->services->PopInGameComment(*self->reviewManager_));
        },
        onClickNo_);
}

}  // namespace kl
