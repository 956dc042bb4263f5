/*
 * Runs one looping tween on the plate's own node: OnCreate checks the path, the first frame builds
 * the loop, and a reset rewinds that same loop instead of building another.
 */
#include "game/stage/MovingPlate.h"

#include "engine/content/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/stage/MovePath.h"

#include <utility>

namespace kl {

void MovingPlate::Describe(content::Fields<MovingPlate>& f) {
    f.Ref("startPoint", &MovingPlate::startPoint);
    f.Ref("endPoint", &MovingPlate::endPoint);
    f.Field("moveDuration", &MovingPlate::moveDuration);
    f.Enum("easeType", &MovingPlate::easeType, EaseNames());
    f.Field("reverse", &MovingPlate::reverse);
}

void MovingPlate::OnCreate() { pathSet_ = PathIsSet(GetNode(), startPoint, endPoint, &GetNode()); }

void MovingPlate::OnFirstFrame() {
    if (!pathSet_) return;
    if (reverse) std::swap(startPoint, endPoint);
    // Must precede the build, because the first leg starts from where the plate stands. With
    // points at x = 0 and x = 4 and `reverse` set, it is put at 4 and heads for 0.
    PlaceAt(GetNode(), startPoint->Position());
    movingSequence = BuildMoveSequence(GetScene().GetServices().tweens, GetNode(), *startPoint, *endPoint,
                                       moveDuration, easeType);
}

void MovingPlate::ResetState() {
    if (!movingSequence) return;
    movingSequence.Restart();  // writes where the loop began

    // Not a no-op: the restart moved the node, and this carries the body to the same spot as a
    // teleport.
    PlaceAt(GetNode(), GetNode().Position());
}

void MovingPlate::OnDestroyed() {
    movingSequence.Kill();
    GetScene().GetServices().tweens.KillAll(GetNode());
}

}  // namespace kl
