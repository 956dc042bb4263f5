#pragma once
// A spike that spins forever and, unless told not to, travels from its start point to its
// end point and back, forever, optionally after a start delay. The component's own node
// stays where it is; `spike` is the body that spins and travels. A stage reset puts the
// spike back at its start and begins its move (or its wait) anew; the spin runs on.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/stage/IResetableObj.h"

namespace kl {

namespace content {
template <class T>
class Fields;
}

class MovingSpike : public Component, public IResetableObj {
public:
    static void Describe(content::Fields<MovingSpike>& f);

    void ResetState() override;
    // Waits `startDelay` seconds of game time, then begins the move (when `doMove`).
    Routine DelayStart();

    const Tween& MovingSequence() const { return movingSequence; }
    RoutineHandle DelayStartRoutine() const { return delayStartRoutine; }
    const Tween& Spin() const { return spin_; }

    // What the spike's sprite colour is multiplied by, to set it apart from fixed spikes.
    static constexpr Color kMovingTint{1.0f, 0.8f, 0.5f, 1};

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void StopMoving();
    // The delayed start when there is a delay, else the move when `doMove`.
    void BeginMoving();
    void BuildSequence();
    void BeginSpin();
    void ShowAsMoving();

    Node* startPoint = nullptr;
    Node* endPoint = nullptr;
    Node* spike = nullptr;
    float rotateDuration = 0.1f;
    float moveDuration = 1;
    Tween movingSequence;
    Ease easeType = Ease::Linear;
    bool reverse = false;
    float startDelay = 0;
    RoutineHandle delayStartRoutine;
    bool doMove = true;

    Tween spin_;
    bool pathSet_ = false;
};

}  // namespace kl
