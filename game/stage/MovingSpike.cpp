#include "game/stage/MovingSpike.h"

#include "engine/content/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/stage/MovePath.h"
#include "game/stage/SpikePath.h"

#include <utility>

namespace kl {

void MovingSpike::Describe(content::Fields<MovingSpike>& f) {
    f.Ref("startPoint", &MovingSpike::startPoint);
    f.Ref("endPoint", &MovingSpike::endPoint);
    f.Ref("spike", &MovingSpike::spike);
    f.Field("rotateDuration", &MovingSpike::rotateDuration);
    f.Field("moveDuration", &MovingSpike::moveDuration);
    f.Enum("easeType", &MovingSpike::easeType, EaseNames());
    f.Field("reverse", &MovingSpike::reverse);
    f.Field("startDelay", &MovingSpike::startDelay);
    f.Field("doMove", &MovingSpike::doMove);
}

void MovingSpike::OnCreate() {
    pathSet_ = PathIsSet(GetNode(), startPoint, endPoint, spike);
    if (pathSet_) ShowAsMoving();
}

// A spike that moves must not look like one fixed in place: it wears a warmer metal, and
// one that travels shows its track from the start, before it first sets off.
void MovingSpike::ShowAsMoving() {
    SpriteRenderer* sprite = spike->Get<SpriteRenderer>();
    if (sprite != nullptr) {
        Color c = sprite->GetColor();
        sprite->SetColor({c.r * kMovingTint.r, c.g * kMovingTint.g, c.b * kMovingTint.b, c.a});
    }
    if (doMove && GetNode().Get<SpikePath>() == nullptr)
        GetNode().Add<SpikePath>().Follow(*startPoint, *endPoint, sprite);
}

void MovingSpike::OnFirstFrame() {
    if (!pathSet_) return;
    if (reverse) std::swap(startPoint, endPoint);
    // A stage reset before this frame may have begun a move from the unswapped points.
    StopMoving();
    PlaceAt(*spike, startPoint->Position());
    BeginSpin();
    BeginMoving();
}

// Stopping comes first, or the old sequence could write over the placing. The loop is rebuilt
// rather than rewound because a reset can fall within the delay, when no sequence exists yet.
void MovingSpike::ResetState() {
    if (!pathSet_) return;
    StopMoving();
    PlaceAt(*spike, startPoint->Position());
    BeginMoving();
}

void MovingSpike::StopMoving() {
    if (delayStartRoutine) StopRoutine(delayStartRoutine);
    // The emptied handles keep a second stop from acting on a finished routine or a killed tween.
    delayStartRoutine = {};
    movingSequence.Kill();
    movingSequence = {};
}

void MovingSpike::BeginMoving() {
    // The delay is tested before `doMove`: with a delay of 2 and `doMove` off, the routine still
    // waits 2 seconds and then builds nothing. A zero or negative delay starts the move at once.
    if (startDelay > 0)
        delayStartRoutine = StartRoutine(DelayStart());
    else if (doMove)
        BuildSequence();
}

void MovingSpike::BuildSequence() {
    movingSequence =
        BuildMoveSequence(GetScene().GetServices().tweens, *spike, *startPoint, *endPoint, moveDuration, easeType);
}

// One full positive turn about z per `rotateDuration`, counted on from wherever it stands,
// with the tween library's default ease.
void MovingSpike::BeginSpin() {
    spin_ = GetScene().GetServices().tweens.Rotate(*spike, {0, 0, 360}, rotateDuration, Space::Local,
                                               RotateMode::Euler);
    spin_.SetLoops(Tween::kForever);
}

Routine MovingSpike::DelayStart() {
    co_await WaitSeconds(startDelay);
    if (doMove) BuildSequence();
}

void MovingSpike::OnDestroyed() {
    if (!pathSet_) return;
    movingSequence.Kill();
    if (delayStartRoutine) StopRoutine(delayStartRoutine);
    GetScene().GetServices().tweens.KillAll(*spike);
}

}  // namespace kl
