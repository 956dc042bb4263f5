/*
 * Runs one play of a stage: Init resets it and subscribes to the man's death and the goals,
 * OnPhysicsStep steers the rope, and the first of OnDead, OnRescue or ForceQuit ends it. Ended()
 * is the shared switch: each of those three returns at once when it is set, and steering stops
 * with it. The ending animations are routines that start tweens on the man, the cat, the rope and
 * the environment; OnDestroyed ends both. ResetGame clears the switch and restores the rope and
 * the resettable objects.
 */
#include "game/stage/StageController.h"

#include "engine/content/Fields.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/log/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/stage/ControlLaw.h"
#include "game/stage/DestinationTrigger.h"
#include "game/stage/EnvironmentInteractor.h"
#include "game/stage/IResetableObj.h"
#include "game/stage/Rope.h"

#include <limits>

namespace kl {

namespace {
constexpr float kFadeSeconds = 2;
constexpr float kFlyOffSeconds = 4;
constexpr Vec3 kFlyOff{8, 8, 0};
constexpr float kFallSeconds = 3;
constexpr float kFallDistance = -12;
constexpr float kTumbleSeconds = 2;
// Degrees: two full turns, done in kTumbleSeconds, one second before the fall ends.
constexpr Vec3 kTumble{0, 0, 720};
}  // namespace

void StageController::Describe(content::Fields<StageController>& f) {
    f.Ref("cat", &StageController::cat);
    f.Ref("environmentObjectRoot", &StageController::environmentObjectRoot);
    f.Array("timeThresholds", &StageController::timeThresholds);
}

Tweens& StageController::GetTweens() const { return GetScene().GetServices().tweens; }

void StageController::Init() {
    // On the first Init rope_ is still empty here, so only the environment is reset; the rope is
    // looked up next.
    ResetGame();
    rope_ = GetScene().FindFirst<Rope>();
    ReportMissingContent();
    // Just the marker the rope names is listened to; a death raised on another marker does not end
    // the run.
    if (Rope* rope = rope_.Get(); rope != nullptr && rope->Interactor() != nullptr)
        rope->Interactor()->OnDeadCallback.Add(Bind(this, &StageController::OnDead));
    // OnRescue is virtual, so on the last stage the same binding reaches the override that plays
    // the video.
    for (DestinationTrigger* goal : GetScene().FindAll<DestinationTrigger>())
        goal->OnEnterCallback.Add(Bind(this, &StageController::OnRescue));
}

// A stage without these plays on with the missing parts skipped; the line names the stage
// and its file.
void StageController::ReportMissingContent() const {
    std::string stage = GetNode().Label();
    if (!rope_) log::Warn("Stage {} has no active rope: the control point cannot move", stage);
    else if (rope_->Interactor() == nullptr) log::Warn("Stage {}: the rope names no interactor", stage);
    if (cat == nullptr) log::Warn("Stage {} names no cat", stage);
    if (environmentObjectRoot == nullptr) log::Warn("Stage {} names no environment root", stage);
}

void StageController::SetJoystick(Joystick* joystick) { joystick_ = Weak<Joystick>(joystick); }

// `starIndex` counts from 1: with thresholds {30, 20, 10}, 1 gives 30 and 3 gives 10. 0 or 4 gives
// the largest int, a limit no time can exceed.
int StageController::GetTimeThresholds(int starIndex) const {
    if (starIndex < 1 || starIndex > static_cast<int>(timeThresholds.size()))
        return std::numeric_limits<int>::max();
    return timeThresholds[starIndex - 1];
}

Vec2 StageController::GetManPosition() const {
    Rope* rope = rope_.Get();
    return rope != nullptr && rope->ManTransform() != nullptr ? rope->GetManPosition() : Vec2{};
}

void StageController::ResetGame() {
    SetEnded(false);
    if (Rope* rope = rope_.Get()) rope->ResetState();
    if (environmentObjectRoot == nullptr) return;
    for (IResetableObj* resettable : environmentObjectRoot->FindAllInChildren<IResetableObj>())
        resettable->ResetState();
}

// The developer key wins the stage by the same way as a goal, so the guards in OnRescue apply to
// it too.
void StageController::OnFrame() {
    if (GetScene().GetServices().input.GetKeyDown(Key::Tab)) OnRescue();
}

Vec2 StageController::KeyboardAxes() const {
    const Input& input = GetScene().GetServices().input;
    return {input.GetAxisRaw("Horizontal"), input.GetAxisRaw("Vertical")};
}

void StageController::OnPhysicsStep() {
    // Once the run has ended the fly-off tween moves the control point, and a step here would
    // write over it.
    if (Ended()) return;
    Vec2 keys = KeyboardAxes();
    Rope* rope = rope_.Get();
    if (rope == nullptr) return;
    float speed = rope->MoveSpeed();
    float step = GetScene().GetServices().clock.PhysicsStep();
    Vec2 delta = ControlDelta(keys, speed, step);
    // Stick and keys are added up, so pushing both the same way moves further in a step than
    // either alone.
    if (Joystick* joystick = joystick_.Get())
        delta = delta + ControlDelta({joystick->Horizontal(), joystick->Vertical()}, speed, step);
    rope->SetCurrentPosition(StepInsideBox(rope->CurrentPosition(), delta));
}

void StageController::OnDead() {
    if (Ended()) return;
    // Set before the event, so a handler already sees the run as ended. OnRescue does it the other
    // way round: its handlers run while Ended() is still false.
    SetEnded(true);
    OnCompleteCallback.Raise(false);
    deadAnimationRoutine = StartRoutine(DeadAnimation());
    rescueAnimationRoutine = StartRoutine(RescueAnimation(false));
}

void StageController::OnRescue() {
    if (Ended()) return;
    // Before Init has found the rope there is no man to carry the cat: the Tab key waits.
    if (!rope_) return;
    rescueAnimationRoutine = StartRoutine(RescueAnimation(true));
    OnCompleteCallback.Raise(true);
    SetEnded(true);
}

void StageController::ForceQuit() {
    if (Ended()) return;
    // Ends like a failure, the cat fading and the rope flying off, but the man stays on the rope,
    // and listeners get OnForceQuit instead of OnCompleteCallback.
    rescueAnimationRoutine = StartRoutine(RescueAnimation(false));
    SetEnded(true);
    OnForceQuit.Raise();
}

Routine StageController::DeadAnimation() {
    Rope* rope = rope_.Get();
    Node* man = rope != nullptr ? rope->ManTransform() : nullptr;
    if (man == nullptr) co_return;
    man->SetParent(&GetNode(), true);
    // He lets go: his body leaves the simulation, so the fall is the tweens' alone and the
    // flying rope does not drag him along. A rope reset takes him back.
    if (auto* body = man->Get<Body>()) body->SetEnabled(false);
    Tweens& tweens = GetTweens();
    tweens.Rotate(*man, kTumble, kTumbleSeconds, Space::World, RotateMode::Euler);
    // Relative, so he drops 12 units from wherever he let go: from y = 3 to y = -9. It outlasts
    // the tumble, so waiting for it alone covers both tweens.
    Tween fall = tweens.MoveAxis(*man, Axis::Y, kFallDistance, kFallSeconds).SetRelative().SetEase(Ease::InOutSine);
    co_await WaitForTween(fall);
}

// The man holds the cat in his arms: it is drawn over him, however the stage ordered the
// two while it sat in its goal.
void StageController::CarryInFront(Node& cat, const Node& man) {
    SpriteRenderer* catSprite = cat.FindInChildren<SpriteRenderer>();
    const SpriteRenderer* manSprite = man.Get<SpriteRenderer>();
    if (catSprite == nullptr || manSprite == nullptr) return;
    // With the man at order 5, a cat at 3 is raised to 6, while one at 7 keeps its place.
    if (catSprite->SortOrder() <= manSprite->SortOrder()) catSprite->SetSortOrder(manSprite->SortOrder() + 1);
}

// Shared by all three endings. On success the cat goes to the man; otherwise it fades. A success
// with no man to carry it leaves the cat as it is.
Routine StageController::RescueAnimation(bool success) {
    Tweens& tweens = GetTweens();
    Rope* rope = rope_.Get();
    if (cat != nullptr) {
        if (success && rope != nullptr && rope->ManTransform() != nullptr) {
            cat->SetParent(rope->ManTransform(), true);
            cat->SetLocalPosition({0, 0, 0});
            CarryInFront(*cat, *rope->ManTransform());
        } else if (!success) {
            if (auto* sprite = cat->FindInChildren<SpriteRenderer>()) tweens.Fade(*sprite, 0, kFadeSeconds);
        }
    }
    if (environmentObjectRoot != nullptr) {
        // Comes after the cat has changed parents, so a cat that sat under this root is not faded
        // with it, provided the man hangs outside the root.
        for (SpriteRenderer* sprite : environmentObjectRoot->FindAllInChildren<SpriteRenderer>()) {
            tweens.Fade(*sprite, 0, kFadeSeconds);
            // Switched off at once, not when the fade is over, so the departing rope does not
            // catch on scenery that is vanishing. Colliders on nodes without a sprite stay on.
            if (auto* collider = sprite->GetNode().Get<Collider>()) collider->SetEnabled(false);
        }
    }
    Node* control = rope != nullptr ? rope->ControlledTransform() : nullptr;
    if (control == nullptr) co_return;
    // An offset from the present local position: a control point at (1, 2, 0) ends at (9, 10, 0).
    Tween flyOff = tweens.Move(*control, kFlyOff, kFlyOffSeconds, Space::Local).SetRelative();
    co_await WaitForTween(flyOff);
}

void StageController::OnDestroyed() {
    Tweens& tweens = GetTweens();
    Rope* rope = rope_.Get();
    // Tweens and routine are ended separately, since the tweens run in the scene's shared service
    // and could go on writing to their targets after the stage is released. The targets killed
    // here must match those that RescueAnimation and DeadAnimation animate.
    if (rescueAnimationRoutine) {
        if (environmentObjectRoot != nullptr)
            for (SpriteRenderer* sprite : environmentObjectRoot->FindAllInChildren<SpriteRenderer>())
                tweens.KillAll(*sprite);
        if (rope != nullptr && rope->ControlledTransform() != nullptr) tweens.KillAll(*rope->ControlledTransform());
        if (cat != nullptr)
            if (auto* sprite = cat->FindInChildren<SpriteRenderer>()) tweens.KillAll(*sprite);
        StopRoutine(rescueAnimationRoutine);
    }
    if (deadAnimationRoutine) {
        if (rope != nullptr && rope->ManTransform() != nullptr) tweens.KillAll(*rope->ManTransform());
        StopRoutine(deadAnimationRoutine);
    }
}

}  // namespace kl
