#pragma once
// The root of every stage: steers the rope's control point from the keyboard and the
// on-screen joystick in each physics step, turns the run's first outcome (a goal zone, a
// spike, or leaving) into events and end animations, resets the stage on demand, and
// answers the in-game screen's questions (star time limits, where the man is).
//
// The loader instantiates a stage, calls Init, sets up the in-game screen (which subscribes
// and hands over the joystick), subscribes its own completion handler, then StartStage.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

#include <array>

namespace kl {

namespace content {
template <class T>
class Fields;
}

class Joystick;
class Rope;
class Tweens;

class StageController : public Component {
public:
    static void Describe(content::Fields<StageController>& f);

    Event<> OnBeginCallback;
    // Raised once per run: false on a death, true on a goal (or the Tab key).
    Event<bool> OnCompleteCallback;
    Event<> OnForceQuit;
    // Raised only by the last stage's controller, when its ending video starts.
    Event<> OnLastStageVideoStart;

    // Set by the run's first outcome: from then on input and further outcomes do nothing.
    bool Ended() const { return ended_; }

    // Resets the stage, finds the rope and hooks the death and goal contacts. Once per
    // stage instance.
    virtual void Init();
    virtual Vec2 GetManPosition() const;
    // Clears Ended and puts the rope and every resettable hazard back. What the end
    // animations changed (fades, the cat, disabled colliders) stays changed.
    virtual void ResetGame();
    // The leave outcome: the in-game return button.
    virtual void ForceQuit();

    void StartStage() { OnBeginCallback.Raise(); }
    // From now on the joystick's axes add to the keyboard's; a later call replaces it.
    void SetJoystick(Joystick* joystick);
    // The time in whole seconds past which a run holding `starIndex` stars (1 to 3) drops
    // one. Any other count has no further limit: the largest int.
    int GetTimeThresholds(int starIndex) const;

protected:
    // The developer key: Tab clears the stage as a goal zone would.
    void OnFrame() override;
    // The control law: the control point follows the input inside its box.
    void OnPhysicsStep() override;
    // The goal outcome: a goal zone entered, or the Tab key.
    virtual void OnRescue();
    // The end animation every outcome launches: the cat rides on the man or fades, the
    // scenery fades and loses its colliders, and the control point flies off by (8, 8).
    virtual Routine RescueAnimation(bool success);
    // Stops the end animations where they stand.
    void OnDestroyed() override;

    void SetEnded(bool ended) { ended_ = ended; }
    Rope* GetRope() const { return rope_.Get(); }
    Node* Cat() const { return cat; }
    Node* EnvironmentObjectRoot() const { return environmentObjectRoot; }
    Tweens& GetTweens() const;
    // Draws the cat's sprite over the man's once he carries it.
    static void CarryInFront(Node& cat, const Node& man);

private:
    void OnDead();
    Routine DeadAnimation();
    Vec2 KeyboardAxes() const;
    void ReportMissingContent() const;

    Node* cat = nullptr;
    Node* environmentObjectRoot = nullptr;
    std::array<int, 3> timeThresholds{999, 30, 10};

    Weak<Rope> rope_;
    bool ended_ = false;
    Weak<Joystick> joystick_;
    RoutineHandle rescueAnimationRoutine;
    RoutineHandle deadAnimationRoutine;
};

}  // namespace kl
